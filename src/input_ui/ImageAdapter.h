#pragma once

#include "support/Host.h"

namespace engine {
class Image;
class Sprite;
class UIRect;
} // namespace engine

namespace host {

/// Gives the UI image on its object the proportions of its sprite.
class ImageAdapter final : public Component {
public:
    /// Without a limit, an absent sprite raises after it is set.
    void SetSprite(const Ref<Sprite>& sprite);

    void OnCreate() override;

    /// What SetSprite makes the longer side. When it is negative, the fixed side stays and the other follows.
    float limitPixel = -1;
    bool isWidthFixed = false;
    bool isHeightFixed = false;

private:
    friend void Describe(Type<ImageAdapter>&);

    void TakeImage();
    void KeepFixedSide(Vector2 spriteSize);
    void FitToLimit(Vector2 spriteSize);
    void Resize(float width, float height);

    float m_Width = 0;
    float m_Height = 0;
    Ref<Image> m_Image;
    Ref<UIRect> m_UIRect;
};

} // namespace host
