#pragma once

#include "support/Host.h"

namespace engine {
class Animator;
}

namespace host {

/// Lets the events of a clip drive other objects' animators. An object's name may be empty, "Self", "self", "This" or
/// "this" for the component's own. A call that fails logs why, and does not raise.
class AniInAni final : public Component {
public:
    /// A missing object leaves the current animator; an object without one clears it.
    void SetAnimator(std::string_view objName) { Choose(objName, LogLevel::Error); }
    bool TrySetAnimator(std::string_view objName) { return Choose(objName, LogLevel::Info); }
    void SetExsistingAnimator(int num);
    void ResetAnimator() { animator = nullptr; }

    // "NAME" or "NAME,OBJECT". The object's animator stays current; while none is, the own one becomes so.
    void SetTrigger(std::string_view text);
    void PlayAnimation(std::string_view text);
    void TryPlayAnimation(std::string_view text);
    /// "TYPE,NAME,VALUE,OBJECT". Without the last part it is the own object, not the current animator.
    void SetParameter(std::string_view text);

    // These work on the presets, and leave the current animator alone.

    /// "OBJECT,INDEX"
    void ExSetAnimator(std::string_view text);
    /// "INDEX,STATE"
    void ExPlayAnimation(std::string_view text);
    /// "INDEX,TYPE,NAME,VALUE"
    void ExSetParameter(std::string_view text);

    Ref<Animator> animator;
    List<Ref<Animator>> presetAnimators;

private:
    friend void Describe(Type<AniInAni>&);

    Ref<SceneObject> FindObject(std::string_view name, LogLevel level) const;
    bool Choose(std::string_view objName, LogLevel level);
    bool FallBackOnOwn(LogLevel level);
    // An index that did not parse fails these two without a further message.
    bool CheckPresetIndex(std::optional<int> index) const;
    Ref<Animator> FindPreset(std::optional<int> index) const;
};

} // namespace host
