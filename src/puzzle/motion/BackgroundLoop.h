#pragma once

#include "engine/render/Drawable.h"
#include "support/Host.h"

namespace engine {
class Material;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace host {

/// An endless background of two copies of a sprite. The scene gives it both copies or neither.
class BackgroundLoop final : public Component {
public:
    /// The side that the next copy comes in from: the picture moves the opposite way.
    enum class MoveDirection { Left, Right, Top, Down };

    void Create();
    SceneObject& CreateSprite();
    void SwapGo() { std::swap(go1, go2); }

    void OnStart() override;
    void OnFrame() override;

    MoveDirection moveDir = MoveDirection::Left;
    float moveSpeed = 0;
    /// Mirrors the second copy.
    bool isTextureReverseDir = false;
    Ref<Sprite> sp;
    Ref<SpriteRenderer> spr;
    /// The copy in front, and the one that follows it.
    Ref<SceneObject> go1;
    Ref<SceneObject> go2;
    MaskInteraction maskMode = MaskInteraction::None;
    int sortingOrder = 0;
    std::string sortingLayerName;
    bool run = false;
    std::string layerName;
    /// From one copy to the other, worked out at the start.
    float space = 0;
    float gap = 0;
    Ref<Material> mat;

private:
    friend void Describe(Type<BackgroundLoop>&);

    SceneObject& CreateCopy();
    /// The unit vector that the copies move along.
    Vector3 GetHeading() const;
};

} // namespace host
