#pragma once

#include "engine/physics/Collider2D.h"
#include "input_ui/InputDetect.h"
#include "input_ui/SpriteButton.h"
#include "input_ui/SpriteDragger.h"
#include "support/ui/UITest.h"

namespace test {

/// A UITest with the types of physics and input_ui, and an InputDetect that deals presses on every layer.
/// Link test_sprites.
class SpriteTest : public UITest {
protected:
    explicit SpriteTest(engine::Vector2Int screenSize = {100, 100});

    host::InputDetect& SpawnDispatcher();

    /// A sprite 1 unit square, with a box collider and a T.
    template<class T>
    T& SpawnWidget(std::string name, engine::Vector2 position = {}, int sortingOrder = 0)
    {
        engine::SpriteRenderer& renderer = SpawnSprite(kWhite, {position, 0}, {1, 1}, sortingOrder);
        renderer.SetName(std::move(name));
        AddBeside<engine::BoxCollider2D>(renderer);
        return AddBeside<T>(renderer);
    }

    engine::Vector2 ToScreen(engine::Vector2 world) const { return camera->WorldToScreenPoint({world, 0}); }

    // What `pointer` does, at points of the world.
    void Press(engine::Vector2 at) { pointer.Press(ToScreen(at)); }
    void Move(engine::Vector2 to) { pointer.Move(ToScreen(to)); }
    void Release() { pointer.Release(); }
    void Tap(engine::Vector2 at) { pointer.Tap(ToScreen(at)); }
    void Drag(engine::Vector2 from, engine::Vector2 to) { pointer.Drag(ToScreen(from), ToScreen(to)); }

    Pointer pointer = Pointer::Mouse();
    engine::Ref<host::InputDetect> dispatcher;
};

} // namespace test
