/*
 * Reads CSV in one pass by eating a view from the front: the helpers take the view by reference
 * and move its start past what they have read. ParseCsv deals with rows and commas, TakeCell with
 * quotes.
 */
#include "kits/localization/Csv.h"

#include "engine/core/Fault.h"

namespace engine {
namespace {

bool Skip(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    text.remove_prefix(found ? prefix.size() : 0);
    return found;
}

std::string_view TakeUntil(std::string_view& text, std::string_view stops)
{
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

// Each turn of the loop reads one quoted stretch, and a quote straight after the closing one is
// kept and opens the next. So "a""b" gives a"b in two turns.
std::string TakeCell(std::string_view& text, std::size_t row)
{
    std::string cell;
    while (Skip(text, "\"")) {
        cell += TakeUntil(text, "\"");
        if (!Skip(text, "\""))
            throw Fault("row {} has a quote that is never closed", row);
        if (text.starts_with('"'))
            cell += '"';
    }
    return cell += TakeUntil(text, ",\r\n");
}

} // namespace

std::vector<CsvRow> ParseCsv(std::string_view text)
{
    std::vector<CsvRow> rows;
    Skip(text, "\xEF\xBB\xBF");
    while (!text.empty()) {
        if (Skip(text, "\n") || Skip(text, "\r"))
            continue;
        // Added before its cells are read, so rows.size() is this row's number, from 1 and without
        // blank lines.
        CsvRow& row = rows.emplace_back();
        do
            row.push_back(TakeCell(text, rows.size()));
        while (Skip(text, ","));
    }
    return rows;
}

} // namespace engine
