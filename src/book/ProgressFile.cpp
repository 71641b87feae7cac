#include "book/ProgressFile.h"

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "host/Util.h"
#include "support/ExtensionMethod.h"

#include <nlohmann/json.hpp>

namespace host::NewBook {
namespace {

int ToInteger(const Json& value)
{
    const std::optional<int> number = ParseInt(value.is_string() ? value.get<std::string>() : WriteJson(value));
    if (!number)
        throw Fault("expected an integer, got {:.40}", WriteJson(value));
    return *number;
}

const Json& Expect(Json::value_t kind, const Json& value)
{
    if (value.type() != kind)
        throw Fault("expected an {}, got {:.40}", Json(kind).type_name(), WriteJson(value));
    return value;
}

ChapterRecords ParseProgress(std::string_view text)
{
    const Json file = ParseJson(text);
    ChapterRecords chapters;
    for (const auto& [key, pages] : Expect(Json::value_t::object, file.at("data")).items()) {
        const int chapter = ToInteger(key);
        const PageRecords records = chapters.GetOrAdd(chapter);
        for (const Json& page : Expect(Json::value_t::array, pages)) {
            const Ref<PageRecord> record = New<PageRecord>(chapter, ToInteger(page.at("index")));
            for (const Json& part : Expect(Json::value_t::array, page.at("parts")))
                record->unlockParts.Add(ToInteger(part));
            records.Add(record);
        }
    }
    return chapters;
}

/// Returns whether there was anything to drop.
bool DropWhatBookLacks(const ChapterRecords& chapters, const BookConfig& book, const std::string& path)
{
    bool dropped = false;
    const auto drop = [&](const PageRecord& record, std::string_view what) {
        LogError("{}: the book has no {}page {} in chapter {}", path, what, record.index, record.chapterId);
        return dropped = true;
    };
    for (const auto& [chapter, records] : chapters) {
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
    Guard(path, [&] { chapters = ParseProgress(Util::ReadFileText(path)); });
    if (!chapters || DropWhatBookLacks(*chapters, book, path))
        Guard("keeping a copy of the book's progress", [&] { KeepDamagedCopy(path); });
    return chapters;
}

void WriteProgressFile(const std::string& path, const ChapterRecords& chapters)
{
    Json data = Json::object();
    for (const auto& [chapter, records] : chapters) {
        Json& pages = data[std::to_string(chapter)] = Json::array();
        for (const Ref<PageRecord>& record : records)
            pages.push_back({{"index", record->index}, {"parts", record->unlockParts.Items()}});
    }
    Util::CreateDirectory(std::filesystem::path(path).parent_path().string());
    Util::WriteFileText(path, WriteJson({{"data", std::move(data)}}));
}

} // namespace host::NewBook
