#pragma once

#include "engine/reflect/List.h"
#include "engine/scene/Component.h"

namespace engine {

/// Turns two bones about z so that the tip reaches the target, or comes as near as it can.
class LimbSolver final : public Component {
public:
    /// Does nothing without a tip or a target. Raises for a tip that lacks the two bones.
    void Solve();

    /// Its parent is the lower bone, and that one's parent the upper.
    Ref<Transform> tip;
    Ref<Transform> target;
    /// The joint lies to the left of the line from the upper bone to the target, or if flipped to the right.
    bool flip = false;

private:
    friend void Describe(Type<LimbSolver>&);
};

/// Runs the enabled ones of its solvers, in order, in every frame once the animators have posed the bones.
class LimbManager final : public Component {
public:
    void Solve();

    void OnEnable() override;
    void OnDisable() override;

    List<Ref<LimbSolver>> solvers;

private:
    friend void Describe(Type<LimbManager>&);
};

} // namespace engine
