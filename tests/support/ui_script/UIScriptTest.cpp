/*
 * Runs Lua snippets against a UI test world and turns their results into C++ values. The
 * constructor registers the engine's types and then the caller's, creates the Lua state and
 * defines the helpers that snippets use.
 */
#include "support/ui_script/UIScriptTest.h"

#include "engine/animation/Types.h"
#include "engine/assets/Types.h"
#include "engine/physics/Types.h"
#include "engine/script/Types.h"
#include "engine/sound/Types.h"
#include "kits/Types.h"

using namespace engine;

namespace test {

UIScriptTest::UIScriptTest(std::initializer_list<void (*)(Registry&)> hostTypes, Vector2Int screenSize)
    : UITest(screenSize)
{
    for (const auto add : {RegisterAssetsTypes, RegisterScriptTypes, RegisterPhysicsTypes, RegisterAnimationTypes,
                           RegisterSoundTypes, RegisterKitsTypes})
        add(registry);
    for (const auto add : hostTypes)
        add(registry);
    m_Lua = New<LuaEnvironment>();
    // In raises, the final true makes find take the part as plain text and not as a pattern, and
    // level 2 puts the error at the caller's line.
    Run(R"(V2, V3, Color = Engine.Vector2, Engine.Vector3, Engine.Color
           function get(name, class) return Engine.SceneObject.Find(name):GetComponent(class) end
           function near(a, b) return (type(a) == "number" and math.abs(a - b) or (a - b).magnitude) < 0.002 end
           function raises(part, ...)
               local ok, message = pcall(...)
               if ok or not message:find(part, 1, true) then error(part .. " expected: " .. tostring(message), 2) end
           end)");
}

testing::AssertionResult UIScriptTest::Holds(std::string_view condition)
{
    // The double not turns any Lua value into a boolean: nil gives false, but 0 gives true.
    return testing::AssertionResult(Run(fmt::format("return not not ({})", condition)).AsBool()) << condition;
}

double UIScriptTest::Number(std::string_view expression)
{
    return FromValue<double>(Run(fmt::format("return {}", expression)));
}

SceneObject& UIScriptTest::LoadUI(std::string_view json)
{
    // The object is woken here, before it moves into the canvas.
    SceneObject& object = LoadObjectText(json);
    object.GetTransform().SetParent(canvas->GetTransform(), false);
    return object;
}

} // namespace test
