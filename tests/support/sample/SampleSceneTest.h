#pragma once

#include "support/input/Player.h"
#include "support/render/RenderTest.h"

namespace engine {
class LuaEnvironment;
}

namespace test {

/// Plays a scene of the sample game straight from game/, with every type registered. Call OpenWindow to see pixels.
class SampleSceneTest : public CameraTest {
protected:
    explicit SampleSceneTest(engine::Vector2Int screenSize = {1600, 1000});

    /// Leaves out the start-up, runs the scene's own script in its place if there is one, and steps one frame.
    void Open(const std::string& scene);
    engine::Value RunScript(std::string_view text);

    /// Raises when no active object has that name.
    static engine::SceneObject& Find(std::string_view name);
    template<class T>
    static T& Find(std::string_view name)
    {
        return *Find(name).GetComponent<T>();
    }
    static engine::Vector2 Where(std::string_view name) { return Find(name).GetTransform().GetPosition(); }
    /// Whether the stage shows its banner.
    static bool IsSolved();

    // These take points of the world.
    engine::Vector2 ToScreen(engine::Vector2 point) const;
    /// Lasts until a button would take another.
    void Tap(engine::Vector2 at);
    void Drag(engine::Vector2 from, engine::Vector2 to);

    Pointer pointer = Pointer::Mouse();

private:
    engine::Ref<engine::LuaEnvironment> m_Scripts;
};

} // namespace test
