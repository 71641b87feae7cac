/*
 * Checks which pages and parts a book holds, how they are laid out on papers, and how progress is
 * saved and loaded. Tests open a chapter with Init, unlock pages or parts, and compare the outcome
 * with Placed, ShownFaces or the exact JSON text. Where a restart matters, SpawnBook and Init show
 * what was really saved, since the new book has none of the old one's state. Other tests feed
 * damaged files to the loader, and the last one plays the packed sample game twice.
 */
#include "BookTest.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "support/programs/Programs.h"

namespace test {
namespace {

using NewBook::BookType;

struct BookContent : BookTest {
    BookContent()
    {
        AddChapter(1, {{1, 9, 2}, {3}});
        AddChapter(2, {{5, 8, 6}, {}, {7}, {7}});
    }

    /// "1.0:0,2" is page 0 of chapter 1 with two parts.
    std::vector<std::string> Placed() const
    {
        std::vector<std::string> placed;
        for (const auto& page : book->curUnlockList)
            placed.push_back(
                fmt::format("{}.{}:{}", page->chapterId, page->index, fmt::join(page->unlockParts.Items(), ",")));
        return placed;
    }

    // Collects the fully opaque faces in the order of PageRoot's children. Later children are
    // drawn on top, so the last name is the uppermost face. A name is cut at its first bracket;
    // one without a bracket stays whole, because find then returns npos.
    std::vector<std::string> ShownFaces()
    {
        std::vector<std::string> names;
        for (const Transform* face : Child("PageRoot").GetTransform().GetChildren()) {
            if (const auto group = face->GetComponent<CanvasGroup>(); group && group->GetAlpha() == 1)
                names.push_back(face->GetName().substr(0, face->GetName().find('(')));
        }
        return names;
    }

    // The page must already be placed, because the lookup's result is dereferenced at once. The
    // part index serves as child index, since AddChapter creates the parts in order under the
    // face.
    Image& Part(int chapter, int page, int part)
    {
        return *book->GetGoByChapterIdAndPageIndex(chapter, page)->GetTransform().GetChild(part).GetComponent<Image>();
    }

    bool IsWiped(const Image& part) { return part.GetMaterial()->HasProperty("_Progress"); }

    const std::filesystem::path wholeBook = folder / "data/BookData/Tale/data.txt";
    const std::filesystem::path chapter1 = folder / "data/BookData/Tale/1/data.txt";
    const std::filesystem::path chapter2 = folder / "data/BookData/Tale/2/data.txt";
};

// The cover is the front of paper 0, so page 0 goes on the back of paper 0, page 1 on the front of
// paper 1, and page 2 on the back of paper 1, which calls for a third paper.
TEST_F(BookContent, PagesFillTheBacksAndFrontsOfPapersInTurn)
{
    book->leftImg = SolidSprite(kWhite, {0.6f, 0.8f});
    book->rightImg = SolidSprite(kWhite, {0.5f, 0.7f});
    book->Init(2, 2, 0);
    EXPECT_TRUE(book->AddPageToBooks(2, 0));
    EXPECT_FALSE(book->AddPageToBooks(2, 0));
    EXPECT_EQ(book->papers[0]->Back->GetComponent<Image>()->GetSprite(), book->leftImg);
    EXPECT_EQ(book->papers[1]->Back->GetName(), "PageEnd");
    EXPECT_FALSE(Part(2, 0, 0).IsActiveAndEnabled());

    book->ShowPage(2, 0, false);
    // This front is a placeholder that carries a shadow. Placing page 1 destroys it, so the shadow
    // has to move to another parent first or it would be lost too.
    const Ref<SceneObject> blank = book->papers[1]->Front;
    const Ref<Transform> shadow = blank->GetTransform().Find("ShadowPageR");
    book->AddPageToBooks(2, 1);
    Step();
    EXPECT_FALSE(blank);
    EXPECT_EQ(shadow->GetParent()->GetName(), "DefaultRightPage");
    EXPECT_THAT(book->papers[1]->Front->GetComponent<UIRect>()->GetRect().Size(), Near(Vector2(50, 70)));
    EXPECT_EQ(book->EndFlippingPaper, 1);

    book->AddPageToBooks(2, 2);
    EXPECT_EQ(book->papers.Count(), 3);
    EXPECT_EQ(book->EndFlippingPaper, 2);
}

TEST_F(BookContent, ShowPageTurnsToThePagesOwnSpreadAndStacksTheRest)
{
    config->bookType = BookType::Collection;
    // In a collection this also places the pages before it, which makes four papers: Cover and
    // 1.0, 1.1 and 2.0, 2.1 and 2.2, 2.3 and PageEnd.
    book->UnlockPagePart(2, 3, -1, false);
    int shown = 0;
    book->OnShowPage.AddListener([&] { ++shown; });

    book->ShowPage(2, 1, false);
    // Page 2.1 is the front of paper 2, so that paper becomes current. The faces below are the
    // left stack from the bottom up, 1.0 and 2.0, then the right one, 2.3 and 2.1.
    EXPECT_EQ(book->currentPaper, 2);
    const std::vector<std::string> all = ShownFaces();
    EXPECT_THAT(all, ElementsAre("Page1.0", "Page2.0", "Page2.3", "Page2.1"));

    book->hasTransparentPages = false;
    book->ShowPage(1, 1, false);
    EXPECT_THAT(ShownFaces(), testing::UnorderedElementsAre("Page1.0", "Page1.1"));
    book->ShowPage(3, 0, false);
    EXPECT_EQ(shown, 2);

    book->SetCurrentPaper(99);
    EXPECT_EQ(book->currentPaper, 3);
    book->SetCurrentPaper(-99);
    EXPECT_THAT(ShownFaces(), ElementsAre("Cover"));
}

TEST_F(BookContent, EachChapterHasItsFileWhichOnlyNewUnlocksWrite)
{
    book->Init(1, 1, 0);
    EXPECT_FALSE(exists(chapter1));
    // Parts are saved in the order of unlocking, here 2 before 0, and a page unlocked without a
    // part gets an empty list.
    book->UnlockPagePart(1, 0, 2, false);
    book->UnlockPagePart(1, "Page1.0", "Part0", false);
    book->UnlockPagePart(1, "Page1.1", std::nullopt, false);
    book->Init(0, 2, 0);
    book->UnlockPagePart(2, 2, 0, false);
    EXPECT_EQ(ReadFile(chapter1), R"({"data":{"1":[{"index":0,"parts":[2,0]},{"index":1,"parts":[]}]}})");
    EXPECT_EQ(ReadFile(chapter2), R"({"data":{"2":[{"index":2,"parts":[0]}]}})");

    SpawnBook();
    book->Init(0, 1, 0);
    // With the file gone, a save caused by unlocking a known part again would show itself by
    // bringing the file back.
    remove(chapter1);
    book->UnlockPagePart(1, 0, 2, false);
    EXPECT_THAT(Placed(), ElementsAre("1.0:2,0", "1.1:"));
    EXPECT_TRUE(Part(1, 0, 2).IsActiveAndEnabled());
    EXPECT_EQ(Part(1, 0, 2).GetMaterial()->GetFloat("_Progress"), 1);
    EXPECT_FALSE(Part(1, 0, 1).IsActiveAndEnabled());
    EXPECT_FALSE(exists(chapter1));
}

TEST_F(BookContent, NeitherChangingChapterNorReplayingItLosesProgress)
{
    folder.Write(chapter2, R"({"data":{"2":[{"index":2,"parts":[0]}]}})");
    book->Init(1, 1, 0);
    book->ChangeChapter(2);
    // Replaying the chapter must neither record page 2 twice nor drop it, since the next save
    // writes the chapter's whole progress.
    book->ShowTemplateByData(2);
    book->AddPageToBooks(2, 3);
    EXPECT_EQ(ReadFile(chapter2), R"({"data":{"2":[{"index":2,"parts":[0]},{"index":3,"parts":[]}]}})");
}

TEST_F(BookContent, AChapterThatWasTouchedBeforeItIsOpenedKeepsItsFile)
{
    folder.Write(chapter2, R"({"data":{"2":[{"index":0,"parts":[0]},{"index":2,"parts":[]}]}})");
    book->Init(1, 1, 0);
    // Chapter 2 is not open yet, so this unlock has to be merged with what its file holds.
    // Starting from an empty record would lose part 0 and page 2 at the next save.
    book->UnlockPagePart(2, 0, 1, false);
    book->ChangeChapter(2);
    book->AddPageToBooks(2, 3);
    EXPECT_EQ(ReadFile(chapter2),
              R"({"data":{"2":[{"index":0,"parts":[0,1]},{"index":2,"parts":[]},{"index":3,"parts":[]}]}})");
}

TEST_F(BookContent, AnUnlockInAnotherChapterIsSavedInThatChaptersFile)
{
    folder.Write(chapter2, R"({"data":{"2":[{"index":0,"parts":[0]}]}})");
    book->Init(1, 1, 0);
    book->UnlockPagePart(2, 2, 0, false);
    // Part 2 joins the record of page 0 that came from the file, which keeps its place before the
    // newer record of page 2.
    book->UnlockPagePart(2, 0, 2, false);
    EXPECT_FALSE(exists(chapter1));
    EXPECT_EQ(ReadFile(chapter2), R"({"data":{"2":[{"index":0,"parts":[0,2]},{"index":2,"parts":[0]}]}})");

    SpawnBook();
    book->Init(0, 2, 0);
    EXPECT_THAT(Placed(), ElementsAre("2.0:0,2", "2.2:0"));
}

TEST_F(BookContent, OpensAgainAndAgainEvenInTheMiddleOfAFlip)
{
    book->Init(2, 2, 0);
    for (int page = 0; page < 4; ++page)
        book->AddPageToBooks(2, page);
    book->Init(2, 2, 2);
    Step();
    const std::size_t objects = world.GetAllObjects(Inactive::Include).size();

    book->OnMouseDownLeftPage();
    Step(10);
    // Opening the book again must drop the turn in progress. The wait is longer than the one
    // second a turn takes, so a surviving turn would finish and change the spread. Paper 3 is past
    // the last paper, 2, and gives the same spread as paper 2.
    book->Init(2, 2, 3);
    StepSeconds(1.1);
    EXPECT_THAT(ShownFaces(), ElementsAre("Page2.0", "Page2.2", "Page2.3"));
    EXPECT_EQ(world.GetAllObjects(Inactive::Include).size(), objects);

    // Nothing of chapter 1 is unlocked, so one paper is left, with Inside up. The unlock below
    // puts page 1.0 in the place of Inside and adds a paper with a blank RightPage as its front.
    book->ChangeChapter(1);
    EXPECT_EQ(book->papers.Count(), 1);
    EXPECT_THAT(ShownFaces(), ElementsAre("Inside"));
    book->UnlockPagePart(1, 0, 0, false);
    EXPECT_THAT(ShownFaces(), ElementsAre("Page1.0", "RightPage"));
    book->OnMouseDownLeftPage();
    StepSeconds(1.1);
    EXPECT_THAT(ShownFaces(), ElementsAre("RightPage", "Cover"));
}

TEST_F(BookContent, ACollectionPlacesWhatComesBeforeAnUnlock)
{
    config->bookType = BookType::Collection;
    // With true as the last argument, page 2.1 is placed alone. The next unlock passes false and
    // also places what is missing before it.
    book->UnlockPagePart(2, 1, -1, true);
    EXPECT_THAT(Placed(), ElementsAre("2.1:"));
    book->UnlockPagePart(2, 3, 0, false);
    // Within a chapter the records keep the order of placing: page 1 was there first, then came 0,
    // 2 and 3. After the restart chapter 1 comes before chapter 2, but the pages of chapter 2 keep
    // the order of the file.
    EXPECT_EQ(ReadFile(wholeBook), R"({"data":{"2":[{"index":1,"parts":[]},{"index":0,"parts":[]},)"
                                   R"({"index":2,"parts":[]},{"index":3,"parts":[0]}],)"
                                   R"("1":[{"index":0,"parts":[]},{"index":1,"parts":[]}]}})");
    SpawnBook();
    book->Init(0, 0, 0);
    EXPECT_THAT(Placed(), ElementsAre("1.0:", "1.1:", "2.1:", "2.0:", "2.2:", "2.3:0"));
}

TEST_F(BookContent, AQuestIsRebuiltFromTheCaseReached)
{
    config->bookType = BookType::Quest;
    // With 7 as the second argument, the parts with case ids 1, 2, 3 and 5 appear and those from 6
    // up do not. Pages without a visible part are placed all the same. The state is worked out on
    // opening, so no file is written.
    book->Init(2, 7, 0);
    EXPECT_THAT(Placed(), ElementsAre("1.0:0,2", "1.1:0", "2.0:0", "2.1:", "2.2:", "2.3:"));
    EXPECT_FALSE(exists(wholeBook));

    // The null template costs its own page alone: page 1.1 is still placed, without its part,
    // whose case id 3 lies beyond 2. The missing chapter 4 is reported separately.
    config->pageGoDic.At(1)[0] = nullptr;
    book->Init(4, 2, 0);
    EXPECT_THAT(Placed(), ElementsAre("1.1:"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(EndsWith("pageGoDic[1][0] 设置为null 或者不存在"), EndsWith("不包含4)")));
}

TEST_F(BookContent, WhatTheBookLacksIsRefusedAndChangesNothing)
{
    config->bookType = BookType::Collection;
    book->UnlockPagePart(2, 4, 0, false);
    EXPECT_THAT(log.TakeWarnings(), Contains("添加失败，返回 2 0"));
    EXPECT_FALSE(book->AddPageToBooks(2, -1));
    book->UnlockPagePart(3, 0, 0, false);
    book->UnlockPagePart(2, 2, 1, false);
    book->UnlockPagePart(2, "Lost", "Part0", false);
    book->UnlockPagePart(2, "Page2.1", "Part0", false);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("pageGoDic[2][-1]"), EndsWith("不包含3)"), "part 1 not found in chapter 2 page 2",
                            "pageName Lost not found in chapter 2",
                            "partName Part0 not found in chapter 2 pageName Page2.1"));

    WriteResource("Pages/Far.json", R"({"template": "Face.json", "children": [{"name": "Sky"}],
        "components": [{"type": "NewBook.PageConfig", "parts": [{"go": "Sky"}]}]})");
    config->pageGoDic.GetOrAdd(4).Add(Resources::Load<SceneObject>("Pages/Far.json"));
    book->UnlockPagePart(4, 0, 1, false);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Pages/Far.json: part 1 not found in chapter 4 page 0"));
    // An unlock in a collection fills in earlier pages, so an empty list shows that the request is
    // checked before that filling starts.
    EXPECT_THAT(Placed(), IsEmpty());
    EXPECT_FALSE(exists(wholeBook));
}

TEST_F(BookContent, LooksUpTemplatesByName)
{
    int index = 0;
    EXPECT_EQ(book->GetPageConfig(2, "Page2.0", index)->GetMaxPuzzleCaseId(), 8);
    EXPECT_EQ(book->GetPageConfig(2, "Page2.2", index)->GetMinPuzzleCaseId(), -1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(book->GetPartConfig(1, "Page1.0", "Part1")->puzzleCaseId, 9);
    EXPECT_FALSE(book->GetPartConfig(1, "Page1.1", "Part1"));
    EXPECT_EQ(book->GetPageIndexByPageName(1, "Page2.0"), -1);
    EXPECT_EQ(book->GerBookConfigAllPageCount(), 6);
}

TEST_F(BookContent, AFileThatCannotBeReadIsKeptAsideAndTheBookOpensEmpty)
{
    const std::pair<const char*, const char*> cases[]{
        {"", "line 1"},
        {R"({"data":{"1":[{"index":0,"par)", "line 1"},
        {"[]", "expected an object, got []"},
        {"{}", R"("data" is missing)"},
        {R"({"data":[]})", "data: expected an object, got []"},
    };
    for (const auto& [damaged, error] : cases) {
        SCOPED_TRACE(damaged);
        // A copy left by the previous case would make the new one take a numbered name.
        std::filesystem::remove(chapter1.string() + ".bad");
        folder.Write(chapter1, damaged);
        book->Init(1, 1, 0);
        EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(StartsWith(chapter1.string() + ": "), HasSubstr(error))));
        EXPECT_THAT(Placed(), IsEmpty());
        // Adding a page saves the chapter over the damaged file, so from here on the old text
        // survives in the copy alone.
        book->AddPageToBooks(1, 1);
        EXPECT_EQ(ReadFile(chapter1.string() + ".bad"), damaged);
    }
}

TEST_F(BookContent, ADamagedRecordIsSkippedWithWhereAndWhyAndTheRestLoads)
{
    // The fragments damage a chapter, a page or a part and leave page 1 with part 0 intact, so one
    // expectation fits them all. The index 4294967296 is 2 to the power of 32: cut down to 32 bits
    // it would become 0 and pass unnoticed for page 0.
    const std::pair<const char*, const char*> cases[]{
        {R"("1":[{"index":1,"parts":[0]}],"x":[])", R"(data: x: expected an integer, got "x"; the chapter is skipped)"},
        {R"("1":[{"index":1,"parts":[0]},7])", "data: 1[1]: expected an object, got 7; the page is skipped"},
        {R"("1":[{"index":1,"parts":[0]},{"parts":[]}])", R"(data: 1[1]: "index" is missing; the page is skipped)"},
        {R"("1":[{"index":"zero","parts":[]},{"index":1,"parts":[0]}])",
         R"(data: 1[0]: index: expected an integer, got "zero"; the page is skipped)"},
        {R"("1":[{"index":4294967296,"parts":[]},{"index":1,"parts":[0]}])",
         "data: 1[0]: index: expected an integer, got 4294967296; the page is skipped"},
        {R"("1":[{"index":1,"parts":[0]},{"index":0,"parts":0}])",
         "data: 1[1]: parts: expected an array, got 0; the page is skipped"},
        {R"("1":[{"index":1,"parts":[0,{}]}])",
         "data: 1[0]: parts[1]: expected an integer, got {}; the part is skipped"},
    };
    for (const auto& [chapters, error] : cases) {
        SCOPED_TRACE(chapters);
        const std::string damaged = fmt::format(R"({{"data":{{{}}}}})", chapters);
        std::filesystem::remove(chapter1.string() + ".bad");
        folder.Write(chapter1, damaged);
        book->Init(1, 1, 0);
        EXPECT_THAT(log.TakeErrors(), ElementsAre(chapter1.string() + ": " + error));
        EXPECT_THAT(Placed(), ElementsAre("1.1:0"));
        book->AddPageToBooks(1, 0);
        EXPECT_EQ(ReadFile(chapter1), R"({"data":{"1":[{"index":1,"parts":[0]},{"index":0,"parts":[]}]}})");
        EXPECT_EQ(ReadFile(chapter1.string() + ".bad"), damaged);
    }
}

TEST_F(BookContent, EachDamagedFileIsKeptOnceAndNoCopyIsReplaced)
{
    const std::string first = R"({"data":{"1":[7]}})", second = R"({"data":{"1":[8]}})";
    // The second load finds an identical copy and adds none. The fourth finds its text in the
    // older copy and not in the latest, so comparing with the latest alone would not be enough.
    for (const std::string& damaged : {first, first, second, first}) {
        folder.Write(chapter1, damaged);
        book->Init(1, 1, 0);
    }
    EXPECT_EQ(log.TakeErrors().size(), 4u);
    EXPECT_THAT(ListFiles(chapter1.parent_path()), ElementsAre("data.txt", "data.txt.bad", "data.txt.bad.2"));
    EXPECT_EQ(ReadFile(chapter1.string() + ".bad"), first);
    EXPECT_EQ(ReadFile(chapter1.string() + ".bad.2"), second);
}

TEST_F(BookContent, RecordsThatTheBookLacksAreDroppedAndTheRestLoads)
{
    // Page 0 has parts 0 to 2, so part 3 is dropped and part 1 stays; chapter 1 has no page 2.
    // Numbers in quotes are accepted without an error. The second record of page 0 is merged into
    // the first: 1 is a duplicate and "2" is new, which gives 1,2.
    const std::string text = R"({"data":{"1":[{"index":0,"parts":[3,1]},{"index":2,"parts":[]},)"
                             R"({"index":"1","parts":[]},{"index":0,"parts":[1,"2"]}]}})";
    folder.Write(chapter1, text);
    book->Init(1, 1, 0);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(EndsWith("no part 3 on page 0 in chapter 1"), EndsWith("no page 2 in chapter 1")));
    EXPECT_THAT(Placed(), ElementsAre("1.0:1,2", "1.1:"));
    EXPECT_EQ(ReadFile(chapter1.string() + ".bad"), text);
}

TEST_F(BookContent, ShowPageRevealsOnlyItsOwnChaptersParts)
{
    book->UnlockPagePart(1, 0, 0, false);
    book->UnlockPagePart(2, 0, 1, false);
    // Both chapters have a page 0, and the reveal must tell them apart: chapter 1's part 0 goes on
    // waiting for its own page.
    book->ShowPage(2, 0, true);
    EXPECT_TRUE(IsWiped(Part(2, 0, 1)));
    EXPECT_FALSE(IsWiped(Part(2, 0, 0)));
    EXPECT_FALSE(IsWiped(Part(1, 0, 0)));
    EXPECT_THAT(book->needShowPagesDic.At(0)->unlockParts.Items(), ElementsAre(0));

    // Showing the page without the reveal uses up what is waiting, so the second call has nothing
    // left to wipe.
    book->ShowPage(1, 0, false);
    book->ShowPage(1, 0, true);
    EXPECT_FALSE(IsWiped(Part(1, 0, 0)));
    EXPECT_TRUE(book->needShowPagesDic.IsEmpty());
}

TEST_F(BookContent, TheWipeFollowsItsMaskFromNothingToAll)
{
    // The mask is black on the left and white on the right. The white part spans -50 to -10 on the
    // red left page, so -48 and -12 lie just inside its two ends. The end under the black half
    // appears first.
    OpenWindow();
    book->wipeMaskTex = New<Texture2D>(2, 1);
    book->wipeMaskTex->SetPixels({kBlack, kWhite});
    book->wipeTime = 0.2f;
    book->UnlockPagePart(1, 0, 0, false);
    book->ShowPage(1, 0, true);
    const auto ends = [&] { return std::pair(ColorAt(-48, 0), ColorAt(-12, 0)); };

    world.Step(0);
    EXPECT_THAT(ends(), Pair(IsColor(kRed), IsColor(kRed)));
    Step(4);
    EXPECT_THAT(ends(), Pair(IsColor(kWhite), IsColor(kRed)));
    Step(10);
    EXPECT_THAT(ends(), Pair(IsColor(kWhite), IsColor(kWhite)));
}

TEST_F(BookContent, WithoutTheShaderAPartSimplyShows)
{
    WriteResource("Shaders/Wipe.glsl", "#pragma name Other\n#pragma pass Plain\nvec4 Plain() { return v_Color; }");
    book->UnlockPagePart(1, 0, 0, false);
    book->ShowPage(1, 0, true);
    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Shader not found"));
    EXPECT_TRUE(Part(1, 0, 0).IsActiveAndEnabled());
    EXPECT_FALSE(IsWiped(Part(1, 0, 0)));
}

TEST(SampleBook, KeepsItsProgressThroughARestart)
{
    const TestGame game;
    game.CopyFrom(SourceFolder() / "game");
    // The script branches on what it finds. The first run unlocks Shore, page 1, with Key, its
    // part 1, and page 0 is placed along with it. The second adds part 0 to page 1 and then Tower,
    // page 2.
    game.Write("Assets/HotUpdate/LuaScripts/GameMain.lua.txt", R"(
        local resources = Host.ResourceManager.GetInstance()
        resources:LoadAssetBundlePreferPersist("book")
        local template = resources:LoadAsset("Assets/HotUpdate/Res/Book/Book.json", Engine.SceneObject)
        local book = Engine.Instantiate(template, Engine.SceneObject.Find("/Canvas").transform)
                         :GetComponent(Host.NewBook.NewBookPro)
        book:Init(1, 1, 1)
        print("opened", book.curUnlockList.Count, book.CurrentPaper)
        if book.curUnlockList.Count == 0 then
            book:UnlockPagePart(1, "Shore", "Key", false)
        else
            book:UnlockPagePart(1, 1, 0, false)
            book:UnlockPagePart(1, "Tower", nil, false)
        end
        GameMain = {update = function() Engine.Application.Quit(0) end})");
    ASSERT_THAT(game.Pack(), Succeeded());
    const std::filesystem::path file = game.data / "BookData/LastLight/data.txt";

    ASSERT_THAT(game.Play({"--screen", "32x18", "--frames", "600"}), Succeeded());
    EXPECT_EQ(ReadFile(file), R"({"data":{"1":[{"index":0,"parts":[]},{"index":1,"parts":[1]}]}})");

    const ProgramResult second = game.Play({"--screen", "32x18", "--frames", "600"});
    ASSERT_THAT(second, Succeeded());
    EXPECT_THAT(second.GetLines("opened"), ElementsAre(EndsWith("2\t1")));
    EXPECT_EQ(ReadFile(file),
              R"({"data":{"1":[{"index":0,"parts":[]},{"index":1,"parts":[1,0]},{"index":2,"parts":[]}]}})");
}

} // namespace
} // namespace test
