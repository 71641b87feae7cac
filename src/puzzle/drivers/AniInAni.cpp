/*
 * Turns text from animation events into calls on animators. Each call splits its text into parts,
 * finds a target and then plays a state or sets a trigger or parameter. There are two kinds of
 * target: a current animator, which is remembered between calls and falls back on the object's
 * own, and a list of presets addressed by index. Lookups report failure through a log level passed
 * down to them, so the Try variants can be quieter.
 */
#include "puzzle/drivers/AniInAni.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Type.h"
#include "puzzle/drivers/Orders.h"

namespace host {
namespace {

// Matches these exact spellings; "SELF", for instance, is searched for in the scene like any other
// name.
bool NamesOwnObject(std::string_view name)
{
    return name.empty() || name == "Self" || name == "self" || name == "This" || name == "this";
}

// The name serves the message alone; the lookup is done on the object passed in.
Ref<Animator> FindAnimatorOn(const SceneObject& object, std::string_view name, LogLevel level)
{
    Ref<Animator> found = object.GetComponent<Animator>();
    if (!found)
        WriteLog(level, fmt::format("Animator component not found on SceneObject: {}", name));
    return found;
}

} // namespace

Ref<SceneObject> AniInAni::FindObject(std::string_view name, LogLevel level) const
{
    // Tested before the scene search, so a scene object that is really called "Self" can't be
    // reached by name.
    if (NamesOwnObject(name))
        return GetSceneObject();
    Ref<SceneObject> found = SceneObject::Find(name);
    if (!found)
        WriteLog(level, fmt::format("SceneObject not found: {}", name));
    return found;
}

bool AniInAni::Choose(std::string_view objName, LogLevel level)
{
    const Ref<SceneObject> object = FindObject(objName, level);
    if (object)
        animator = FindAnimatorOn(*object, objName, level);
    // Both halves are needed: when the object is missing, animator may still hold the one from an
    // earlier call, and that must not count as success.
    return object && animator;
}

// The own animator is stored, not just used once, so it stays current for later calls until
// another is chosen or ResetAnimator clears it.
bool AniInAni::FallBackOnOwn(LogLevel level)
{
    if (!animator)
        animator = GetComponent<Animator>();
    return CheckAssigned(animator, level);
}

bool AniInAni::CheckPresetIndex(std::optional<int> index) const
{
    if (!index)
        return false;
    // With three presets, 0 to 2 pass. An empty slot in that range passes too; FindPreset is what
    // reports it.
    const bool inRange = *index >= 0 && *index < presetAnimators.Count();
    if (!inRange)
        LogError("Invalid index or ani array is null.");
    return inRange;
}

Ref<Animator> AniInAni::FindPreset(std::optional<int> index) const
{
    if (!CheckPresetIndex(index))
        return nullptr;
    if (!presetAnimators[*index])
        LogError("Animator component not found on SceneObject at index: {}", *index);
    return presetAnimators[*index];
}

void AniInAni::SetExsistingAnimator(int num)
{
    // The range is checked first so that a bad index leaves the current animator in place. An
    // empty slot within range does clear it.
    if (CheckPresetIndex(num))
        animator = FindPreset(num);
}

void AniInAni::SetTrigger(std::string_view text)
{
    const EventText parts(text);
    // The outcome isn't tested: if the named object is missing, the trigger goes to the animator
    // that was current before, and if it has no animator, to the object's own.
    if (parts.Has(1))
        SetAnimator(parts[1]);
    if (FallBackOnOwn(LogLevel::Error))
        animator->SetTrigger(parts[0]);
}

// Chooses its target as SetTrigger does, so a failed object lookup doesn't by itself stop the
// state from being played.
void AniInAni::PlayAnimation(std::string_view text)
{
    const EventText parts(text);
    if (parts.Has(1))
        SetAnimator(parts[1]);
    if (FallBackOnOwn(LogLevel::Error))
        PlayState(*animator, parts[0]);
}

void AniInAni::TryPlayAnimation(std::string_view text)
{
    const EventText parts(text);
    // Unlike PlayAnimation, this stops when the named object or its animator can't be found,
    // instead of playing the state on another animator. The fallback applies when the choice
    // succeeded or no object was named.
    if (parts.Has(1) && !TrySetAnimator(parts[1]))
        LogError("Animator component is not assigned22.");
    else if (FallBackOnOwn(LogLevel::Info))
        PlayState(*animator, parts[0], LogLevel::Info);
}

void AniInAni::SetParameter(std::string_view text)
{
    const EventText parts(text);
    if (!parts.Expect(3, 4, "TYPE_NAME_VALUE"))
        return;
    // An own-object name is turned into "self", so a call without an object also replaces the
    // current animator with the own one.
    SetAnimator(NamesOwnObject(parts[3]) ? "self" : parts[3]);
    // The number is the position of the TYPE part; it is 1 in ExSetParameter, where an index comes
    // first.
    parts.SetParameter(0, animator);
}

void AniInAni::ExSetAnimator(std::string_view text)
{
    const EventText parts(text);
    if (!parts.Expect(2, 2, "OBJECTNAME_NUM"))
        return;
    const std::optional<int> index = parts.GetInt(1);
    // The scene is searched only once the index has parsed.
    const Ref<SceneObject> object = index ? FindObject(parts[0], LogLevel::Error) : nullptr;
    // The slot must already exist, as the list isn't grown here. An object without an Animator
    // empties its slot.
    if (object && CheckPresetIndex(index))
        presetAnimators[*index] = FindAnimatorOn(*object, parts[0], LogLevel::Error);
}

void AniInAni::ExPlayAnimation(std::string_view text)
{
    const EventText parts(text);
    if (!parts.Expect(2, 2, "INDEX_ANIMTIONNAME"))
        return;
    // FindPreset gives null for a bad index or an empty slot, and the call then ends without
    // touching any animator.
    if (const Ref<Animator> preset = FindPreset(parts.GetInt(0)))
        PlayState(*preset, parts[1]);
}

void AniInAni::ExSetParameter(std::string_view text)
{
    const EventText parts(text);
    if (!parts.Expect(4, 4, "INDEX_TYPE_NAME_VALUE"))
        return;
    // The preset is passed on directly, so the current animator stays as it was.
    if (const Ref<Animator> preset = FindPreset(parts.GetInt(0)))
        parts.SetParameter(1, preset);
}

void Describe(Type<AniInAni>& type)
{
    type.Summary("Lets the events of a clip drive other objects' animators.");
    type.Base<Component>();
    type.Field("animator", &AniInAni::animator);
    type.Field("presetAnimators", &AniInAni::presetAnimators);
    type.Method("SetAnimator", &AniInAni::SetAnimator);
    type.Method("TrySetAnimator", &AniInAni::TrySetAnimator);
    type.Method("SetExsistingAnimator", &AniInAni::SetExsistingAnimator);
    type.Method("ResetAnimator", &AniInAni::ResetAnimator);
    type.Method("SetTrigger", &AniInAni::SetTrigger);
    type.Method("PlayAnimation", &AniInAni::PlayAnimation);
    type.Method("TryPlayAnimation", &AniInAni::TryPlayAnimation);
    type.Method("SetParameter", &AniInAni::SetParameter);
    type.Method("ExSetAnimator", &AniInAni::ExSetAnimator);
    type.Method("ExPlayAnimation", &AniInAni::ExPlayAnimation);
    type.Method("ExSetParameter", &AniInAni::ExSetParameter);
}

} // namespace host
