#pragma once

#include "support/Host.h"

namespace engine {
class Tween;
}

namespace host {

/// A number in the world text of its object, which swells as it counts.
class TweenNum final : public Component {
public:
    int GetCurrentValue() const { return currentValue; }
    void SetCurrentValue(int value);

    /// Gives the tween of the scale, which takes twice as long to go there and back, and then that of the number.
    std::vector<Ref<Tween>> AnimateTo(int targetValue, float duration);
    /// Kills every tween of the transform, whoever started it, and sets the scale to 1.
    void StopTween();

    void OnDestroy() override;

    int currentValue = 0;
    float targetScale = 1.5f;

private:
    friend void Describe(Type<TweenNum>&);
};

} // namespace host
