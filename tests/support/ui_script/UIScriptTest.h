#pragma once

#include "engine/script/LuaEnvironment.h"
#include "support/scene_text/SceneText.h"
#include "support/ui/UITest.h"

namespace test {

/// A UITest with all of the engine's types and a Lua state. Besides V2, V3 and Color, scripts get
/// `get(objectName, type)`, `near(a, b)` for numbers and vectors, and `raises(part, function, ...)`.
class UIScriptTest : public UITest {
protected:
    explicit UIScriptTest(std::initializer_list<void (*)(engine::Registry&)> hostTypes,
                          engine::Vector2Int screenSize = {100, 100});

    engine::Value Run(std::string_view script) { return m_Lua->Run(script, "test"); }
    /// EXPECT_TRUE(Holds("clicks == 1"))
    testing::AssertionResult Holds(std::string_view condition);
    double Number(std::string_view expression);

    /// Loads one object, written as in a scene file, and moves it into the canvas.
    engine::SceneObject& LoadUI(std::string_view json);

private:
    engine::Ref<engine::LuaEnvironment> m_Lua;
};

} // namespace test
