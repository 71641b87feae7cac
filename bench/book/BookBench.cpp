/*
 * Times how long a book with saved progress takes to open, for 400 pages against 100.
 * MakeSavedBook builds the object tree, a page template and a progress file, and Open then calls
 * Init on that one book again and again. Between the timed calls the pages are cleared and the
 * world is stepped, so that each Init starts from a cleared book.
 */
#include "book/NewBookPro.h"
#include "book/Types.h"
#include "engine/assets/Types.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Types.h"
#include "engine/scene/Application.h"
#include "engine/scene/Types.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Types.h"
#include "support/Ratio.h"

#include <unistd.h>

using namespace host;
using namespace host::NewBook;

namespace {

constexpr int kPartsOnAPage = 3;

SceneObject& AddImage(std::string name, SceneObject& parent)
{
    return SceneObject::Create(std::move(name), parent.GetTransform()).AddComponent<Image>().GetSceneObject();
}

SceneObject& MakePageTemplate()
{
    SceneObject& page = SceneObject::CreateDormant("Page");
    page.AddComponent<Image>();
    page.AddComponent<CanvasGroup>();
    const auto parts = page.AddComponent<PageConfig>().parts;
    while (parts.Count() < kPartsOnAPage) {
        parts.Add(New<PageConfig::PartConfig>());
        // Add has just made the count one larger, so the new part is at Count() - 1: index 0 on a
        // first pass from an empty list.
        parts[parts.Count() - 1]->go = AddImage("Part", page);
    }
    return page;
}

NewBookPro& MakeSavedBook(int pageCount)
{
    SceneObject& object = SceneObject::Create("Book");
    for (const char* child : {"PageRoot", "LeftPage", "RightPage", "ShadowR", "ShadowL", "ShadowPageL", "ShadowPageR",
                              "Mask", "PageStart", "PageEnd", "DefaultRightPage"})
        AddImage(child, object);
    NewBookPro& book = object.AddComponent<NewBookPro>();
    book.config = New<BookConfig>();
    // MakePageTemplate runs once, so all entries of group 0 refer to the same dormant page.
    book.config->pageGoDic.GetOrAdd(0).Items().assign(pageCount, MakePageTemplate());

    // The records match the template: group 0, pages from 0 to pageCount - 1, each with parts 0, 1
    // and 2 unlocked.
    const PageRecords records;
    for (int page = 0; page < pageCount; ++page) {
        records.Add(New<PageRecord>(0, page));
        for (int part = 0; part < kPartsOnAPage; ++part)
            records[page]->unlockParts.Add(part);
    }
    WriteProgressFile(book.GetFilePath(), {{0, records}});
    return book;
}

void Open(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("book-bench-{}", getpid());
    Registry registry;
    for (const auto add :
         {RegisterSceneTypes, RegisterAssetsTypes, RegisterRenderTypes, RegisterUITypes, RegisterBookTypes})
        add(registry);
    World world(registry);
    ApplicationInfo info;
    // Both roots are one folder named after the process, which keeps parallel runs apart and lets
    // one removal clear everything at the end.
    info.packageRoot = info.persistentRoot = folder;
    world.Install<Application>(info);

    const int pageCount = static_cast<int>(state.range(0));
    NewBookPro& book = MakeSavedBook(pageCount);
    for (auto _ : state) {
        book.Init(0, 0, pageCount / 2);
        state.PauseTiming();
        if (book.curUnlockList.Count() != pageCount)
            state.SkipWithError("the book did not open");
        // Clearing and the step of zero seconds that follows run with the timer paused, so the
        // measured time is that of Init alone.
        book.ClearAllPage();
        world.Step(0);
        state.ResumeTiming();
    }
    remove_all(folder);
}

} // namespace

int main(int argc, char** argv)
{
    SetLogLevel(LogLevel::Off);
    // Four times the pages may take six times as long: above the 4 of linear growth, far below the
    // 16 of quadratic growth.
    return bench::Compare(argc, argv,
                          {{{"opening a book of 400 saved pages", Open, 400}, {"one of 100", Open, 100}, 6}});
}
