#pragma once

#include "engine/core/Math.h"
#include "kits/tween/Tween.h"

namespace engine {

/// A tween of one value.
class PropertyTween : public Tween {
public:
    /// Writes the value for an eased progress.
    using Blend = std::function<void(float progress)>;
    /// Called when the tween first moves, to read where it starts from.
    using Prepare = std::function<Blend()>;

    /// Use Tweens::Custom, which also plays it.
    PropertyTween(Ref<Object> subject, float duration, Prepare prepare);

    StepKind GetKind() const override { return StepKind::Property; }

protected:
    void Write(float progress);
    void Release() override;

private:
    friend void Describe(Type<PropertyTween>&);

    void Show(double progress, Sweep sweep) override;

    Prepare m_Prepare;
    Blend m_Blend;
};

/// Flags. W is a colour's alpha.
enum class Axes { X = 1, Y = 2, Z = 4, W = 8, All = 15 };

/// A tween of up to four numbers along a straight line: a number, a vector or a colour.
class VectorTween final : public PropertyTween {
public:
    using Numbers = glm::dvec4; // Doubles hold every int.

    /// Use Tweens::To, which also plays it.
    VectorTween(Ref<Object> subject, std::function<Numbers()> get, std::function<void(Numbers)> set, Numbers end,
                float duration);

    /// The other axes are left to whoever else changes them.
    VectorTween& SetAxes(Axes axes);
    /// Writes whole numbers only.
    VectorTween& SetSnapping(bool snapping = true);
    /// The end value is an offset from the start.
    VectorTween& SetRelative(bool relative = true);
    /// The numbers are degrees, and each takes the short way round.
    VectorTween& SetShortestTurn(bool shortest = true);
    /// Jumps to the end value now and comes back to the present one. Call it after the settings above.
    VectorTween& From();

private:
    friend void Describe(Type<VectorTween>&);

    void Release() override;
    Blend ReadStart();
    void WriteBetween(float progress);

    std::function<Numbers()> m_Get;
    std::function<void(Numbers)> m_Set;
    Numbers m_Start;
    Numbers m_End;
    Axes m_Axes = Axes::All;
    bool m_Snapping = false;
    bool m_Relative = false;
    bool m_ShortestTurn = false;
    bool m_Reversed = false;
};

} // namespace engine
