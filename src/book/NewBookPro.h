#pragma once

#include "book/BookParts.h"
#include "book/CurlBook.h"
#include "book/ProgressFile.h"

#include <set>

namespace engine {
class Canvas;
class Image;
class Material;
class Texture2D;
class UIRect;
} // namespace engine

namespace host::NewBook {

/// The comic book on a canvas. Its pages are placed as they unlock, and what is unlocked is saved at once. The book's
/// space is that of its child "PageRoot"; docs/book.md lists the other children that it needs.
///
/// The page at place k of `curUnlockList` is a face of paper (k + 1) / 2: the back for an even k, else the front.
class NewBookPro final : public CurlBook {
public:
    using Page = PageRecord;

    NewBookPro();

    // Opening and unlocking, in NewBookProContent.cpp.

    /// The chapter that it opens is `puzzleCaseId`. `chapterId` only says how far a Quest book is rebuilt.
    void Init(int chapterId, int puzzleCaseId, int pageIndex);
    void ChangeChapter(int chapter);
    /// Leaves the book with the papers and faces that it came with. The records stay.
    void ClearAllPage();
    void ShowTemplateByData(int chapter);
    /// Turns to a placed page, and wipes in the parts that were unlocked on it since it was last shown.
    void ShowPage(int chapter, int page, bool hasShowEffect);

    /// False when the page was placed before, or the book lacks it. The next layout puts it in its place.
    bool AddPageToBooks(int chapter, int pageIndex);
    /// Without a part, or with -1, it only places the page. Unless `internalCall`, a Collection book first places the
    /// pages that come before.
    void UnlockPagePart(int chapterId, std::string_view pageName, const std::optional<std::string>& partName,
                        bool internalCall);
    void UnlockPagePart(int chapterId, int pageIndex, int partIndex, bool internalCall);
    /// Shows a part of a placed page whole, and saves nothing.
    void UnlockPagePartInternal(int chapter, int page, int part);

    std::string GetDirPath() const;
    std::string GetFilePath() const { return GetChapterFilePath(currentChapter); }
    Ref<SceneObject> GetGoByChapterIdAndPageIndex(int chapterId, int pageIndex) const;
    /// The live list, made if it is missing.
    PageRecords GetNeedUnlockPagesConfig(int chapter) { return unlockPageDic.GetOrAdd(chapter); }

    // These look at the templates, and give nothing or -1 for what is not there.
    Ref<PageConfig::PartConfig> GetPartConfig(int chapterId, std::string_view pageName,
                                              std::string_view partName) const;
    Ref<PageConfig> GetPageConfig(int chapterId, std::string_view pageName, int& pageIndex) const;
    int GetPageIndexByPageName(int chapterId, std::string_view pageName) const;
    int GetPuzzleCaseId(int chapterId, int pageIndex, int partIndex) const;
    int GerBookConfigAllPageCount() const;

    int GetPaperIndexByPage(int page) const { return static_cast<int>((std::int64_t{page} + 1) / 2); }
    int GetCurrentPaperIndexByPage(int page) const { return GetPaperIndexByPage(page) + 1; }

    // The layout and the flips, in NewBookPro.cpp.

    void UpdatePages() override;
    /// Taps.
    void OnMouseDownRightPage();
    void OnMouseDownLeftPage();
    /// The beginnings of drags.
    void OnMouseDragRightPage();
    void OnMouseDragLeftPage();
    using CurlBook::TweenBack;
    using CurlBook::TweenForward;

    /// From the world, and from the screen, into the book's space.
    Vector3 transformPoint(Vector3 global) const;
    Vector3 transformPointMousePosition(Vector3 mouseScreenPos) const;

    void OnCreate() override;
    void OnStart() override;

    Ref<BookConfig> config;
    int currentChapter = 0;
    List<Ref<Paper>> papers;
    bool enableShadowEffect = true;
    /// Whether the pages under the two on top are shown as well.
    bool hasTransparentPages = true;
    Ref<Sprite> rightImg;
    Ref<Sprite> leftImg;
    Ref<Texture2D> wipeMaskTex;
    float wipeTime = 2;
    std::string dataDir = "BookData";
    std::string dataName = "data.txt";

    ChapterRecords unlockPageDic;
    /// The placed pages, in order. Each record is the very one in `unlockPageDic`.
    PageRecords curUnlockList;
    /// The parts that wait for their wipe, by page index, whatever their chapter.
    Map<int, Ref<Page>> needShowPagesDic;

    Event<> onStartFlip;
    Event<> onEndFlip;
    Event<> OnShowPage;

private:
    friend void Describe(Type<NewBookPro>&);

    /// What placing pages overwrites.
    struct BareBook {
        std::vector<Ref<Paper>> papers;
        Ref<SceneObject> lastBack;
    };

    struct WaitingPart {
        int chapter;
        int page;
        int part;
    };

    std::string GetChapterFilePath(int chapter) const;
    bool HasFileForEachChapter() const;
    void TryLoadData(int chapterId, int puzzleCaseId);
    void LoadRecords(int chapter);
    /// Keeps what was unlocked in the chapter while another was open. The replay joins the records of one page.
    void LoadRecordsBeforeUnsaved(int chapter);
    void LoadOneChapterUnlockDataToCurrentChapter(const ChapterRecords& file, int selectedChapter);
    void RebuildQuest(int chapterId, int puzzleCaseId);
    void RebuildQuestChapter(int chapter, int puzzleCaseId, bool leadingPartsOnly);
    /// Saves an unlock in `chapter`. A book with a file for each chapter writes that chapter's file.
    void SaveData(int chapter);
    ChapterRecords GetAllUnlockChapterData() const;
    ChapterRecords GetOneUnlockChapterData(int selectedChapter) const;

    // Each logs an error when the book lacks the thing.
    bool CheckChapter(int chapter) const;
    Ref<PageConfig> CheckPage(int chapter, int page) const;
    bool CheckPart(int chapter, int page, int part) const;

    void OpenChapter(int chapter);
    void DestroyPlacedFaces();
    bool AddPageToBooksInternal(int chapterId, int index);
    void PlaceOnTheLeft(SceneObject& page);
    void PlaceOnTheRight(SceneObject& page);
    /// In `curUnlockList`, or -1.
    int FindPlace(int chapter, int page) const;
    Ref<PageConfig> GetPlacedPage(int chapter, int page) const;

    void BackFill(int chapterId, int pageIndex, int partIndex);
    void UnlockPart(Page& record, int partIndex);
    List<int> TakeWaitingParts(int chapter, int page);
    void RevealParts(int chapter, int page, const List<int>& parts);
    /// Empty for a part without an image, and without the shader.
    Ref<Material> GiveWipeMaterial(SceneObject& part, float progress) const;

    void StackFace(const Ref<SceneObject>& face, const UIRect& placement, std::optional<int> siblingIndex);
    void LayPageShadow(Image& shadow, const Ref<SceneObject>& face);
    void SizeCurlObjects();
    void TapFlip(FlipMode direction);
    void PlayAudio();
    Vector3 FindPointerInWorld(Vector3 screen) const;
    Transform& GetPageRoot() const;

    int GetPaperCount() const override { return papers.Count(); }
    Vector2 GetPageSize() const override;
    Vector3 GetPointer() const override;
    void TakeFaces(int paper) override;
    void LiftFaces() override;
    void ShowFold() override;
    void DropFaces() override;
    void HideMasks() override;
    void OnCurrentPaperSet() override { LogWarning("set current paper finish"); }
    void OnTweenForwardStart() override { onStartFlip.Invoke(); }
    void OnTweenForwardEnd() override { onEndFlip.Invoke(); }

    Ref<Canvas> canvas;
    Ref<UIRect> BookPanel, LeftPageTransform, RightPageTransform;
    Ref<Image> ClippingPlane, Shadow, ShadowLTR, LeftPageShadow, RightPageShadow;
    Ref<SceneObject> pageSt, pageEd, defaultRightPage;
    Ref<Image> Left, Right; // The front and the back of the paper that turns.

    std::optional<BareBook> m_BareBook;
    std::set<int> m_LoadedChapters;
    std::vector<WaitingPart> m_WaitingParts; // Tells which chapter each part in `needShowPagesDic` is of.
};

} // namespace host::NewBook
