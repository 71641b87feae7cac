/*
 * Turns animation events into calls on an Animator: playing a state, setting a trigger or shaking
 * a bell. InAnimationPlay has two routes, one through its own animator and one through the
 * Animator on obj, which PreSetObj has to choose first. Both end in PlayState, which refuses an
 * empty name. The Describe functions give reflection the names under which fields and methods are
 * known.
 */
#include "puzzle/drivers/FixedDrivers.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Type.h"
#include "puzzle/drivers/Orders.h"

namespace host {

void InAnimationPlay::PlayAnimation(std::string_view name)
{
    if (animator)
        PlayState(*animator, name);
    else
        LogError("Animation component is not assigned.");
}

void InAnimationPlay::PlayObjAnimation(std::string_view name)
{
    // The object is checked before the lookup, so the log tells an unset object from one without
    // an Animator. The lookup is repeated at each call, so a newly chosen obj counts at once.
    if (!obj)
        LogError("SceneObject is not assigned.");
    else if (const Ref<Animator> found = obj->GetComponent<Animator>())
        PlayState(*found, name);
    else
        LogError("Animation component is not found on the specified SceneObject.");
}

void InAnimationSet::SetTrigger(std::string_view name)
{
    if (CheckAssigned(animator))
        animator->SetTrigger(name);
}

void ShakeBellAni::BellShake()
{
    bellAnimator->Play("BellShake");
}

void Describe(Type<InAnimationPlay>& type)
{
    type.Summary("Lets animation events play states on another object's animator.");
    type.Base<Component>();
    type.Field("animator", &InAnimationPlay::animator);
    type.Field("obj", &InAnimationPlay::obj);
    type.Method("PlayAnimation", &InAnimationPlay::PlayAnimation);
    type.Method("PreSetObj", &InAnimationPlay::PreSetObj);
    type.Method("PlayObjAnimation", &InAnimationPlay::PlayObjAnimation);
}

void Describe(Type<InAnimationSet>& type)
{
    type.Summary("Lets animation events set triggers on an animator.");
    type.Base<Component>();
    type.Field("animator", &InAnimationSet::animator);
    type.Method("SetTrigger", &InAnimationSet::SetTrigger);
}

void Describe(Type<ShakeBellAni>& type)
{
    type.Summary("Lets animation events shake a bell.");
    type.Base<Component>();
    type.Field("bellAnimator", &ShakeBellAni::bellAnimator);
    type.Method("BellShake", &ShakeBellAni::BellShake);
}

void Describe(Type<idle>& type)
{
    type.Summary("An animator state's behaviour that does nothing, for the controllers that name it.");
    type.Base<StateBehaviour>();
}

} // namespace host
