#pragma once

#include "engine/reflect/Object.h"

#include <optional>
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    /// Slopes, in value per second. One left out is that of the straight line to the neighbouring key.
    std::optional<float> inTangent = {};
    std::optional<float> outTangent = {};
    /// Keeps the value until the next key.
    bool hold = false;

    friend void Describe(Type<CurveKey>&);
};

/// A number over time: cubic between its keys, level before the first and after the last, and 0 without any.
class AnimationCurve final : public Object {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

    float Evaluate(float time) const;

    /// In order of time.
    const std::vector<CurveKey>& GetKeys() const { return m_Keys; }
    /// These two raise for a time that is not finite.
    void SetKeys(std::vector<CurveKey> keys);
    void AddKey(float time, float value);

private:
    friend void Describe(Type<AnimationCurve>&);

    std::vector<CurveKey> m_Keys;
};

} // namespace engine
