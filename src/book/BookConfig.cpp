/*
 * Answers questions about a book's chapters, pages and picture panels from its configuration, and
 * describes both types for reflection. BookConfig maps chapter numbers to lists of page objects;
 * FindPage goes from there to the PageConfig on a page, whose parts can then be searched by name
 * or measured by case id. A missing page or part is reported by an empty reference or -1.
 */
#include "book/BookConfig.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"

namespace host::NewBook {

int PageConfig::GetMaxPuzzleCaseId() const
{
    int highest = -1;
    for (const Ref<PartConfig>& part : parts)
        highest = std::max(highest, part->puzzleCaseId);
    return highest;
}

int PageConfig::GetMinPuzzleCaseId() const
{
    // Starting from -1 rather than from the first id means that ids 4, 7 and 5 give -1 here, while
    // the maximum above gives 7.
    int lowest = -1;
    for (const Ref<PartConfig>& part : parts)
        lowest = std::min(lowest, part->puzzleCaseId);
    return lowest;
}

int PageConfig::FindPart(std::string_view name) const
{
    for (int index = 0; index < parts.Count(); ++index) {
        // Empty slots and parts without an object are passed over but still counted, so the result
        // is an index into parts.
        if (parts[index] && parts[index]->go && parts[index]->go->GetName() == name)
            return index;
    }
    return -1;
}

void PageConfig::OnValidate()
{
    if (pageName.empty())
        pageName = GetName();
}

std::vector<int> BookConfig::GetChapters(std::optional<int> end) const
{
    std::vector<int> chapters;
    for (const auto& [chapter, pages] : pageGoDic) {
        // Stops rather than skips: chapters stored as 1, 2, 5, 3 with an end of 4 give 1 and 2.
        if (end && chapter >= *end)
            break;
        chapters.push_back(chapter);
    }
    return chapters;
}

int BookConfig::GetPageCount(int chapter) const
{
    const List<Ref<SceneObject>>* pages = pageGoDic.Find(chapter);
    return pages ? pages->Count() : 0;
}

Ref<PageConfig> BookConfig::FindPage(int chapter, int index) const
{
    // A chapter that the book lacks has 0 pages, so any index is refused here and At is reached
    // only for a chapter that exists.
    if (index < 0 || index >= GetPageCount(chapter))
        return nullptr;
    const Ref<SceneObject> page = pageGoDic.At(chapter)[index];
    return page ? page->GetComponent<PageConfig>() : nullptr;
}

void Describe(Type<PageConfig>& type)
{
    type.Summary("The picture panels of a page, which unlock one by one.");
    using Part = PageConfig::PartConfig;
    Type<Part> part = type.Nested<Part>("PartConfig");
    part.Summary("One picture panel of a page.");
    Type<Part::PopUpInfo> popUp = part.Nested<Part::PopUpInfo>("PopUpInfo");
    popUp.Summary("What a panel pops up, for the scripts.");
    popUp.Constructor<>();
    popUp.Field("title", &Part::PopUpInfo::title);
    popUp.Field("description", &Part::PopUpInfo::description);
    popUp.Field("icon", &Part::PopUpInfo::icon);

    part.Constructor<>();
    part.Field("useShowEffect", &Part::useShowEffect);
    part.Field("go", &Part::go);
    part.Field("puzzleCaseId", &Part::puzzleCaseId);
    part.Field("popUpInfo", &Part::popUpInfo);

    type.Base<Component>();
    type.Field("pageName", &PageConfig::pageName);
    type.Field("autoShowPageBg", &PageConfig::autoShowPageBg);
    type.Field("parts", &PageConfig::parts);
    type.Property("MaxPuzzleCaseId", &PageConfig::GetMaxPuzzleCaseId);
    type.Property("MinPuzzleCaseId", &PageConfig::GetMinPuzzleCaseId);
}

void Describe(Type<BookConfig>& type)
{
    type.Summary("A book's name and kind, and the objects of each page.");
    type.Base<Asset>();
    type.AssetMenu("Book/Config", "BookConfig");
    type.Constructor<>();
    type.Field("bookName", &BookConfig::bookName);
    type.Field("bookType", &BookConfig::bookType);
    type.Field("pageGoDic", &BookConfig::pageGoDic);
}

} // namespace host::NewBook
