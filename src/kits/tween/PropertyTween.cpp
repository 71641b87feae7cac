/*
 * Runs tweens that write one value, reading the start as late as possible. The first Write calls
 * the prepare function once and keeps the blend it returns; later writes go straight to that
 * blend. VectorTween supplies a prepare step that fixes both ends from the current value and the
 * settings, so settings that shape the ends must be made before the first write.
 */
#include "kits/tween/PropertyTween.h"

#include "engine/reflect/Type.h"
#include "kits/tween/TweenSystem.h"

namespace engine {

PropertyTween::PropertyTween(Ref<Object> subject, float duration, Prepare prepare)
    : Tween(std::move(subject), duration, TweenSettings::Current().defaultEase), m_Prepare(std::move(prepare))
{
}

// The direction of travel is ignored, since the value depends on progress alone.
void PropertyTween::Show(double progress, Sweep)
{
    Write(static_cast<float>(progress));
}

void PropertyTween::Write(float progress)
{
    // Taken out first: a getter that completes this very tween must not prepare it twice.
    if (m_Prepare)
        m_Blend = std::exchange(m_Prepare, nullptr)();
    // Asked after preparing, because a getter may have ended the tween.
    if (m_Blend && IsAlive())
        m_Blend(progress);
}

void PropertyTween::Release()
{
    Tween::Release();
    m_Prepare = nullptr;
    m_Blend = nullptr;
}

VectorTween::VectorTween(Ref<Object> subject, std::function<Numbers()> get, std::function<void(Numbers)> set,
                         Numbers end, float duration)
    : PropertyTween(std::move(subject), duration, [this] { return ReadStart(); }),
      m_Get(std::move(get)),
      m_Set(std::move(set)),
      m_End(end)
{
}

VectorTween& VectorTween::SetAxes(Axes axes)
{
    m_Axes = axes;
    return *this;
}

VectorTween& VectorTween::SetSnapping(bool snapping)
{
    m_Snapping = snapping;
    return *this;
}

VectorTween& VectorTween::SetRelative(bool relative)
{
    m_Relative = relative;
    return *this;
}

VectorTween& VectorTween::SetShortestTurn(bool shortest)
{
    m_ShortestTurn = shortest;
    return *this;
}

// The write at 0 runs ReadStart at once, with the settings as they are now. That is why
// SetRelative or SetShortestTurn has no effect on the ends afterwards.
VectorTween& VectorTween::From()
{
    m_Reversed = true;
    if (IsAlive())
        Write(0);
    return *this;
}

PropertyTween::Blend VectorTween::ReadStart()
{
    m_Start = m_Get();
    // Relative wins when both settings are on.
    if (m_Relative) {
        m_End += m_Start;
    } else if (m_ShortestTurn) {
        for (int axis = 0; axis < Numbers::length(); ++axis)
            m_End[axis] = m_Start[axis] + std::remainder(m_End[axis] - m_Start[axis], 360.0);
    }
    // Swapped last, since the end is worked out from the value just read. A start of 5 with a
    // relative end of 3 gives 8, and the tween then runs from 8 to 5.
    if (m_Reversed)
        std::swap(m_Start, m_End);
    return [this](float progress) { WriteBetween(progress); };
}

void VectorTween::WriteBetween(float progress)
{
    // The end is taken as it is at progress 1, free of rounding error. Progress outside 0 to 1
    // carries on along the line.
    Numbers value = progress == 1 ? m_End : m_Start + (m_End - m_Start) * static_cast<double>(progress);
    if (m_Snapping)
        value = glm::round(value);
    // The setter takes all the numbers at once, so axes that are switched off get their present
    // value back. This follows the rounding, which therefore leaves them alone. Bit 3 is W, the
    // fourth number.
    if (m_Axes != Axes::All) {
        const Numbers present = m_Get();
        for (int axis = 0; axis < Numbers::length(); ++axis) {
            if ((static_cast<int>(m_Axes) & (1 << axis)) == 0)
                value[axis] = present[axis];
        }
    }
    m_Set(value);
}

void VectorTween::Release()
{
    PropertyTween::Release();
    m_Get = nullptr;
    m_Set = nullptr;
}

void Describe(Type<PropertyTween>& type)
{
    type.Summary("A tween of one value.");
    type.Base<Tween>();
}

void Describe(Type<VectorTween>& type)
{
    type.Summary("A tween of up to four numbers along a straight line: a number, a vector or a colour.");
    type.Base<PropertyTween>();
    type.Method("SetAxes", &VectorTween::SetAxes);
    type.Method("SetSnapping", &VectorTween::SetSnapping).Defaults(true);
    type.Method("SetRelative", &VectorTween::SetRelative).Defaults(true);
    type.Method("SetShortestTurn", &VectorTween::SetShortestTurn).Defaults(true);
    type.Method("From", &VectorTween::From);
}

} // namespace engine
