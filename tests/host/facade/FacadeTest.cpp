/*
 * Exercises the functions that the host offers to Lua: Host.Util, variables with their encoded
 * values, and LuaBehaviour. Most tests build a small scene in C++ or JSON, then run Lua that calls
 * the function and asserts on the result, so a failed assertion in the script fails the test.
 * Globals set in one Run are still there in the next, which lets a test drive pointers or frames
 * in between and then look at what the callbacks stored. The LuaBehaviour test instead packs a
 * game and plays it as a program of its own, judging it by its exit and its printed lines.
 */
#include "engine/scene/Application.h"
#include "host/DataConverter.h"
#include "host/Types.h"
#include "host/Variable.h"
#include "input_ui/Types.h"
#include "puzzle/elements/Types.h"
#include "services/Services.h"
#include "services/outside/AndroidBridge.h"
#include "support/programs/Programs.h"
#include "support/ui_script/UIScriptTest.h"

#include <nlohmann/json.hpp>

namespace test {
namespace {

using namespace host;

struct FacadeTest : UIScriptTest {
    FacadeTest() : UIScriptTest({RegisterInputUITypes, RegisterElementsTypes, RegisterHostTypes})
    {
        // Kept as a global, since a local would be gone by the next Run.
        Run("Util = Host.Util");
    }

    // Needed before Util.GetInstance(); functions called directly on Util work without it. The
    // path "." points the animator reference at the object itself.
    void SpawnUtil()
    {
        LoadObjectText(R"({"components": [{"type": "Animator"}, {"type": "AnimationEvent"},
                                          {"type": "Util", "m_TransitionAnimator": "."}]})");
    }

    void ShowCanvasThroughCamera()
    {
        canvas->SetWorldCamera(camera);
        canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    }
};

// Binds the variables of an inactive object to a Lua table, then activates the object and follows
// it through OnStart and OnDestroy. The script quits the game from OnDestroy, so both printed
// lines also prove that the callbacks ran in that order.
TEST(LuaBehaviour, HandsAScenesValuesToATableAndCallsIt)
{
    const TestGame game;
    // The variables hold the odd cases: a name with spaces around it, a blank name, a component
    // that is not set, values without data, and the same name twice.
    game.Write("Scenes/Main.json", R"({"objects": [
      {"name": "Logo"}, {"name": "Fade", "components": [{"type": "Animator"}, {"type": "AnimationEvent"}]},
      {"name": "Launch", "components": [{"type": "GameLaunch", "teamLogo": "/Logo", "transitionRoot": "/Fade"},
                                        {"type": "Util", "m_TransitionAnimator": "/Fade"}, {"type": "FirebaseManager"}]},
      {"name": "View", "active": false, "components": [{"type": "UISortingLayer", "mBaseOrder": 100, "mOrder": 5, "mAutoRefreshSorting": false},
        {"type": "LuaBehaviour", "sortingOrder": 3, "variables": [
          {"name": " btnOk ", "variableType": "SceneObject", "objectValue": "Ok"},
          {"name": "layer", "variableType": "Component", "objectValue": {"type": "UISortingLayer", "path": "Ok"}},
          {"name": "unset", "variableType": "Component"},
          {"name": "  ", "variableType": "Integer"},
          {"name": "lives", "variableType": "Integer"},
          {"name": "lives", "variableType": "Integer", "dataValue": "AQAAAA=="},
          {"name": "off", "variableType": "Boolean", "dataValue": "AA=="},
          {"name": "title", "variableType": "String"},
          {"name": "tint", "variableType": "Color", "dataValue": "AACAPwAAAAAAAAAAAACAPw=="}]}],
       "children": [{"name": "Ok", "active": false, "components": [{"type": "UISortingLayer"}]}]},
      {"name": "Index", "components": [{"type": "RuleUIActionElement", "lstPageNode": ["/View"]}]}]})");
    // SceneObject variables land in nodes and the others in comps, under trimmed names. Existing
    // entries survive: nodes.own stays, and lives keeps 7 through a second Bind. Of the two
    // entries named lives, the later one fills comps with 1, while variables:Get returns the
    // first, which has no data and reads as 0. The script reaches the inactive View through the
    // reference that Index holds.
    game.Write("Assets/HotUpdate/LuaHotfix/LuaScripts/HotUpdateMain.lua.txt", R"(
        local object = Engine.SceneObject.Find("Index"):GetComponent(Host.RuleUIActionElement).lstPageNode[0]
        local behaviour, view = object:GetComponent(Host.LuaBehaviour), {nodes = {own = true}}
        function view.OnStart()
            print("view started over", view.comps.layer.BaseOrder)
            Engine.Destroy(object)
        end
        function view.OnDestroy(self)
            print("view destroyed", self == view)
            Engine.Application.Quit(0)
        end
        behaviour:Bind(view)
        local comps = view.comps
        assert(view.nodes.own and view.nodes.btnOk.name == "Ok" and comps.unset == nil and comps[""] == nil)
        assert(comps.lives == 1 and comps.off == false and comps.title == "" and comps.tint == Engine.Color(1, 0, 0, 1))
        comps.lives = 7
        behaviour:Bind(view)
        assert(comps.lives == 7 and behaviour:GetLuaTable() == view and behaviour.SortingOrder == 3)
        assert(behaviour.variables:Get("lives") == 0 and behaviour.variables:Get("btnOk") == nil)
        Host.LuaBehaviour.RefreshOrder(view.nodes.btnOk)
        object:SetActive(true))");
    ASSERT_THAT(game.Pack(), Succeeded());
    // The frame count ends the run if the script does not quit by itself.
    const ProgramResult result = game.Play({"--frames", "200", "--screen", "16x16"});
    EXPECT_THAT(result, Succeeded());
    // The child's layer starts at 105, the parent's base order 100 plus its order 5. The second
    // line ends in true because OnDestroy gets the bound table as self.
    EXPECT_THAT(result.GetLines("view "), ElementsAre(EndsWith("105"), EndsWith("true")));
}

// Each row gives a type, a value, its encoded text, the default and a value of the wrong type.
// Text that cannot be decoded reads as the default instead of raising. A refused SetValue raises
// and leaves the stored value as it was. Numbers are not converted: an Integer refuses 1.0 and a
// Float refuses 1. An empty Component variable reports the general type, a filled one the type of
// what it holds. Bind on a bare table raises an error about GameLaunch, while a table with nodes
// and comps gets as far as the unsupported variable.
TEST_F(FacadeTest, AVariableKeepsExactlyItsOwnType)
{
    Run(R"(local Type, object = Host.VariableType, Engine.SceneObject("Object")
           local function variable(type, text)
               local made = Host.Variable()
               made.variableType, made.dataValue = type, text or ""
               return made
           end
           for _, case in ipairs {
               {Type.Boolean, true, "AQ==", false, 1}, {Type.Integer, -2, "/v///w==", 0, 1.0},
               {Type.Float, 1.0, "AACAPw==", 0, 1}, {Type.String, "é", "w6k=", "", 5},
               {Type.Color, Color(1, 0, 0, 1), "AACAPwAAAAAAAAAAAACAPw==", Color(1, 1, 1, 1), V3(1, 0, 0)},
               {Type.Vector2, V2(0, 1), "AAAAAAAAgD8=", V2(0, 0), V3(0, 1, 0)},
           } do
               local type, value, text, default, wrong = table.unpack(case)
               local kept = variable(type, "not Base64!")
               assert(kept:GetValue() == default, text)
               kept:SetValue(value)
               raises("invalid cast", kept.SetValue, kept, wrong)
               assert(kept.dataValue == text and kept:GetValue() == value and kept.ValueType, text)
           end
           assert(variable(Type.Boolean, "AgA="):GetValue() == true and variable(Type.Integer, "AQ=="):GetValue() == 0)

           local part, count, odd = variable(Type.Component), variable(Type.Integer), variable(-1)
           raises("invalid cast", part.SetValue, part, object)
           raises("invalid cast", count.SetValue, count, nil)
           raises("not supported", odd.GetValue, odd)
           assert(part.ValueType == Engine.Component)
           part:SetValue(object.transform)
           assert(part.ValueType == Engine.Transform)

           local behaviour = object:AddComponent(Host.LuaBehaviour)
           behaviour.variables = {part, odd}
           assert(behaviour.variables[1] == odd and #behaviour.variables.Variables == 2)
           raises("GameLaunch", behaviour.Bind, behaviour, {})
           raises("not supported", behaviour.Bind, behaviour, {nodes = {}, comps = {}}))");
    EXPECT_EQ(DataConverter::Decode<Rect>(DataConverter::Encode(Rect{1, 2, 3, 4})), (Rect{1, 2, 3, 4}));

    Variable typed;
    typed.variableType = VariableType::Float;
    typed.SetValue(1.5f);
    // The C++ side is as strict as Lua: an int is not turned into a float, and 1.5 stays in place.
    EXPECT_THAT([&] { typed.SetValue(2); }, Raises("invalid cast"));
    EXPECT_EQ(typed.GetValue<float>(), 1.5f);
    EXPECT_THROW(typed.GetValue<Color>(), Fault);
}

TEST_F(FacadeTest, EachGestureHasOneRecognizerAndOneCallback)
{
    // The second pan callback replaces the first, so no x may turn up later. The tap callback
    // unregisters itself while it is being called. Clearing seen comes last, so the record starts
    // empty.
    Run(R"(function note(letter) return function(gesture) seen = seen .. letter .. gesture.state end end
           Util.RegistPanGesture(note("x"))
           pan = Util.GetPanGestureRecognizer()
           Util.RegistPanGesture(note("p"))
           Util.RegistTapGesture(function(tap) note("t")(tap); Util.UnRegistTapGesture() end)
           Util.RegistLongPressGesture(note("l"))
           Util.RegistScaleGesture(note("s"))
           seen = "")");
    // Returns the record and clears it, so that each check sees only the gestures since the last
    // one.
    const auto take = [&] { return Run("local taken = seen; seen = ''; return taken").AsString(); };
    Pointer finger = Pointer::Finger();
    finger.Tap({50, 50});
    // The second tap finds no callback any more, which is why only one t is recorded.
    finger.Tap({50, 50});
    EXPECT_EQ(take(), "t8");
    finger.Drag({50, 50}, {53, 50}, 1);
    EXPECT_EQ(take(), "p2p4p8");

    // Replacing the callback kept the same recognizer, and unregistering twice does no harm.
    Run("assert(Util.GetPanGestureRecognizer() == pan); Util.UnRegistPanGesture(); Util.UnRegistPanGesture()");
    finger.Press({50, 50});
    // Holding for 0.9 seconds is too short and 1.1 seconds is enough, so the long press starts
    // somewhere between the two.
    StepSeconds(0.9);
    EXPECT_EQ(take(), "");
    StepSeconds(0.2);
    finger.Release();
    EXPECT_THAT(take(), AllOf(StartsWith("l2"), EndsWith("l8")));

    finger.Press({10, 50});
    // With the first finger held still, the two steps of the second give two scale callbacks.
    Pointer::Finger(1).Drag({30, 50}, {90, 50}, 2);
    EXPECT_EQ(take(), "s4s4");
    // Registering nil is accepted, and the recognizer from before the unregistering is not brought
    // back.
    Run("Util.RegistPanGesture(nil); assert(Util.GetPanGestureRecognizer() ~= pan)");
}

// Near stands in front of Far on the same ray, so finding Far shows that the layer mask skips
// Near. An unknown layer finds nothing, whereas a missing camera raises.
TEST_F(FacadeTest, RaysMeetOneLayerAndTheUI)
{
    LoadSceneText(
        R"({"objects": [{"name": "Far", "layer": "GameStage", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [10, 10, 1]}]},
                                  {"name": "Near", "layer": "UI", "components": [{"type": "BoxCollider", "size": [2, 2, 1]}]}]})");
    SpawnImage("Left", {0, 0, 50, 100});
    Run(R"(local camera = Engine.Camera.main
           assert(Util.NameToMask("UI") == 32 and Util.LayerToName(Util.NameToLayer("GameStage")) == "GameStage")
           assert(Util.RaycastSceneObject(camera, V2(50, 50), "GameStage").name == "Far")
           assert(Util.RaycastSceneObject(camera, V2(50, 50), "Nowhere") == nil)
           raises("Camera", Util.RaycastSceneObject, nil, V2(50, 50), "UI"))");
    // The image spans x from 0 to 50 and Near, at ten pixels a unit, from 40 to 60. At 45 the
    // pointer is over both and the answer is true; at 55 it is over Near alone and at 10 over the
    // image alone, and both give false.
    for (const auto& [x, overUI] : {std::pair{45, true}, {55, false}, {10, false}}) {
        Pointer::Mouse().Move({x, 50});
        // fmt prints a bool as true or false, which Lua reads as its own literals.
        EXPECT_TRUE(Holds(fmt::format("Util.IsRayCastUI() == {}", overUI))) << x;
    }
}

// Ten pixels make one unit, so x = 60 lies one unit right of the centre at 50. The sprite's own
// depth of 3 is kept, and a second camera at x = 100 shifts the result to 101. On the canvas the
// centre is the origin: (60, 30) becomes (10, -20). The sprite covers 25 to 75, and a point
// exactly on its border is outside. The canvas is looked up by its name on the call, so renaming
// it makes the function raise.
TEST_F(FacadeTest, PointsAreConvertedAndTested)
{
    ShowCanvasThroughCamera();
    SpawnRect("Panel", {20, 20, 40, 40});
    SpawnSprite(kWhite, {0, 0, 3}, {5, 5}).SetName("Sprite");
    Run(R"(local sprite, panel = get("Sprite", Engine.SpriteRenderer), get("Panel", Engine.UIRect)
           local other = Engine.SceneObject("Other"):AddComponent(Engine.Camera)
           other.transform.position = V3(100, 0, -1)
           assert(near(Util.ScreenPosToWorldPosForSpriteRenderer(sprite, 60, 50), V3(1, 0, 3)))
           assert(near(Util.ScreenPosToWorldPosForSpriteRenderer(sprite, 60, 50, other), V3(101, 0, 3)))
           assert(near(Util.ScreenPosToWorldPosForUI(V2(60, 50)), V3(1, 0, 90)))
           assert(near(Util.WorldPositionToCanvasPosition(V3(60, 30, 7), get("Canvas", Engine.Canvas)), V2(10, -20)))
           assert(Util.SpriteRendererContainsScreenPos(sprite, V2(26, 74)))
           assert(not Util.SpriteRendererContainsScreenPos(sprite, V2(25, 50)))
           assert(Util.UIContainScreenPos(panel, V2(21, 59)) and not Util.UIContainScreenPos(panel, V2(21, 61)))
           local onScreen = Util.GetScreenRectForUIRect(panel)
           assert(near(onScreen.x, 20) and near(onScreen.height, 40))
           assert(not Util.IsUIRectFullyContains(panel, panel))
           get("Canvas", Engine.Canvas).name = "Gone"
           raises("SceneObject", Util.ScreenPosToWorldPosForUI, V2(0, 0)))");

    // The panel spans 20 to 60 both ways. A piece inside gives 0, one past the upper y limit 1,
    // past the lower 2, past a limit in x on either side 3, and past both x and y 4. The last
    // piece spans 70 to 79, so it is outside without overlapping.
    const std::tuple<Rect, int, bool> cases[] = {{{30, 30, 9, 9}, 0, true}, {{30, 55, 9, 9}, 1, true},
                                                 {{30, 15, 9, 9}, 2, true}, {{15, 30, 9, 9}, 3, true},
                                                 {{55, 55, 9, 9}, 4, true}, {{70, 30, 9, 9}, 3, false}};
    for (const auto& [area, side, overlaps] : cases) {
        UIRect& piece = SpawnRect("Piece", area);
        Run("a, b = get('Panel', Engine.UIRect), get('Piece', Engine.UIRect)");
        EXPECT_EQ(Number("Util.GetUIRectOutSideType(a, b)"), side);
        // Being fully contained has to agree with side 0 in each case.
        EXPECT_TRUE(Holds(fmt::format("Util.IsUIRectFullyContains(a, b) == {} and Util.UIRectOverlap(a, b) == {}",
                                      side == 0, overlaps)));
        // The next round looks up Piece by name again, so the old one has to be gone at once.
        piece.GetSceneObject().DestroyNow();
    }
}

// Paths start below the PuzzleRoot or the environment canvas, and from the top object if there is
// neither. Angles run from the first point to the second in degrees and ignore z: from (1, 1) to
// (1, 5) is 90. The middle point of a shot is the midpoint itself at 90 degrees and one unit above
// it at 45, for ends two units apart. A shot without length returns its own point.
TEST_F(FacadeTest, PathsAnglesAndShots)
{
    // The delimiter j is needed because the text contains a closing bracket followed by a quote,
    // which would end a plain raw string.
    LoadObjectText(R"j({"name": "Top", "children": [{"name": "Loose"},
        {"name": "Root", "components": [{"type": "PuzzleRoot"}], "children": [{"name": "A", "children": [{"name": "B"}]}]},
        {"name": "Canvas (Environment)", "children": [{"name": "C"}]}]})j");
    Run(R"(for name, path in pairs {B = "A/B", Root = "", C = "C", Loose = "Top/Loose"} do
               assert(Util.GetPuzzleElementPath(get(name, Engine.Transform)) == path, name)
           end
           assert(near(Util.GetAngleByPos(-1, 0), 180) and near(Util.GetAngleByPos(1, 1, V3(1, 5, 9)), 90))
           assert(near(Util.GetAngleByPos(V3(1, 1, 0), V3(2, 0, 0)), -45))
           assert(near(Util.GetShootPath(0, 0, 2, 0, 90), V3(1, 0, 0)) and near(Util.GetShootPath(3, 3, 3, 3, 9), V3(3, 3, 0)))
           local shot = Util.CreateShootPath(1, 0, 3, 0, 45)
           assert(near(shot[0], V3(1, 0, 0)) and near(shot[1], V3(2, 1, 0)) and near(shot[2], V3(3, 0, 0))))");
}

TEST_F(FacadeTest, SettersReachTheirComponentOrSayThatItIsMissing)
{
    // Two outlines, so that the check on index 1 shows that the colour goes beyond the first.
    LoadUI(R"({"name": "Icon", "components": [{"type": "Image"}, {"type": "Outline"}, {"type": "Outline"},
                                              {"type": "UIShine"}, {"type": "ImageAdapter", "limitPixel": 8}]})");
    // Colours are given from 0 to 255, so 51 becomes 0.2. The adapter doubles a 4 by 2 sprite
    // until its longer side is 8. Icon stands at x = 10 with scale 2, so a local offset of 1 puts
    // its child at 12. On an object without the component, the outline and shine setters do
    // nothing, the colour setters for image and text log an error, and SetText raises. Each call
    // creates a new material.
    Run(R"(local icon, bare = Engine.SceneObject.Find("Icon"), Engine.SceneObject("Bare")
           local image = icon:GetComponent(Engine.Image)
           Util.SetImageColor(icon, 255, 51, 0, 255)
           Util.SetOutlineColor(icon, 0, 0, 255, 255)
           Util.SetUIShinyEnabled(icon, false)
           Util.SetImageAdapterSprite(icon, Engine.Sprite.Create(Engine.Texture2D(4, 2)))
           assert(image.color == Color(1, 0.2, 0, 1) and icon:GetComponents(Engine.Outline)[1].effectColor.b == 1)
           assert(not icon:GetComponent(Engine.UIShine).enabled and icon:GetComponent(Engine.UIRect).sizeDelta == V2(8, 4))

           Util.SetLocalScale(icon, 2)
           Util.SetPosition(icon, 10, 0, 0)
           Util.SetParent(bare, icon, false)
           Util.SetLocalPositionOffset(bare, 1, 0, 0)
           Util.SetPositionOffset(bare, 0, 1, 0)
           assert(near(bare.transform.position, V3(12, 1, 0)))

           Util.SetOutlineColor(bare, 0, 0, 0, 0)
           Util.SetUIShinyEnabled(bare, true)
           Util.SetImageColor(bare, 0, 0, 0, 0)
           Util.SetTextColor(bare, 0, 0, 0, 0)
           raises("UIText", Util.SetText, bare, "text")
           raises("SceneObject", Util.SetPosition, nil, 0, 0, 0)
           assert(Util.CreateMaterialByName("UI/Fade") ~= Util.CreateMaterialByName("UI/Fade"))
           assert(Util.CreateMaterialByName("None") == nil))");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("setImageColor sceneObjectBare did not has img component",
                                              HasSubstr("Bare"), "Shader not found"));
}

// The list has 1000 entries though only three particles live; the rest have size 0. The colour is
// clamped and rounded for a particle, 2 to 255 and 0.5 to 128, but the system's start colour keeps
// 0.5. Writing an empty entry over a live one leaves two particles after SetParticles.
TEST_F(FacadeTest, ParticlesAreReadWithTheirEmptyPlacesAndRecoloured)
{
    Run(R"(local system = Engine.SceneObject("Sparks"):AddComponent(Engine.ParticleSystem)
           system:Emit(3)
           Util.SetAllParticlesColor(system, Color(2, 0.5, 0, 1))
           local all = Util.GetAllParticles(system)
           assert(#all == 1000 and all[2].startColor.r == 255 and all[2].startColor.g == 128 and all[3].startSize == 0)
           all[0] = all[3]
           Util.SetParticles(system, all)
           assert(system.particleCount == 2 and system.startColor.g == 0.5))");
}

TEST_F(FacadeTest, AScreenshotShowsThatPartOfTheSameFrame)
{
    OpenWindow();
    SpawnUtil();
    Step();
    // Created after the step, so the mark can only be in the picture if the shot shows the frame
    // that is drawn next.
    SpawnImage("Mark", {30, 40, 5, 5}, kRed);
    // The texture arrives only with the next frame, hence the assertion that shot is still unset.
    // The second area reaches past the screen and has no callback, and must not disturb the first.
    Run(R"(Util.GetInstance():CaptureScreenshot(30, 40, 20, 10, function(texture) shot = texture end)
           Util.GetInstance():CaptureScreenshot(90, -5, 20, 10)
           assert(not shot))");
    Step();
    // Pixels count from the corner of the captured area: the 5 by 5 mark fills 0 to 4, so (4, 4)
    // is red and (5, 5) is background.
    Run(R"(assert(shot.width == 20 and shot.height == 10 and shot.format == Engine.TextureFormat.RGB8)
           assert(shot:GetPixel(4, 4) == Color(1, 0, 0, 1) and shot:GetPixel(5, 5) == Color(0, 0, 0, 1)))");
}

TEST_F(FacadeTest, TheDeviceIsAskedForItsIdentifierAndTheStorePage)
{
    // Stands in for the Android side. The answer has to be set before the identifier is asked for,
    // since calling an empty std::function throws; opened keeps the last address.
    struct Device : AndroidBridge {
        void AttachThread() override {}
        void DetachThread() override {}
        std::optional<AdvertisingIdInfo> GetAdvertisingIdInfo() override { return answer(); }
        std::string GetDeviceIdentifier() override { return {}; }
        void OpenUrl(const std::string& url) override { opened = url; }

        std::function<std::optional<AdvertisingIdInfo>()> answer;
        std::string opened;
    };
    using Answer = std::optional<AndroidBridge::AdvertisingIdInfo>;
    const auto device = std::make_shared<Device>();
    world.Get<Services>().android = device;
    SpawnUtil();
    // Takes a plain function pointer, to which lambdas without captures convert.
    const auto ask = [&](Answer (*answer)()) {
        device->answer = answer;
        return Run("return Util.GetInstance():GetGaid()").AsString();
    };
    EXPECT_EQ(ask([] { return Answer({"abc", true}); }), "abc");
    EXPECT_EQ(ask([] { return Answer(); }), "");
    // The return type is written out because a lambda that only throws would be deduced to return
    // void and would not convert.
    EXPECT_EQ(ask([]() -> Answer { throw AndroidJavaException("no service"); }), "");
    EXPECT_EQ(ask([]() -> Answer { throw Fault("no bridge"); }), "");
    // Both kinds of exception end as an empty identifier and differ in the logged prefix. A device
    // that simply has no identifier logs nothing.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("AndroidJavaException: no service", "Exception: no bridge"));

    // A missing host and an empty one are treated alike: nothing is opened and the log names the
    // setting.
    for (const char* unset : {R"({})", R"({"review": {"storeHost": ""}})"}) {
        world.Get<Application>().SetGameSettings({{"services", ParseJson(unset)}});
        Run("Util.GotoReview()");
        EXPECT_EQ(device->opened, "");
        EXPECT_THAT(log.TakeErrors(), ElementsAre("game.json: services/review/storeHost is not set, so the store page "
                                                  "cannot be opened"));
    }
    world.Get<Application>().SetGameSettings({{"services", {{"review", {{"storeHost", "store.test"}}}}}});
    Run("Util.GotoReview()");
    EXPECT_EQ(device->opened,
              "https://store.test/store/apps/details?id=" + world.Get<Application>().GetInfo().identifier);
}

} // namespace
} // namespace test
