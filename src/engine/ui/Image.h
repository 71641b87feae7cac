#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

/// Shows a sprite, or without one a plain rectangle of its colour.
class Image final : public Graphic {
public:
    enum class ImageType { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial };
    /// Where the fill starts. A side that does not suit the method counts as the left or the bottom.
    enum class FillOrigin { Bottom, Right, Top, Left };

    const Ref<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(const Ref<Sprite>& sprite) { Change(m_Sprite, sprite); }
    ImageType GetImageType() const { return m_ImageType; }
    void SetImageType(ImageType type) { Change(m_ImageType, type); }
    /// Fits the sprite into the rectangle, toward the pivot. Not for a sliced image.
    bool GetPreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { Change(m_PreserveAspect, preserve); }

    // For a filled image.
    float GetFillAmount() const { return m_FillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount) { Change(m_FillAmount, Clamp01(amount)); }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { Change(m_FillMethod, method); }
    FillOrigin GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(FillOrigin origin) { Change(m_FillOrigin, origin); }
    bool GetFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { Change(m_FillClockwise, clockwise); }

    /// Ends any stretching between anchors, and takes the sprite's size: a UI unit for each pixel, at the default
    /// pixels per unit. Without a sprite it does nothing.
    void SetNativeSize();

private:
    friend void Describe(Type<Image>&);

    void BuildMesh(UIMesh& mesh) override;
    const Texture* GetMainTexture() const override;

    float GetPixelsPerUIUnit() const;
    Rect GetDrawnArea() const;
    Rect GetFilledPart() const;

    Ref<Sprite> m_Sprite;
    ImageType m_ImageType = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    FillOrigin m_FillOrigin = FillOrigin::Bottom;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

} // namespace engine
