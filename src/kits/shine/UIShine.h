#pragma once

#include "engine/render/ShaderValues.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

/// A band of light that sweeps across the graphic on its object, over whatever material that has.
class UIShine final : public MeshEffect {
public:
    /// From the start.
    void Play();
    /// Leaves the band where it is.
    void Stop() { m_Playing = false; }
    bool IsPlaying() const { return m_Playing; }

    std::optional<Paint> GetCoat(const Paint& own, const Matrix4& toCanvas) override;

    void OnEnable() override;
    void OnFrame() override;

    /// At 0 the band is about to enter the rectangle, and at 1 it has left.
    float progress = 0.5f;
    /// As a share of the way across.
    float width = 0.25f;
    /// The direction of travel, in degrees.
    float rotation = -45;
    /// From 0 for sharp edges to 1 for a band that fades from its middle.
    float softness = 1;
    float brightness = 1;

    bool playOnEnable = true;
    bool loop = true;
    float duration = 1;
    float loopDelay = 0;

private:
    friend void Describe(Type<UIShine>&);

    ShaderValues m_Values;
    float m_Elapsed = 0;
    bool m_Playing = false;
};

} // namespace engine
