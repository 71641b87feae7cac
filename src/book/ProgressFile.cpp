/*
 * Turns the progress JSON into records per chapter and back. Reading goes down from chapter to
 * page to part, each step inside its own ReadOrSkip, so a fault costs the smallest piece around
 * it, while a fault in the outer structure fails the whole file. The result is then compared with
 * the book, and a damaged file is copied aside before a save can replace it. Writing merges
 * records of the same page.
 */
#include "book/ProgressFile.h"

#include "engine/assets/Place.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "host/Util.h"
#include "support/ExtensionMethod.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace host::NewBook {
namespace {

// Chapter numbers are object keys and so arrive as strings, while the others are JSON numbers.
// Both are parsed from text, so "7" and 7 read alike.
int ToInteger(const Json& value)
{
    const std::optional<int> number = ParseInt(value.is_string() ? value.get<std::string>() : WriteJson(value));
    if (!number)
        throw Fault("expected an integer, got {:.40}", WriteJson(value));
    return *number;
}

// Returns the value it was given, so a check can be nested inside another lookup.
const Json& Expect(Json::value_t kind, const Json& value)
{
    if (value.type() != kind)
        throw Fault("expected an {}, got {:.40}", Json(kind).type_name(), WriteJson(value));
    return value;
}

const Json& Member(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end())
        throw Fault("\"{}\" is missing", key);
    return *found;
}

/// Leaves out what does not read well, and logs why with the file and the place in it.
class Reader {
public:
    explicit Reader(const std::string& path) : m_Path(path) {}

    // What read() did before it threw stays done, so it should check its input before it stores
    // anything. An inner call catches its own faults, and the outer piece carries on.
    template<class Read>
    void ReadOrSkip(const std::string& place, std::string_view thing, Read&& read)
    {
        try {
            read();
        } catch (const std::exception& fault) {
            LogError("{}: {}: {}; the {} is skipped", m_Path, place, fault.what(), thing);
            m_Skipped = true;
        }
    }

    bool HasSkipped() const { return m_Skipped; }

private:
    // A reference, so the path must outlive the reader.
    const std::string& m_Path;
    bool m_Skipped = false;
};

// A bad index, or parts that are not an array, throw and cost the page. A bad entry within parts
// costs that entry alone.
Ref<PageRecord> ReadPage(int chapter, const Json& page, const std::string& place, Reader& reader)
{
    Expect(Json::value_t::object, page);
    const Json& index = Member(page, "index");
    const Json& parts = Member(page, "parts");
    const Ref<PageRecord> record = New<PageRecord>(chapter, At("index", [&] { return ToInteger(index); }));
    At("parts", [&] { Expect(Json::value_t::array, parts); });
    for (std::size_t part = 0; part < parts.size(); ++part) {
        reader.ReadOrSkip(fmt::format("{}: parts[{}]", place, part), "part",
                          [&] { record->unlockParts.Add(ToInteger(parts[part])); });
    }
    return record;
}

ChapterRecords ParseProgress(std::string_view text, Reader& reader)
{
    const Json file = ParseJson(text);
    const Json& data = Member(Expect(Json::value_t::object, file), "data");
    At("data", [&] { Expect(Json::value_t::object, data); });
    ChapterRecords chapters;
    for (const auto& [key, pages] : data.items()) {
        reader.ReadOrSkip(fmt::format("data: {:.40}", key), "chapter", [&] {
            const int chapter = ToInteger(key);
            Expect(Json::value_t::array, pages);
            // Shares the list stored in chapters, so adding here fills the result. It is created
            // after the array check, so a chapter of the wrong kind leaves no empty entry.
            const PageRecords records = chapters.GetOrAdd(chapter);
            for (std::size_t page = 0; page < pages.size(); ++page) {
                const std::string place = fmt::format("data: {}[{}]", key, page);
                reader.ReadOrSkip(place, "page", [&] { records.Add(ReadPage(chapter, pages[page], place, reader)); });
            }
        });
    }
    return chapters;
}

/// Returns whether there was anything to drop.
bool DropWhatBookLacks(const ChapterRecords& chapters, const BookConfig& book, const std::string& path)
{
    bool dropped = false;
    const auto drop = [&](const PageRecord& record, std::string_view what) {
        LogError("{}: the book has no {}page {} in chapter {}", path, what, record.index, record.chapterId);
        // Yields true, so that the erase_if predicates below can log an entry and remove it in one
        // expression.
        return dropped = true;
    };
    for (const auto& [chapter, records] : chapters) {
        // The lists are shared handles, so this trims the caller's records although the map is
        // const.
        std::erase_if(records.Items(), [&](const Ref<PageRecord>& record) {
            const Ref<PageConfig> page = book.FindPage(record->chapterId, record->index);
            if (!page)
                return drop(*record, "");
            std::erase_if(record->unlockParts.Items(), [&](int part) {
                return !page->HasPart(part) && drop(*record, fmt::format("part {} on ", part));
            });
            return false;
        });
    }
    return dropped;
}

} // namespace

std::string PageRecord::ToString() const
{
    return fmt::format("page {} {}", index, ExtensionMethod::DebugListStr(unlockParts));
}

std::optional<ChapterRecords> ReadProgressFile(const std::string& path, const BookConfig& book)
{
    std::optional<ChapterRecords> chapters;
    Reader reader(path);
    // A throw leaves chapters unset, which is how callers learn that the file gave nothing.
    Guard(path, [&] { chapters = ParseProgress(Util::ReadFileText(path), reader); });
    if (!chapters || reader.HasSkipped() || DropWhatBookLacks(*chapters, book, path))
        Guard("keeping a copy of the book's progress", [&] { KeepDamagedCopy(path); });
    return chapters;
}

void WriteProgressFile(const std::string& path, const ChapterRecords& chapters)
{
    Json data = Json::object();
    for (const auto& [chapter, records] : chapters) {
        Json& pages = data[std::to_string(chapter)] = Json::array();
        // A page unlocked in a chapter that was not open may have a second record; the file keeps one.
        std::map<int, std::size_t> placeOfPage;
        for (const Ref<PageRecord>& record : records) {
            // Remembers where in the output array a page went. If it is there already, isFirst is
            // false and place holds the earlier position.
            const auto [place, isFirst] = placeOfPage.try_emplace(record->index, pages.size());
            if (isFirst) {
                pages.push_back({{"index", record->index}, {"parts", record->unlockParts.Items()}});
                continue;
            }
            // Parts of a later record go behind those of the first, without repeats: 0, 2 and then
            // 2, 1 give 0, 2, 1.
            Json& parts = pages[place->second]["parts"];
            for (const int part : record->unlockParts) {
                if (std::find(parts.begin(), parts.end(), part) == parts.end())
                    parts.push_back(part);
            }
        }
    }
    // The chapter's folder may not exist yet at the first save.
    Util::CreateDirectory(std::filesystem::path(path).parent_path().string());
    Util::WriteFileText(path, WriteJson({{"data", std::move(data)}}));
}

} // namespace host::NewBook
