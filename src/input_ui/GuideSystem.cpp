/*
 * Turns script calls into changes on three parts of the tutorial overlay: the hole in the mask,
 * the finger and the text bubble. OnCreate looks the parts up and OnStart connects them, so the
 * other methods count on both having run. A circle or rectangle goes to GuideMask with a wrapped
 * callback; when that is called, the script's callback runs and the finger then moves to the
 * mask's target position. The bubble is driven apart from this, through its animator's "show" and
 * "hide" states.
 */
#include "input_ui/GuideSystem.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/text/UIText.h"

namespace host {
namespace {

// Looks the name up among the enum's reflected enumerators. The match is exact, so "circle" does
// not find Circle, and an unknown name raises.
template<class Enum>
Enum ParseName(std::string_view name)
{
    for (const Enumerator& enumerator : TypeOf<Enum>().enumerators) {
        if (enumerator.name == name)
            return static_cast<Enum>(enumerator.value);
    }
    throw Fault("{} has no value named \"{}\"", TypeOf<Enum>().name, name);
}

} // namespace

void GuideSystem::CreateCircleMask(const Ref<SceneObject>& target, bool showTween, Callback<void()> callback)
{
    // The circle needs an object to dereference, so a null target ends here and the callback is
    // dropped. The rectangle leaves that case to GuideMask.
    if (target)
        _guideMask->CreateCircleMaskoffset(*target, showTween, ThenPlaceFinger(std::move(callback)));
}

void GuideSystem::CreateRectMask(const Ref<SceneObject>& target, bool showTween, Callback<void()> callback)
{
    _guideMask->CreateRectangleMask(target, showTween, ThenPlaceFinger(std::move(callback)));
}

void GuideSystem::CreateNoneMask(const Ref<SceneObject>& target)
{
    _guideMask->CreateNoneMask(target, _targetPos);
    SetFingerPosition();
}

void GuideSystem::CreateGuideMask(const Ref<SceneObject>&, std::string_view type, bool, const Callback<void()>&)
{
    ParseName<AreaType>(type);
}

Callback<void()> GuideSystem::ThenPlaceFinger(Callback<void()> callback)
{
    // The hole may close in long after this returns, and the callback itself may destroy the
    // overlay, so the Ref is tested after the call. An empty callback still places the finger.
    return [self = Ref<GuideSystem>(this), callback = std::move(callback)] {
        callback.CallIfSet();
        if (self)
            self->SetFingerPosition();
    };
}

void GuideSystem::SetFingerPosition()
{
    _targetPos = _guideMask->_targetPos;
    _fingerRT->SetAnchoredPosition(_targetPos);
}

void GuideSystem::SetFingerAnim(std::string_view name)
{
    // Parsed first, so an unknown name raises before the state or the finger changes.
    _type = ParseName<GuideAnimType>(name);
    if (_type == GuideAnimType::GuideIdle)
        return StopFingerAnim();
    _fingerRT->GetSceneObject().SetActive(true);
    _fingerAnim->Play(name);
}

void GuideSystem::StopFingerAnim()
{
    _fingerAnim->Play("GuideIdle");
    _fingerRT->GetSceneObject().SetActive(false);
}

void GuideSystem::SetTextInfo(std::string text, Vector2 worldPoint)
{
    SetTextContent(std::move(text));
    _guideTextRT->SetAnchoredPosition(GuideMask::ToCanvas({worldPoint, 0}));
    ShowTextInfo();
}

void GuideSystem::SetTextContent(std::string text)
{
    _guideText->SetText(std::move(text));
}

void GuideSystem::ShowTextInfo()
{
    // Goes to "hide" first, so "show" starts from there for a bubble that is already up as well.
    HideTextInfoDirectly();
    GetBubbleAnimator().Play("show");
}

void GuideSystem::HideTextInfoDirectly()
{
    GetBubbleAnimator().Play("hide", 1);
}

void GuideSystem::HideTextInfoByAnim()
{
    GetBubbleAnimator().Play("hide");
}

Animator& GuideSystem::GetBubbleAnimator() const
{
    return *_guideTextRT->GetComponent<Animator>();
}

void GuideSystem::OnCreate()
{
    _guideMask = GetTransform().Find("GuideMask")->GetComponent<GuideMask>();
    _guideMask->Init();
    _fingerRT = GetTransform().Find("AnimRoot")->GetComponent<UIRect>();
    _fingerAnim = _fingerRT->GetComponent<Animator>();
    _guideTextRT = GetTransform().Find("GuideInforBlock")->GetComponent<UIRect>();
    _guideText = _guideTextRT->GetTransform().Find("bg/Bottom/Information")->GetComponent<UIText>();
    // Keep this assignment last: a fault in a lookup above leaves _canvas null, which is how
    // OnStart knows that the setup did not finish.
    _canvas = SceneObject::Find("GuideCanvas")->GetComponent<Canvas>();
}

void GuideSystem::OnStart()
{
    if (!_canvas) // What is missing was logged when it woke.
        return;
    _guideMask->_maskButton->onClick.AddListener(*this, &GuideSystem::HideTextInfoByAnim);
    // The canvas is static in GuideMask, so the overlay that started last supplies it to every
    // mask.
    GuideMask::_canvas = _canvas;
}

void Describe(Type<GuideSystem>& type)
{
    type.Summary("The tutorial overlay: a mask, a pointing finger and a bubble of text.");
    type.Base<Component>();
    type.Method("SetFocusSpeed", &GuideSystem::SetFocusSpeed);
    type.Method("SetFocusSizeOffset", &GuideSystem::SetFocusSizeOffset);
    type.Method("SetBlockTime", &GuideSystem::SetBlockTime);
    type.Method("CreateCircleMask", &GuideSystem::CreateCircleMask);
    type.Method("CreateRectMask", &GuideSystem::CreateRectMask);
    type.Method("CreateNoneMask", &GuideSystem::CreateNoneMask);
    type.Method("CreateFullScreenMask", &GuideSystem::CreateFullScreenMask);
    type.Method("CreateGuideMask", &GuideSystem::CreateGuideMask);
    type.Method("SetFingerPosition", &GuideSystem::SetFingerPosition);
    type.Method("SetFingerAnim", &GuideSystem::SetFingerAnim);
    type.Method("StopFingerAnim", &GuideSystem::StopFingerAnim);
    type.Method("SetTextInfo", &GuideSystem::SetTextInfo);
    type.Method("SetTextContent", &GuideSystem::SetTextContent);
    type.Method("ShowTextInfo", &GuideSystem::ShowTextInfo);
    type.Method("HideTextInfoDirectly", &GuideSystem::HideTextInfoDirectly);
    type.Method("HideTextInfoByAnim", &GuideSystem::HideTextInfoByAnim);
    type.Method("RegistMaskClickCallback", &GuideSystem::RegistMaskClickCallback);
    type.Method("UnregistMaskClickCallback", &GuideSystem::UnregistMaskClickCallback);
    type.Method("RegistNextGuideCallback", &GuideSystem::RegistNextGuideCallback);
    type.Method("UnregistNextGuideCallback", &GuideSystem::UnregistNextGuideCallback);
    type.Method("InvokeNextGuideCallback", &GuideSystem::InvokeNextGuideCallback);
}

} // namespace host
