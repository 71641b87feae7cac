#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "support/input/Player.h"
#include "support/render/RenderTest.h"

namespace test {

/// A world with the types of input and UI, an event system, and an overlay canvas named "Canvas" that takes pointers
/// and whose units are screen pixels. A test that looks at pixels calls OpenWindow.
class UITest : public CameraTest {
protected:
    explicit UITest(engine::Vector2Int screenSize = {100, 100});

    /// An overlay with a raycaster.
    engine::Canvas& SpawnCanvas(std::string name);

    /// `area` counts from the bottom-left corner of the parent, which is the canvas unless one is given.
    engine::UIRect& SpawnRect(std::string name, engine::Rect area,
                              const engine::Ref<engine::Component>& parent = nullptr);
    engine::Image& SpawnImage(std::string name, engine::Rect area, engine::Color color = kWhite,
                              const engine::Ref<engine::Component>& parent = nullptr);

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::EventSystem> events;
};

/// Adds a T beside that component.
template<class T>
T& AddBeside(const engine::Component& component)
{
    return component.GetSceneObject().AddComponent<T>();
}

} // namespace test
