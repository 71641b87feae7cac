#pragma once

#include "engine/animation/StateBehaviour.h"
#include "support/Host.h"

// Drivers for animation events that each do one thing.

namespace host {

class InAnimationPlay final : public Component {
public:
    void PlayAnimation(std::string_view name);
    /// Chooses the object for PlayObjAnimation.
    void PreSetObj(std::string_view objName) { obj = SceneObject::Find(objName); }
    void PlayObjAnimation(std::string_view name);

    Ref<Animator> animator;
    Ref<SceneObject> obj;

private:
    friend void Describe(Type<InAnimationPlay>&);
};

class InAnimationSet final : public Component {
public:
    void SetTrigger(std::string_view name);

    Ref<Animator> animator;

private:
    friend void Describe(Type<InAnimationSet>&);
};

class ShakeBellAni final : public Component {
public:
    void BellShake();

    Ref<Animator> bellAnimator;

private:
    friend void Describe(Type<ShakeBellAni>&);
};

/// Meant to be empty: it is there for the controllers that name it.
class idle final : public StateBehaviour {
    friend void Describe(Type<idle>&);
};

} // namespace host
