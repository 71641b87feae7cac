#pragma once

#include "support/Host.h"

#include <optional>

namespace engine {
class Material;
class RawImage;
class RenderTexture;
class Sprite;
class UIRect;
} // namespace engine

namespace host {

/// A drawing board on the object's raw image, with one pixel for each unit that its rectangle has when it starts. It
/// follows InputDetect's pointer through the main camera, and any press is a stroke, also one that begins beside it.
/// A board that could not start, for want of a material or of a size, does nothing.
class Brush2D final : public Component {
public:
    /// Back to its starting picture or colour. Raises before it has started.
    void CleanBoard();

    void OnStart() override;
    void OnFrame() override;

    /// It starts from `oriImage`'s whole texture, and not from `initColor`.
    bool useOriImage = false;
    Ref<Sprite> oriImage;
    Color initColor = Color::White();
    Ref<Material> _presentMaterial;
    Ref<Material> _brushMaterial;
    // The brush material gets these two at the end of each frame of the board, after it has drawn.
    float _brushSize = 0.1f;
    Color _brushColor = Color::White();
    Event<> OnPressed;
    Event<> OnReleased;
    /// Without it nothing is drawn, but the events are still raised.
    bool Enable = true;

private:
    friend void Describe(Type<Brush2D>&);

    void CreateTextures();
    /// From the pivot, as a fraction of the board's size. Empty when no stroke is being drawn.
    std::optional<Vector2> FindPointer() const;
    void TrackPointer();
    void Draw();
    void RenderStroke();

    Ref<RawImage> _img;
    Ref<UIRect> _rt;
    int _rtWidth = 0;
    int _rtHeight = 0;

    // A stroke is drawn from one buffer into the other, and the result is presented into `target`.
    Ref<RenderTexture> _rt1;
    Ref<RenderTexture> _rt2;
    Ref<RenderTexture> _activeRT;
    Ref<RenderTexture> target;
    bool _pingpongFlag = true;

    std::optional<Vector2> _prevFramePoint;
    std::optional<Vector2> _curFramePoint;
    bool pressed = false;
};

} // namespace host
