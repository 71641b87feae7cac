#pragma once

#include "engine/ui/Handlers.h"
#include "support/Host.h"

namespace engine {
class Button;
class Canvas;
class Material;
class RawImage;
class UIRect;
} // namespace engine

namespace host {

/// Decides which touches pass through the guide's mask. Without a target it catches them all.
class EventPenetrate final : public Component, public RaycastFilter {
public:
    /// In world units.
    static constexpr float kDefaultRadius = 100;

    void SetTargetNull() { SetTarget(nullptr, true); }
    void SetTarget(const Ref<SceneObject>& object, bool isUI);
    void SetTargetSprite(SceneObject& object, float r);
    void SetFullScreenTarget() { fullScreenClick = true; }

    /// True catches the touch.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) override;

    void OnCreate() override;

    /// Touches pass within its UI rectangle or, if it has none, within `radius` of `targetwp` in the world.
    Ref<SceneObject> target;
    float radius = 0;
    Vector2 targetwp;
    /// Catches every touch, unless `fullScreenClick` lets them all pass.
    bool Block = false;
    bool fullScreenClick = false;

private:
    friend void Describe(Type<EventPenetrate>&);

    Ref<Camera> mainCamera;
};

/// The dark part of the guide overlay, and the hole in it. It needs the children "mask", a raw image with an
/// EventPenetrate, and "button". Points are those of the overlay's canvas.
///
/// A hole's callback runs once: when the hole has closed in on its target, or without `showTween` in the next frame.
/// The next hole takes over from one whose callback is still due.
class GuideMask final : public Component {
public:
    void Init();

    void CreateCircleMaskoffset(SceneObject& target, bool showTween, Callback<void()> done);
    void CreateCircleMask(SceneObject& target, bool showTween) { CreateCircleMaskoffset(target, showTween, nullptr); }
    /// For a target without a UI rectangle it only starts the block time.
    void CreateRectangleMask(const Ref<SceneObject>& target, bool showTween, Callback<void()> done);
    /// From the bottom-left corner to the top-right one, with the margin round them.
    void CreateRectangleMaskRect(Vector2 pos1, Vector2 pos2, const Ref<SceneObject>& target, bool showTween);
    /// Only finds the centre, which is (0, 0) without a target.
    void CreateNoneMask(const Ref<SceneObject>& target, Vector2& centre);

    /// Stops the focusing and shows the colour, and then runs `action`.
    void ShowGuideMask(const Callback<void()>& action);
    /// Leaves the hole as it is. After a block time every touch passes. The callback is never called.
    void ShowFullScreenGuideMask(bool dark, const Callback<void()>& done = nullptr);
    void CloseGuideMask() { GetSceneObject().SetActive(false); }

    void BlockEventPenetrate() { _eventPenetrate->Block = true; }
    void UnblockEventPenetrate();
    void UnblockFullScreenMask();
    void SetTargetNil() { _eventPenetrate->SetTargetNull(); }

    /// Half its diagonal, in points of the overlay's canvas as the hole is.
    float GetTargetRad(const UIRect& rect) const;
    Vector2 GetTargetCenter(const UIRect& rect) const;

    // Both kinds of listener run in the frame after the button is clicked, those for the next guide first.
    void RegistMaskClickCallback(const Callback<void()>& action) { _clickEvt.AddListener(action); }
    void UnregistMaskClickCallback() { _clickEvt.RemoveAllListeners(); }
    void RegistNextGuideCallback(const Callback<void()>& action) { _nextGuideEvt.AddListener(action); }
    void UnregistNextGuideCallback() { _nextGuideEvt.RemoveAllListeners(); }
    void InvokeNextGuideCallback() { _nextGuideEvt.Invoke(); }

    void OnFrame() override;
    void OnDestroy() override { CloseGuideMask(); }

private:
    friend class GuideSystem;
    friend void Describe(Type<GuideMask>&);

    /// The values of "_MaskType".
    enum class Shape { Circle, Rectangle };

    static Ref<Camera> GetCamera();
    static Vector2 ToCanvas(Vector3 world, const Ref<Camera>& camera = GetCamera());

    Vector2 FindCentre(const SceneObject& target) const;
    void StartBlockTime(std::string_view unblock);
    void ShowHole(Shape shape, bool showTween);
    Vector4 GetHole(float widening) const;
    void Focus();
    void OnButtonClicked() { StartRoutine(AnswerClick()); }
    Routine AnswerClick();

    static inline WeakRef<Canvas> _canvas;

    Vector2 _targetPos;
    float _focusSpeed = 0;
    float _sizeOffset = 0;
    float _blockTime = -1;
    Color _maskColor{1, 1, 1, 0.6f};

    bool ShowTween = false;
    Shape tweenType = Shape::Circle;
    float TargetRad = 0;
    Vector2 bottomLeft;
    Vector2 topRight;
    Callback<void()> Tweencallback;
    bool callback = false; // Tweencallback is due in the first frame after m_ShownInFrame.
    int m_ShownInFrame = 0;
    Event<> _clickEvt;
    Event<> _nextGuideEvt;

    Ref<Transform> _maskTransform;
    Ref<UIRect> _maskRectTrans;
    Ref<RawImage> _rawImage;
    Ref<Material> _material;
    Ref<EventPenetrate> _eventPenetrate;
    Ref<Button> _maskButton;
};

} // namespace host
