/*
 * Builds a small book on a 160 by 160 screen for tests of its content and its turning. The
 * constructor registers types and writes the face template before SpawnBook loads the scene text
 * that refers to it; SpawnBook then adds the book component and hands it the config. The config
 * outlives the book, so page templates from AddChapter are still there when SpawnBook replaces the
 * book. Test positions are relative to the middle of the screen, where the binding is, and
 * OnScreen and ColorAt shift them by 80.
 */
#pragma once

#include "book/NewBookPro.h"
#include "book/Types.h"
#include "engine/core/Files.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "support/scene_text/SceneText.h"
#include "support/ui/UITest.h"

namespace test {

using namespace host;

inline constexpr Color kYellow{1, 1, 0, 1};
inline constexpr Color kCyan{0, 1, 1, 1};
inline constexpr Color kMagenta{1, 0, 1, 1};
// AddChapter picks a page's colour by its place in the chapter, so a chapter can have at most six
// pages.
inline constexpr Color kPageColors[] = {kRed, kGreen, kBlue, kYellow, kCyan, kMagenta};

enum class Side { Left, Right };

/// Half-clear black in the tenth on one side, and clear elsewhere.
inline Ref<Sprite> ShadowSprite(Side side, float pixelsPerUnit = 100)
{
    // Stretched over a page 60 pixels wide, one of the ten columns makes a shadow 6 pixels wide.
    // Point filtering keeps its edge sharp, so a test can sample close to it.
    const Ref<Texture2D> texture = New<Texture2D>(10, 40);
    texture->filterMode = FilterMode::Point;
    texture->SetPixels(std::vector(400, Color::Clear()));
    for (int y = 0; y < 40; ++y)
        texture->SetPixel(side == Side::Left ? 0 : 9, y, kBlack.WithAlpha(0.5f));
    return Sprite::Create(*texture, {}, {0.5f, 0.5f}, pixelsPerUnit);
}

// Half-clear black over an opaque colour leaves half of it: yellow (1, 1, 0) becomes (0.5, 0.5,
// 0), with the alpha set back to 1.
inline Color Shaded(Color color)
{
    return (color * 0.5f).WithAlpha(1);
}

/// A book with pages of 60 by 80 pixels in the middle of the screen. Page i has the colour kPageColors[i].
struct BookTest : UITest {
    BookTest() : UITest({160, 160})
    {
        RegisterBookTypes(registry);
        WriteResource("Face.json", R"({"components": [
            {"type": "UIRect", "pivot": [0, 0], "sizeDelta": [60, 80], "anchoredPosition": [0, -40]},
            {"type": "Image"}, {"type": "RectMask"}, {"type": "CanvasGroup", "alpha": 0}]})");
        config->bookName = "Tale";
        SpawnBook();
    }

    /// In place of the one that there is, as after a restart.
    void SpawnBook()
    {
        if (book)
            DestroyImmediate(book->GetSceneObject());
        SceneObject& object = LoadObjectText(R"({"name": "Book", "components": [{"type": "UIRect"}], "children": [
            {"name": "PageRoot", "components": [{"type": "UIRect", "sizeDelta": [120, 80]}],
             "children": [{"name": "Cover", "template": "Face.json"}, {"name": "Inside", "template": "Face.json"}]},
            {"name": "LeftPage", "template": "Face.json",
             "components": [{"type": "UIRect", "anchoredPosition": [-60, -40]}]},
            {"name": "RightPage", "template": "Face.json"}, {"name": "DefaultRightPage", "template": "Face.json"},
            {"name": "PageStart"}, {"name": "PageEnd", "template": "Face.json"},
            {"name": "Mask", "active": false,
             "components": [{"type": "Image"}, {"type": "ImageMask", "showMaskGraphic": false}]}]})");
        SpawnShadow("ShadowR", Side::Right, object);
        SpawnShadow("ShadowPageL", Side::Right, object);
        SpawnShadow("ShadowL", Side::Left, object);
        SpawnShadow("ShadowPageR", Side::Left, object);
        object.GetTransform().SetParent(canvas->GetTransform(), false);
        book = object.AddComponent<NewBook::NewBookPro>();
        book->papers[0]->Front = Child("PageRoot/Cover");
        book->papers[0]->Back = Child("PageRoot/Inside");
        book->config = config;
        Step();
    }

    /// Each page is the case ids of its parts, which are named "Part0" and so on.
    void AddChapter(int chapter, const std::vector<std::vector<int>>& pages)
    {
        // This is a handle to the list in the config, not a separate copy: the Add at the end of
        // the loop puts the page into the config. Until that Add, the count is the index of the
        // new page.
        const List<Ref<SceneObject>> templates = config->pageGoDic.GetOrAdd(chapter);
        for (const std::vector<int>& caseIds : pages) {
            SceneObject& face = CopyDormant(Child("RightPage"));
            face.SetName(fmt::format("Page{}.{}", chapter, templates.Count()));
            face.GetComponent<Image>()->SetColor(kPageColors[templates.Count()]);
            auto& page = face.AddComponent<NewBook::PageConfig>();
            page.OnValidate();
            for (const int caseId : caseIds) {
                const auto part = New<NewBook::PageConfig::PartConfig>();
                part->go = SceneObject::Create(fmt::format("Part{}", page.parts.Count()), face.GetTransform());
                part->go->AddComponent<Image>().GetUIRect().SetSize({40, 40});
                part->puzzleCaseId = caseId;
                page.parts.Add(part);
            }
            templates.Add(face);
        }
    }

    // The result of Find is dereferenced at once, so the path must exist in the current book.
    SceneObject& Child(std::string_view path) { return book->GetTransform().Find(path)->GetSceneObject(); }

    static Vector2 OnScreen(Vector2 inBook) { return inBook + 80.0f; }
    Color ColorAt(int x, int y) { return Pixel(x + 80, y + 80); }

    Ref<NewBook::BookConfig> config = New<NewBook::BookConfig>();
    Ref<NewBook::NewBookPro> book;

private:
    void SpawnShadow(std::string name, Side side, SceneObject& parent)
    {
        Image& shadow = Spawn<Image>(std::move(name), parent.GetTransform());
        shadow.SetSprite(ShadowSprite(side));
        shadow.GetUIRect().SetAnchorMin({side == Side::Left ? 0 : 1, 0});
        shadow.GetUIRect().SetFixedSize({1, 1});
        shadow.GetSceneObject().SetActive(false);
    }
};

} // namespace test
