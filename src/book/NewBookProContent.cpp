/*
 * Keeps the unlocked pages of a book in three forms that must agree: the records per chapter in
 * unlockPageDic, the order of placing in curUnlockList, and the faces hung on papers. Opening a
 * chapter strips the book to its bare papers and replays the records through the placing code that
 * a live unlock also uses, but without saving. A live unlock places the page, switches its part
 * on, lays the book out and writes the file. A page's place in curUnlockList decides its side:
 * even places are left pages, on a paper's Back, odd ones right pages, on a Front.
 */
#include "book/NewBookPro.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "host/Util.h"
#include "kits/tween/Tweens.h"
#include "support/ExtensionMethod.h"

namespace host::NewBook {
namespace {

// Asks for the page alone. A failed FindPart is negative too, so the overload that takes names
// checks partName as well; otherwise a misspelt part would pass as a request for the bare page.
constexpr int kNoPart = -1;
constexpr const char* kWipeProgress = "_Progress";

std::string TextOf(const Ref<Object>& object)
{
    return object ? object->ToString() : "";
}

void GiveBackground(const PageConfig& page, const Ref<Sprite>& background)
{
    const Ref<Image> image = page.GetComponent<Image>();
    if (!page.autoShowPageBg || !image)
        return;
    image->SetSprite(background);
    image->SetNativeSize();
}

} // namespace

std::string NewBookPro::GetDirPath() const
{
    // A null config is logged and leaves the book's name empty, so the path then ends in a slash.
    if (!config)
        LogError("config == null");
    return fmt::format("{}/{}/{}", Util::GetPersistDataPath(), dataDir, config ? config->bookName : "");
}

// Quest and Collection books share one file among all chapters. In other books the chapter number
// becomes a folder: chapter 3 is kept in 3/dataName under the book's folder.
bool NewBookPro::HasFileForEachChapter() const
{
    return config->bookType != BookType::Quest && config->bookType != BookType::Collection;
}

std::string NewBookPro::GetChapterFilePath(int chapter) const
{
    const std::string folder = GetDirPath();
    return HasFileForEachChapter() ? fmt::format("{}/{}/{}", folder, chapter, dataName) : folder + '/' + dataName;
}

void NewBookPro::TryLoadData(int chapterId, int puzzleCaseId)
{
    // puzzleCaseId is used here as the number of the chapter to load, and Init then opens that
    // same number. In a Quest book the rebuild has to follow, because it replaces what the file
    // gave for the chapters it covers.
    LoadRecords(puzzleCaseId);
    if (config->bookType == BookType::Quest)
        RebuildQuest(chapterId, puzzleCaseId);
    LogWarning("读取数据 {} {} {}", unlockPageDic.Count(), StartFlippingPaper, EndFlippingPaper);
}

void NewBookPro::LoadRecords(int chapter)
{
    // Marked before the file is looked for, so a chapter without a file counts as loaded too and
    // its later saves do not come back here.
    m_LoadedChapters.insert(chapter);
    const std::string path = GetChapterFilePath(chapter);
    if (!Util::IsFileExist(path))
        return;
    const std::optional<ChapterRecords> file = ReadProgressFile(path, *config);
    // A file that exists but gives nothing clears the wanted chapters. A chapter that a readable
    // file does not mention keeps the records it had.
    for (const int wanted : config->bookType == BookType::Collection ? config->GetChapters() : std::vector{chapter}) {
        if (file)
            LoadOneChapterUnlockDataToCurrentChapter(*file, wanted);
        else
            unlockPageDic.Remove(wanted);
    }
}

// Puts the file's records first and the ones made in this session after them. The old list has to
// leave the dictionary before loading: lists are shared handles, so if there were no file, the
// loop would add to the very list it walks. A page may end up with two records, which
// ShowTemplateByData and WriteProgressFile merge.
void NewBookPro::LoadRecordsBeforeUnsaved(int chapter)
{
    const PageRecords unsaved = GetOneUnlockChapterData(chapter).At(chapter);
    unlockPageDic.Remove(chapter);
    LoadRecords(chapter);
    for (const Ref<Page>& record : unsaved)
        GetNeedUnlockPagesConfig(chapter).Add(record);
}

void NewBookPro::LoadOneChapterUnlockDataToCurrentChapter(const ChapterRecords& file, int selectedChapter)
{
    if (const PageRecords* records = file.Find(selectedChapter))
        unlockPageDic.Set(selectedChapter, *records);
}

// Quest progress follows from the case number instead of the saved records. The chapter itself is
// rebuilt last and under the stricter rule, so its result stands even if GetChapters lists it too.
void NewBookPro::RebuildQuest(int chapterId, int puzzleCaseId)
{
    for (const int chapter : config->GetChapters(chapterId))
        RebuildQuestChapter(chapter, puzzleCaseId, false);
    if (CheckChapter(chapterId))
        RebuildQuestChapter(chapterId, puzzleCaseId, true);
}

// Records each page the book has, even one where no part qualifies. With parts of cases 1, 5 and 2
// and puzzleCaseId 4, parts 0 and 2 are unlocked; with leadingPartsOnly the loop stops at the 5
// and unlocks part 0 alone.
void NewBookPro::RebuildQuestChapter(int chapter, int puzzleCaseId, bool leadingPartsOnly)
{
    const PageRecords records;
    for (int index = 0; index < config->GetPageCount(chapter); ++index) {
        const Ref<PageConfig> page = CheckPage(chapter, index);
        if (!page)
            continue;
        const Ref<Page> record = New<Page>(chapter, index);
        for (int part = 0; part < page->parts.Count(); ++part) {
            if (page->parts[part]->puzzleCaseId < puzzleCaseId)
                record->unlockParts.Add(part);
            else if (leadingPartsOnly)
                break;
        }
        records.Add(record);
    }
    unlockPageDic.Set(chapter, records);
}

void NewBookPro::SaveData(int chapter)
{
    if (!HasFileForEachChapter()) {
        WriteProgressFile(GetFilePath(), GetAllUnlockChapterData());
        return;
    }
    // The unlock goes into its own chapter's file, which may not have been read while another chapter is open.
    if (!m_LoadedChapters.contains(chapter))
        LoadRecordsBeforeUnsaved(chapter);
    WriteProgressFile(GetChapterFilePath(chapter), GetOneUnlockChapterData(chapter));
}

ChapterRecords NewBookPro::GetAllUnlockChapterData() const
{
    ChapterRecords chapters;
    for (const auto& [chapter, records] : unlockPageDic) {
        // Opening a chapter with nothing unlocked leaves an empty list in the dictionary, which is
        // kept out of the file.
        if (!records.IsEmpty())
            chapters.Set(chapter, records);
    }
    return chapters;
}

ChapterRecords NewBookPro::GetOneUnlockChapterData(int selectedChapter) const
{
    const PageRecords* records = unlockPageDic.Find(selectedChapter);
    // The list inside is the live one, not a copy, unless the chapter has no records; then it is a
    // new empty list that is not stored.
    return {{selectedChapter, records ? *records : PageRecords()}};
}

bool NewBookPro::CheckChapter(int chapter) const
{
    const bool known = config->pageGoDic.ContainsKey(chapter);
    if (!known)
        LogError("{}不包含{})", config->ToString(), chapter);
    return known;
}

Ref<PageConfig> NewBookPro::CheckPage(int chapter, int page) const
{
    const Ref<PageConfig> found = config->FindPage(chapter, page);
    // An unknown chapter is logged by CheckChapter, so a failed lookup gives one error and not
    // two.
    if (!found && CheckChapter(chapter))
        LogError("{} pageGoDic[{}][{}] 设置为null 或者不存在", config->ToString(), chapter, page);
    return found;
}

bool NewBookPro::CheckPart(int chapter, int page, int part) const
{
    const Ref<PageConfig> found = CheckPage(chapter, page);
    if (found && !found->HasPart(part)) {
        // The page's file is where its parts are listed.
        const std::optional<std::string> file = GetSystem<AssetLibrary>().FindPath(found->GetSceneObject());
        LogError("{}part {} not found in chapter {} page {}", file ? *file + ": " : "", part, chapter, page);
    }
    return found && found->HasPart(part);
}

void NewBookPro::Init(int chapterId, int puzzleCaseId, int pageIndex)
{
    TryLoadData(chapterId, puzzleCaseId);
    OpenChapter(puzzleCaseId);
    ShowPage(puzzleCaseId, pageIndex, true);
}

void NewBookPro::ChangeChapter(int chapter)
{
    // Were its file left unread, the first save in that chapter would wipe out the progress in it.
    if (config->bookType == BookType::Chapter && !m_LoadedChapters.contains(chapter))
        LoadRecordsBeforeUnsaved(chapter);
    OpenChapter(chapter);
}

// Rebuilds the whole book from the records in unlockPageDic, which must be loaded by now. The
// chapters are placed one after another, so in a Quest or Collection book a chapter can begin on a
// right page.
void NewBookPro::OpenChapter(int chapter)
{
    ClearAllPage();
    currentChapter = chapter;
    std::vector<int> shown;
    if (config->bookType == BookType::Chapter)
        shown = {chapter};
    else if (config->bookType == BookType::Quest)
        shown = config->GetChapters(chapter);
    else if (config->bookType == BookType::Collection)
        shown = config->GetChapters();
    for (const int each : shown)
        ShowTemplateByData(each);

    // The book may be thinner than it was.
    EndFlippingPaper = std::min(EndFlippingPaper, papers.Count());
    currentPaper = ClampSpread(currentPaper);
    if (BookPanel)
        UpdatePages();
}

void NewBookPro::ClearAllPage()
{
    AbandonFlip();
    // The papers must be restored before the faces are destroyed, because DestroyPlacedFaces
    // spares whatever the papers hold at that moment. Only the last bare paper needs its Back put
    // right: the first page goes there, and later ones go on papers that were added.
    if (const std::optional<BareBook> bare = std::exchange(m_BareBook, std::nullopt)) {
        papers.Items() = bare->papers;
        ExtensionMethod::Last(papers)->Back = bare->lastBack;
    }
    if (BookPanel)
        DestroyPlacedFaces();
    curUnlockList.Clear();
}

void NewBookPro::DestroyPlacedFaces()
{
    std::vector<Ref<SceneObject>> own{pageSt, pageEd};
    for (const Ref<Paper>& paper : papers)
        own.insert(own.end(), {paper->Front, paper->Back});
    // A shadow may hang under a placed face and would be destroyed along with it, so each goes
    // back to the root first.
    for (const Ref<Image>& shadow : {Shadow, ShadowLTR, LeftPageShadow, RightPageShadow}) {
        SetActive(*shadow, false);
        shadow->GetTransform().SetParent(GetPageRoot());
        own.push_back(shadow->GetSceneObject());
    }

    // Collected first, since destroying a face changes the list of children being walked.
    std::vector<Ref<SceneObject>> placed;
    for (const Transform* child : GetPageRoot().GetChildren()) {
        if (std::ranges::find(own, Ref<SceneObject>(child->GetSceneObject())) == own.end())
            placed.push_back(child->GetSceneObject());
    }
    for (const Ref<SceneObject>& face : placed)
        DestroyImmediate(face);
}

void NewBookPro::ShowTemplateByData(int chapter)
{
    if (!unlockPageDic.ContainsKey(chapter))
        LogWarning("create list");
    // A copy of the elements, because placing a page adds a new record to the chapter's list while
    // this loop runs.
    const std::vector<Ref<Page>> saved = GetNeedUnlockPagesConfig(chapter).Items();

    // Pages that are in the book already are not placed again, and must not lose their records for that.
    const PageRecords records;
    for (const Ref<Page>& placed : curUnlockList) {
        if (placed->chapterId == chapter)
            records.Add(placed);
    }
    unlockPageDic.Set(chapter, records);

    for (const Ref<Page>& record : saved) {
        // A page that cannot be placed drops out of the records here. One that is placed already
        // goes on, so the parts of a second record for the same page are added to the first.
        if (!AddPageToBooksInternal(chapter, record->index) && FindPlace(chapter, record->index) < 0)
            continue;
        for (const int part : record->unlockParts)
            UnlockPagePartInternal(chapter, record->index, part);
    }
}

bool NewBookPro::AddPageToBooks(int chapter, int pageIndex)
{
    const bool placed = AddPageToBooksInternal(chapter, pageIndex);
    if (placed)
        SaveData(chapter);
    return placed;
}

// Places a page behind those already in the book, without saving, so a replay does not write the
// file. Returns false if the chapter or page is unknown or the page is in the book already;
// callers that need to tell these apart ask FindPlace.
bool NewBookPro::AddPageToBooksInternal(int chapterId, int index)
{
    LogWarning("add page {}", index);
    if (!CheckChapter(chapterId))
        return false;
    if (index >= config->GetPageCount(chapterId)) {
        LogWarning("尝试添加超过pageList的页面 {}， 请检查", index);
        return false;
    }
    const Ref<PageConfig> original = CheckPage(chapterId, index);
    if (!original || FindPlace(chapterId, index) >= 0)
        return false;

    // Taken once, before the first page changes the papers, for ClearAllPage to restore.
    if (!m_BareBook)
        m_BareBook = BareBook{papers.Items(), ExtensionMethod::Last(papers)->Back};
    const Ref<PageConfig> page = Instantiate(original->GetSceneObject(), GetPageRoot()).GetComponent<PageConfig>();
    const bool onTheLeft = curUnlockList.Count() % 2 == 0;
    if (onTheLeft)
        PlaceOnTheLeft(page->GetSceneObject());
    else
        PlaceOnTheRight(page->GetSceneObject());
    GiveBackground(*page, onTheLeft ? leftImg : rightImg);

    const Ref<Page> record = New<Page>(chapterId, index);
    // The same record goes into both lists, so a part added to it later through curUnlockList is
    // also what SaveData writes.
    curUnlockList.Add(record);
    GetNeedUnlockPagesConfig(chapterId).Add(record);
    // Two pages share a spread: 1 or 2 pages give 1, and 3 pages give 2.
    EndFlippingPaper = (curUnlockList.Count() + 1) / 2;
    LogWarning("update flip {} {} {}", EndFlippingPaper, index, curUnlockList.Count());

    // Parts start hidden on the placed copy and are switched on one at a time as they are
    // unlocked.
    for (const Ref<PageConfig::PartConfig>& part : page->parts) {
        if (part && part->go)
            part->go->SetActive(false);
    }
    return true;
}

// A left page needs a right side facing it, so a paper with a blank Front is added. The next page,
// which has an odd place, replaces that blank, and the one after it goes on this paper's Back.
void NewBookPro::PlaceOnTheLeft(SceneObject& page)
{
    const Ref<SceneObject> replaced = std::exchange(ExtensionMethod::Last(papers)->Back, page);
    LogWarning("newPaper1 {} {}", replaced ? replaced->GetName() : "", page.ToString());
    // No layout sees it from now on, so it would stay over the page.
    if (replaced)
        BookUtility::HidePage(*replaced);

    const Ref<Paper> next = New<Paper>();
    next->Front = Instantiate(RightPageTransform->GetSceneObject(), GetPageRoot(), true);
    next->Back = pageEd;
    papers.Add(next);
    LogWarning("newPaper2 {}", next->Front->GetName());
}

void NewBookPro::PlaceOnTheRight(SceneObject& page)
{
    LogWarning("change paper ");
    const Ref<SceneObject> blank = std::exchange(ExtensionMethod::Last(papers)->Front, page);
    // The shadow has to be moved off the blank face before Destroy takes the face and its
    // children.
    if (blank && blank == RightPageShadow->GetSceneObject().GetParentObject()) {
        RightPageShadow->GetTransform().SetParent(defaultRightPage->GetTransform());
        LogWarning("right page shadow差点被删除");
    }
    Destroy(blank);
}

// Returns the index in curUnlockList, or -1. With the match at index 3, rend - found is 4, less
// one is 3; without a match the difference is 0.
int NewBookPro::FindPlace(int chapter, int page) const
{
    // From the end, where a replay finds the page that it has just placed.
    const std::vector<Ref<Page>>& placed = curUnlockList.Items();
    const auto found = std::find_if(placed.rbegin(), placed.rend(), [&](const Ref<Page>& record) {
        return record->index == page && record->chapterId == chapter;
    });
    return static_cast<int>(placed.rend() - found) - 1;
}

Ref<SceneObject> NewBookPro::GetGoByChapterIdAndPageIndex(int chapterId, int pageIndex) const
{
    const int place = FindPlace(chapterId, pageIndex);
    if (place < 0)
        return nullptr;
    const Paper& paper = *papers[GetPaperIndexByPage(place)];
    // The list's text grows with the book, and opening asks for every part.
    if (IsLogged(LogLevel::Warning)) {
        LogWarning("test paper {} {} {} {} {} {} {} {}", GetPaperIndexByPage(pageIndex), TextOf(paper.Back),
                   TextOf(paper.Front), papers.Count(), TextOf(papers[0]->Back), TextOf(papers[0]->Front), place,
                   ExtensionMethod::DebugListStr(curUnlockList));
    }
    // Has to agree with the sides that AddPageToBooksInternal chooses.
    return place % 2 == 0 ? paper.Back : paper.Front;
}

// The page must be in the book: for any other the lookup gives null, which is not checked here.
Ref<PageConfig> NewBookPro::GetPlacedPage(int chapter, int page) const
{
    return GetGoByChapterIdAndPageIndex(chapter, page)->GetComponent<PageConfig>();
}

void NewBookPro::UnlockPagePart(int chapterId, std::string_view pageName, const std::optional<std::string>& partName,
                                bool internalCall)
{
    int pageIndex = 0;
    const Ref<PageConfig> page = GetPageConfig(chapterId, pageName, pageIndex);
    if (!page) {
        LogError("pageName {} not found in chapter {}", pageName, chapterId);
        return;
    }
    // Without a name just the page is unlocked. With a name that the page lacks, nothing is, not
    // even the page.
    const int partIndex = partName ? page->FindPart(*partName) : kNoPart;
    if (partName && partIndex < 0)
        LogError("partName {} not found in chapter {} pageName {}", *partName, chapterId, pageName);
    else
        UnlockPagePart(chapterId, pageIndex, partIndex, internalCall);
}

void NewBookPro::UnlockPagePart(int chapterId, int pageIndex, int partIndex, bool internalCall)
{
    // A page that the book lacks is refused below, and must not place others first.
    if (config->FindPage(chapterId, pageIndex)) {
        // The part is checked before anything is placed, so a wrong part number leaves the book as
        // it was.
        if (partIndex != kNoPart && !CheckPart(chapterId, pageIndex, partIndex))
            return;
        // BackFill calls this method again with internalCall set, which keeps it from starting
        // another fill.
        if (config->bookType == BookType::Collection && !internalCall)
            BackFill(chapterId, pageIndex, partIndex);
    }

    LogWarning("unlock page {} {} {}", chapterId, pageIndex, partIndex);
    // The lookup follows BackFill, which may have placed this very page.
    if (FindPlace(chapterId, pageIndex) < 0 && !AddPageToBooks(chapterId, pageIndex)) {
        LogWarning("添加失败，返回 {} {}", chapterId, partIndex);
        return;
    }
    Page& record = *curUnlockList[FindPlace(chapterId, pageIndex)];
    if (partIndex != kNoPart && !record.unlockParts.Contains(partIndex))
        UnlockPart(record, partIndex);
}

// Places the pages that should stand before the requested one, without their parts, so that a
// Collection has no gaps.
void NewBookPro::BackFill(int chapterId, int pageIndex, int partIndex)
{
    for (const int chapter : config->GetChapters(chapterId)) {
        // Worked out before the loop, since the first page placed makes the list non-empty. A
        // chapter with 4 pages and no records gets pages 0 to 3; one with any record gets none.
        const int missing = GetNeedUnlockPagesConfig(chapter).IsEmpty() ? config->GetPageCount(chapter) : 0;
        for (int page = 0; page < missing; ++page)
            UnlockPagePart(chapter, page, kNoPart, true);
    }

    // Goes by the number of records: for page 3, three records are enough to stop, while one
    // record leads to a pass over pages 0 to 2.
    if (GetNeedUnlockPagesConfig(chapterId).Count() >= pageIndex)
        return;
    // Without a part all earlier pages qualify. If the part belongs to case 5, earlier pages whose
    // lowest cases are 2 and 5 are placed and one with 7 is left out.
    const int reached =
        partIndex == kNoPart ? std::numeric_limits<int>::max() : GetPuzzleCaseId(chapterId, pageIndex, partIndex);
    for (int page = 0; page < pageIndex; ++page) {
        const Ref<PageConfig> earlier = CheckPage(chapterId, page);
        if (earlier && reached >= earlier->GetMinPuzzleCaseId())
            UnlockPagePart(chapterId, page, kNoPart, true);
    }
}

void NewBookPro::UnlockPart(Page& record, int partIndex)
{
    const Ref<PageConfig> page = GetPlacedPage(record.chapterId, record.index);
    LogWarning("unlock page mid {} {}", page->ToString(), page->GetName());
    const PageConfig::PartConfig& part = *page->parts[partIndex];
    if (part.useShowEffect) {
        // needShowPagesDic is keyed by page number alone, so pages of different chapters share an
        // entry. m_WaitingParts holds the chapter as well, which lets TakeWaitingParts separate
        // them.
        if (!needShowPagesDic.ContainsKey(record.index))
            needShowPagesDic.Set(record.index, New<Page>(record.chapterId, record.index));
        needShowPagesDic.At(record.index)->unlockParts.Add(partIndex);
        m_WaitingParts.push_back({record.chapterId, record.index, partIndex});
    }
    // Must come before SaveData, which writes this record.
    record.unlockParts.Add(partIndex);
    if (part.go)
        part.go->SetActive(true);
    UpdatePages();
    LogWarning("unlock page end{} {} {}", record.index, partIndex, record.ToString());
    SaveData(record.chapterId);
}

// The replay's counterpart of UnlockPart: it neither saves, nor lays out, nor queues an effect.
void NewBookPro::UnlockPagePartInternal(int chapter, int page, int part)
{
    if (!CheckPart(chapter, page, part))
        return;
    const PageConfig::PartConfig& shown = *GetPlacedPage(chapter, page)->parts[part];
    // Shares the record's own list, so Add changes the record although this handle is const.
    const List<int> unlocked = curUnlockList[FindPlace(chapter, page)]->unlockParts;
    if (!unlocked.Contains(part))
        unlocked.Add(part);
    if (!shown.go)
        return;
    // Progress 1 is where the tween in RevealParts ends, so a part from the file appears without
    // playing its effect again.
    if (shown.useShowEffect)
        GiveWipeMaterial(*shown.go, 1);
    shown.go->SetActive(true);
}

void NewBookPro::ShowPage(int chapter, int page, bool hasShowEffect)
{
    const int place = FindPlace(chapter, page);
    if (place < 0)
        return;
    LogWarning("show page right {} {}", page, currentPaper);
    // Places 0 and 1 are on spread 1, and place 4 is on spread 3.
    if (const int spread = place / 2 + 1; spread != currentPaper)
        SetCurrentPaper(spread);
    else if (!IsTurning())
        UpdatePages(); // The page may have been placed since the last layout.
    LogWarning("show page right after{} {}", page, currentPaper);

    // Taken even if hasShowEffect is false, so an effect passed over now does not play at a later
    // visit.
    const List<int> waiting = TakeWaitingParts(chapter, page);
    if (hasShowEffect && !waiting.IsEmpty())
        RevealParts(chapter, page, waiting);
    OnShowPage.Invoke();
}

List<int> NewBookPro::TakeWaitingParts(int chapter, int page)
{
    const List<int> taken;
    if (!needShowPagesDic.ContainsKey(page))
        return taken;
    // A handle to the stored list, so the removals below also shorten the dictionary's entry.
    const List<int> ofAllChapters = needShowPagesDic.At(page)->unlockParts;
    // The predicate runs once for each entry, which allows it to move parts as it goes. If
    // chapters 1 and 2 both wait on page 3, asking for chapter 1 leaves the entry of chapter 2 in
    // place.
    std::erase_if(m_WaitingParts, [&](const WaitingPart& waiting) {
        const bool onThisPage = waiting.chapter == chapter && waiting.page == page;
        if (onThisPage && ofAllChapters.Remove(waiting.part))
            taken.Add(waiting.part);
        return onThisPage;
    });
    if (ofAllChapters.IsEmpty())
        needShowPagesDic.Remove(page);
    return taken;
}

void NewBookPro::RevealParts(int chapter, int page, const List<int>& parts)
{
    LogWarning("showpage {}", ExtensionMethod::DebugListStr(parts));
    const Ref<PageConfig> placed = GetPlacedPage(chapter, page);
    for (const int index : parts) {
        const Ref<SceneObject> part = placed->parts[index]->go;
        if (!part)
            continue;
        // UnlockPart has already switched the part on, so the wipe is set back to 0 before the
        // tween takes it to 1.
        const Ref<Material> material = GiveWipeMaterial(*part, 0);
        LogWarning("show effect {} {} {} {}", ToText(part->FindComponent<Image>() != nullptr), TextOf(material), index,
                   page);
        if (material) {
            ValueTweens::Float(0, 1, wipeTime, [material](float progress) {
                material->SetFloat(kWipeProgress, progress);
            }).SetTarget(part);
        }
    }
}

// Returns null, and leaves the part's look alone, if the material cannot be made or the part has
// no Image.
Ref<Material> NewBookPro::GiveWipeMaterial(SceneObject& part, float progress) const
{
    const Ref<Material> material = Util::CreateMaterialByName("Custom/Wipe");
    const Ref<Image> image = part.GetComponent<Image>();
    if (!material || !image)
        return nullptr;
    material->SetTexture("_MaskTex", wipeMaskTex);
    material->SetFloat(kWipeProgress, progress);
    image->SetMaterial(material);
    return material;
}

// Goes on to later pages of the same name when one lacks the part. The result belongs to the
// book's config, not to the copy placed in the book, so its go is not the object on screen.
Ref<PageConfig::PartConfig> NewBookPro::GetPartConfig(int chapterId, std::string_view pageName,
                                                      std::string_view partName) const
{
    if (!CheckChapter(chapterId))
        return nullptr;
    for (int index = 0; index < config->GetPageCount(chapterId); ++index) {
        const Ref<PageConfig> page = config->FindPage(chapterId, index);
        if (const int part = page && page->pageName == pageName ? page->FindPart(partName) : -1; part >= 0)
            return page->parts[part];
    }
    return nullptr;
}

// Gives the first page of that name from the config, not the placed copy. pageIndex is the loop
// counter itself, hence the reset to -1 when nothing matches.
Ref<PageConfig> NewBookPro::GetPageConfig(int chapterId, std::string_view pageName, int& pageIndex) const
{
    for (pageIndex = 0; pageIndex < config->GetPageCount(chapterId); ++pageIndex) {
        if (Ref<PageConfig> page = config->FindPage(chapterId, pageIndex); page && page->pageName == pageName)
            return page;
    }
    pageIndex = -1;
    return nullptr;
}

int NewBookPro::GetPageIndexByPageName(int chapterId, std::string_view pageName) const
{
    int index = -1;
    if (CheckChapter(chapterId))
        GetPageConfig(chapterId, pageName, index);
    return index;
}

// Gives -1 for a part that does not exist, after CheckPart has logged it.
int NewBookPro::GetPuzzleCaseId(int chapterId, int pageIndex, int partIndex) const
{
    if (!CheckPart(chapterId, pageIndex, partIndex))
        return -1;
    return config->FindPage(chapterId, pageIndex)->parts[partIndex]->puzzleCaseId;
}

int NewBookPro::GerBookConfigAllPageCount() const
{
    int count = 0;
    // Counts the slots of all chapters, locked pages included, without checking that a slot holds
    // a page.
    for (const auto& [chapter, pages] : config->pageGoDic)
        count += pages.Count();
    return count;
}

} // namespace host::NewBook
