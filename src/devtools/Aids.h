#pragma once

#include "support/Host.h"

namespace engine {
class Sprite;
}

namespace host {

/// What an editor's menu would offer.
struct CustomHierarchyMenu {
    static void CreateSpriteButton();

    friend void Describe(Type<CustomHierarchyMenu>&);
};

/// Logs the sprite's size in the world and in pixels.
class DebugSpriteSize : public Component {
public:
    void OnEnable() override;

    Ref<Sprite> m_sprite;

private:
    friend void Describe(Type<DebugSpriteSize>&);
};

/// Logs the UI elements that are waiting to be rebuilt. It misses what is changed later in the frame than its own turn.
class CanvasRebuildCheck : public Component {
public:
    void OnFrame() override;

private:
    friend void Describe(Type<CanvasRebuildCheck>&);
};

/// Gives its order to the object's renderer, or else to its canvas.
class SortingOP : public Component {
public:
    void OnCreate() override;

    int sortingOrder = 0;

private:
    friend void Describe(Type<SortingOP>&);
};

// Scenes hold these three for an editor. They do nothing in the game.

class CursorSimulator : public Component {
    friend void Describe(Type<CursorSimulator>&);
};

class ShowCollider : public Component {
public:
    Color drawColor{1, 1, 1, 1};

private:
    friend void Describe(Type<ShowCollider>&);
};

class UpdateInspectorValue : public Component {
public:
    Ref<Component> script;
    std::string property;

private:
    friend void Describe(Type<UpdateInspectorValue>&);
};

} // namespace host
