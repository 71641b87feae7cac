#pragma once

#include "input_ui/GuideMask.h"

namespace engine {
class Animator;
class UIText;
} // namespace engine

namespace host {

/// The names are also those of the finger animator's states.
enum class GuideAnimType { GuideIdle, GuideClick, GuideSlidePro, GuideSlideUpDown };
enum class AreaType { None, Circle, Rect, Full };

/// The tutorial overlay as the scripts drive it: the mask, a pointing finger and a bubble of text. docs/widgets.md has
/// the objects that it needs. It can show nothing before it has started.
class GuideSystem final : public Component {
public:
    // A negative value counts as 0. The block time is for the next mask only.
    void SetFocusSpeed(float speed) { _guideMask->_focusSpeed = std::max(0.0f, speed); }
    void SetFocusSizeOffset(float margin) { _guideMask->_sizeOffset = std::max(0.0f, margin); }
    void SetBlockTime(float seconds) { _guideMask->_blockTime = std::max(0.0f, seconds); }

    // When the hole is in place the callback runs, and then the finger moves there. Without a target they do nothing.
    void CreateCircleMask(const Ref<SceneObject>& target, bool showTween, Callback<void()> callback);
    void CreateRectMask(const Ref<SceneObject>& target, bool showTween, Callback<void()> callback);
    /// Only moves the finger.
    void CreateNoneMask(const Ref<SceneObject>& target);
    void CreateFullScreenMask(bool dark, const Callback<void()>& callback)
    {
        _guideMask->ShowFullScreenGuideMask(dark, callback);
    }
    /// Only checks that `type` names an AreaType.
    void CreateGuideMask(const Ref<SceneObject>& target, std::string_view type, bool showTween,
                         const Callback<void()>& callback);

    void SetFingerPosition();
    /// Raises unless it names a GuideAnimType.
    void SetFingerAnim(std::string_view name);
    void StopFingerAnim();

    /// `worldPoint` is in the world of the overlay's canvas.
    void SetTextInfo(std::string text, Vector2 worldPoint);
    void SetTextContent(std::string text);
    void ShowTextInfo();
    void HideTextInfoDirectly();
    void HideTextInfoByAnim();

    void RegistMaskClickCallback(const Callback<void()>& action) { _guideMask->RegistMaskClickCallback(action); }
    void UnregistMaskClickCallback() { _guideMask->UnregistMaskClickCallback(); }
    void RegistNextGuideCallback(const Callback<void()>& action) { _guideMask->RegistNextGuideCallback(action); }
    void UnregistNextGuideCallback() { _guideMask->UnregistNextGuideCallback(); }
    void InvokeNextGuideCallback() { _guideMask->InvokeNextGuideCallback(); }

    void OnCreate() override;
    void OnStart() override;

private:
    friend void Describe(Type<GuideSystem>&);

    Callback<void()> ThenPlaceFinger(Callback<void()> callback);
    Animator& GetBubbleAnimator() const;

    Vector2 _targetPos;
    Ref<GuideMask> _guideMask;
    Ref<UIRect> _fingerRT;
    Ref<Animator> _fingerAnim;
    GuideAnimType _type = GuideAnimType::GuideIdle;
    Ref<UIText> _guideText;
    Ref<UIRect> _guideTextRT;
    Ref<Canvas> _canvas;
};

} // namespace host
