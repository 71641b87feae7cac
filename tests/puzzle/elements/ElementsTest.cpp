/*
 * Loads small trees of elements from JSON text and tests them with finger taps and Lua scripts.
 * The fixture registers the element types, which lets the JSON and the scripts name them. Globals
 * that a script sets, such as clicks and notch, are used again by later scripts in the same test.
 */
#include "puzzle/elements/Types.h"
#include "support/ui_script/UIScriptTest.h"

namespace test {
namespace {

struct ElementsTest : UIScriptTest {
    ElementsTest() : UIScriptTest({host::RegisterElementsTypes}) {}
};

TEST_F(ElementsTest, SomeElementsLetTapsThroughTheirImage)
{
    LoadUI(R"({"name": "Under", "components": [{"type": "Image"}, {"type": "ButtonElement"}]})");
    LoadUI(R"({"name": "Bare", "components": [{"type": "PuzzleRoot"}]})");
    Run("clicks = 0; get('Under', Engine.Button).onClick:AddListener(function() clicks = clicks + 1 end)");
    // The number is how many taps reach the button below: 1 if the element lets them through its
    // image, 0 if it keeps them.
    const std::pair<const char*, int> cases[] = {{"PuzzleUIRoot", 1},       {"VisibleActionElement", 1},
                                                 {"LongClickElement", 1},   {"ClickElement", 0},
                                                 {"AudioActionElement", 0}, {"MiniGameElement", 0}};
    for (const auto& [element, clicks] : cases) {
        auto& cover = LoadUI(fmt::format(R"({{"components": [{{"type": "Image"}}, {{"type": "{}"}}]}})", element));
        Run("clicks = 0");
        Pointer::Finger().Tap({50, 50});
        EXPECT_EQ(Number("clicks"), clicks) << element;
        // The button stays for the next case, so the old cover has to go at once or it could still
        // catch the tap.
        cover.DestroyNow();
    }
}

TEST_F(ElementsTest, ScriptsReadTheScenesValuesAndKeepOneClickCallback)
{
    LoadUI(R"({"name": "Key", "components": [
        {"type": "UIRect"}, {"type": "ClickElement", "itemNames": ["oil"], "isEnabled": false}, {"type": "DraggingItem"}],
        "children": [{"name": "Tag", "components": [{"type": "UIRect"}, {"type": "DraggingItem", "itemBounding": ".."}]}]})");
    // OnClicked must cope with having no callback yet. The second RegistClicked replaces the
    // first, hence "b" and not "ab". An unset itemBounding falls back to the item's own uiRect.
    Run(R"(local click, calls = get("Key", Host.TriggerBaseElement), ""
           assert(click.itemNames[0] == "oil" and click.AutoHide and not click.isEnabled)
           click:OnClicked(nil)
           click:RegistClicked(function() calls = calls .. "a" end)
           click:RegistClicked(function() calls = calls .. "b" end)
           click:OnClicked(click.transform)
           assert(calls == "b")
           local key, tag = get("Key", Host.DraggingItem), get("Tag", Host.DraggingItem)
           assert(key.itemBounding == key.uiRect and tag.itemBounding == key.uiRect and tag.uiRect ~= key.uiRect))");
}

TEST_F(ElementsTest, APolygonHoldsItsCornersAndSlantedEdgesWhereverItsOffsetIs)
{
    LoadObjectText(R"({"name": "Notch", "position": [10, 0, 0], "scale": [2, 2], "components": [
        {"type": "PolygonCollider2D", "offset": [50, 50], "points": [[0, 0], [4, 0], [4, 4], [2, 2], [0, 4]]},
        {"type": "PolygonClickSenderElement", "polygonCollider2D": "."}]})");
    Run("notch = get('Notch', Host.PolygonClickSenderElement)");
    // Position and scale count, the offset does not: (11, 4) is (0.5, 2) in the points' own space,
    // and (14, 6) is (2, 3), inside the notch. (16, 6) becomes (3, 3), on a slanted edge, which
    // counts as inside, whereas (12, 0) on the flat bottom edge does not.
    const std::pair<const char*, bool> cases[] = {{"11, 1", true}, {"11, 4", true},  {"14, 6", false}, {"16, 6", true},
                                                  {"10, 0", true}, {"12, 0", false}, {"9, 4", false}};
    for (const auto& [point, inside] : cases)
        EXPECT_TRUE(Holds(fmt::format("notch:IsPointInPolygon({}) == {}", point, inside)));
    // An empty outline holds no point but still counts as a collider; a missing collider raises an
    // error.
    Run(R"(notch.polygonCollider2D.points = {}
           assert(notch:HasCollider() and not notch:IsPointInPolygon(11, 1))
           notch.polygonCollider2D = nil
           raises("PolygonCollider2D", notch.IsPointInPolygon, notch, 0, 0))");
}

} // namespace
} // namespace test
