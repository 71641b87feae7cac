/*
 * Fits a root canvas to the screen or to a camera's view, and draws the objects below it as one
 * tree. The setters and the lifecycle hooks lead to FitToScreen, which either covers the screen,
 * saving the old placement first, or puts that placement back. Each canvas stores its own
 * settings, but the getters read the root's. Draw walks down the children and leaves out nested
 * canvases that override sorting, as those have a Draw of their own.
 */
#include "engine/ui/Canvas.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Masks.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

/// Below the faintest alpha that a vertex colour can have.
constexpr float kMaskCutoff = 0.001f;

// Besides 0, infinity and NaN, this refuses subnormal values, by which a division can overflow:
// 1920 / 1e-40 is infinite as a float.
bool IsUsableScale(float scale)
{
    return std::isnormal(scale) && scale > 0;
}

// Here toCanvas takes the object's space to that of the canvas being drawn, and gains one local
// matrix per level. A disabled graphic is skipped, but its children are still drawn.
void DrawTree(const SceneObject& object, Painter& painter, const Matrix4& toCanvas, const CanvasGroup::Effect& groups)
{
    const UIMask* mask = object.FindComponent<UIMask>();
    const bool masking = mask && mask->IsMasking();
    const Graphic* graphic = object.FindComponent<Graphic>();
    if (graphic && graphic->IsActiveAndEnabled() && !(masking && mask->HidesOwnGraphic()))
        graphic->Draw(painter, toCanvas, groups.alpha);

    // Pushed after the object's own graphic, so the mask clips only the children. The PopMask
    // below must run under the same condition, or the mask would spill over to siblings.
    if (masking)
        painter.PushMask([&] { mask->DrawShape(painter, toCanvas); }, kMaskCutoff);
    for (const Transform* child : object.GetTransform().GetChildren()) {
        const SceneObject& childObject = child->GetSceneObject();
        if (Canvas::IsDrawnWithParent(childObject))
            DrawTree(childObject, painter, toCanvas * child->GetLocalToParent(), groups.Within(childObject));
    }
    if (masking)
        painter.PopMask();
}

void PlaceInWorld(Transform& transform, Vector3 position, Quaternion rotation, Vector3 scale)
{
    // Only a local scale can be set, so the parent's is divided out: a wanted 0.5 under a parent
    // of scale 2 becomes 0.25.
    if (const Ref<Transform> parent = transform.GetParent())
        scale /= parent->GetLossyScale();
    // A parent scaled to 0 on some axis ends up here. The transform is then left wholly as it was,
    // not half changed.
    if (!IsFinite(position) || !IsFinite(scale))
        return;
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    transform.SetLocalScale(scale);
}

} // namespace

void Canvas::SetRenderMode(RenderMode mode)
{
    m_RenderMode = mode;
    FitToScreen();
}

void Canvas::SetWorldCamera(const Ref<Camera>& camera)
{
    m_WorldCamera = camera;
    FitToScreen();
}

void Canvas::SetPlaneDistance(float distance)
{
    m_PlaneDistance = distance;
    FitToScreen();
}

void Canvas::SetScaleFactor(float factor)
{
    // Checked before it is stored, so a refused factor leaves the old one in force.
    if (!IsUsableScale(factor))
        throw Fault("a scale factor must be above 0 and finite, not {}", factor);
    m_ScaleFactor = factor;
    FitToScreen();
}

Ref<Camera> Canvas::GetEventCamera() const
{
    if (IsOverlay())
        return nullptr;
    // Only a world space canvas gets as far as the main camera, since one in ScreenSpaceCamera
    // mode without its own counts as an overlay above.
    return GetWorldCamera() ? GetWorldCamera() : Camera::GetMain();
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPoint) const
{
    return GetUIRect().ScreenToLocalPoint(screenPoint, GetEventCamera()).value_or(Vector2());
}

UIRect& Canvas::GetUIRect() const
{
    return *GetComponent<UIRect>();
}

Canvas* Canvas::GetParentCanvas() const
{
    // The search begins at the parent object so that the canvas does not find itself.
    const SceneObject* parent = GetSceneObject().GetParentObject();
    return parent ? parent->GetComponentInParent<Canvas>().Get() : nullptr;
}

Canvas& Canvas::GetRootCanvas() const
{
    const Canvas* parent = GetParentCanvas();
    return parent ? parent->GetRootCanvas() : const_cast<Canvas&>(*this);
}

bool Canvas::DrawsItself() const
{
    for (const Canvas* canvas = this; canvas; canvas = canvas->GetParentCanvas()) {
        if (!canvas->IsActiveAndEnabled())
            return false;
    }
    // A nested canvas that does not override sorting is drawn by the walk of the one above it, so
    // drawing it here too would show it twice.
    return overrideSorting || IsRootCanvas();
}

bool Canvas::IsDrawnWithParent(const SceneObject& object)
{
    if (!object.IsActiveSelf())
        return false;
    const Canvas* canvas = object.FindComponent<Canvas>();
    // A disabled nested canvas takes its whole subtree out of the walk. One that overrides sorting
    // is left to its own Draw.
    return !canvas || (canvas->IsEnabled() && !canvas->overrideSorting);
}

void Canvas::FitToScreen()
{
    // Setters may run before the canvas is created. Their values are stored all the same, and the
    // next fit uses them.
    if (!IsCreated() || !GetComponent<UIRect>())
        return;
    // Both ways bear repeating: covering saves the placement only once, and restoring does nothing
    // when none is saved.
    if (IsRootCanvas() && m_RenderMode != RenderMode::WorldSpace)
        CoverScreen();
    else
        RestorePlacement();
}

void Canvas::CoverScreen()
{
    UIRect& rect = GetUIRect();
    Transform& transform = GetTransform();
    // On later fits the rectangle already holds fitted values, and saving those would lose the
    // canvas's own.
    if (!m_OwnPlacement) {
        m_OwnPlacement = {rect.GetPivot(), rect.GetSizeDelta(), rect.GetAnchoredPosition3D(),
                          transform.GetLocalRotation(), transform.GetLocalScale()};
    }

    const Ref<Camera> camera = GetEventCamera();
    const Vector2 screen = camera ? camera->GetPixelSize() : GetSystem<Screen>().size;
    if (const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled()) {
        // Set directly, because SetScaleFactor would call FitToScreen and come back here. An
        // unusable factor is passed over and the last one stays, which keeps the division below
        // sound.
        if (const float factor = scaler->GetScaleFactor(screen); IsUsableScale(factor))
            m_ScaleFactor = factor;
    }
    // In UI units: a screen of 1920 by 1080 at a factor of 2 makes a canvas of 960 by 540.
    const Vector2 size = screen / m_ScaleFactor;
    if (!IsFinite(size))
        return;
    // The positions below are those of the screen's centre, so the pivot has to be there too.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSize(size);

    if (camera) {
        const Quaternion rotation = camera->GetTransform().GetRotation();
        const Vector3 centre = camera->GetTransform().GetPosition() + rotation * Vector3(0, 0, m_PlaneDistance);
        // The view's full height at that distance over the canvas's height: a half height of 5 and
        // 540 units give 10 / 540, about 0.0185 world units for each UI unit. A height of 0 gives
        // no finite scale, and PlaceInWorld then changes nothing.
        PlaceInWorld(transform, centre, rotation, Vector3(2 * camera->GetHalfViewSize(m_PlaneDistance).y / size.y));
    } else {
        // World units are pixels here, so 960 units at a scale of 2 span 1920 pixels, centred on
        // (960, 540).
        PlaceInWorld(transform, Vector3(screen / 2.0f, 0), Quaternion(), Vector3(m_ScaleFactor));
    }
}

void Canvas::RestorePlacement()
{
    // Taking the saved placement out also lets the next CoverScreen save afresh, with any changes
    // made in between.
    const std::optional<Placement> own = std::exchange(m_OwnPlacement, std::nullopt);
    if (!own)
        return;
    GetUIRect().SetPivot(own->pivot);
    GetUIRect().SetSizeDelta(own->sizeDelta);
    GetUIRect().SetAnchoredPosition3D(own->anchoredPosition);
    GetTransform().SetLocalRotation(own->localRotation);
    GetTransform().SetLocalScale(own->localScale);
}

void Canvas::Draw(Painter& painter)
{
    if (!DrawsItself())
        return;
    painter.SetSpace(GetTransform().GetLocalToWorld());
    // The walk starts from the identity because the painter's space is already the canvas's own.
    DrawTree(GetSceneObject(), painter, Matrix4(1), CanvasGroup::Effect::On(GetSceneObject()));
}

bool Canvas::IsOverlay() const
{
    const Canvas& root = GetRootCanvas();
    if (root.m_RenderMode == RenderMode::ScreenSpaceCamera)
        return !root.m_WorldCamera;
    return root.m_RenderMode != RenderMode::WorldSpace;
}

bool Canvas::IsSeenBy(const Camera& camera) const
{
    // In the other modes only the root's own camera sees it, and with none set, no camera does.
    return Drawable::IsSeenBy(camera) && (GetRenderMode() == RenderMode::WorldSpace || GetWorldCamera() == &camera);
}

void Canvas::OnEnable()
{
    Drawable::OnEnable();
    GetSystem<CanvasSystem>().canvases.Add(*this);
    FitToScreen();
}

void Canvas::OnDisable()
{
    Drawable::OnDisable();
    GetSystem<CanvasSystem>().canvases.Remove(*this);
}

void Describe(Type<Canvas>& type)
{
    type.Summary("Draws the UI graphics on its object and below, as one thing among the sprites.");
    using RenderMode = Canvas::RenderMode;
    type.Base<Drawable>();
    type.OnePerObject();
    type.Requires<UIRect>();
    type.Enum<RenderMode>("RenderMode",
                          {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                           {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                           {"WorldSpace", RenderMode::WorldSpace}},
                          "Whether a canvas covers the screen, lies before a camera or stands in the world.");
    type.Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode).Stored();
    type.Property("worldCamera", &Canvas::GetWorldCamera, &Canvas::SetWorldCamera).Stored();
    type.Property("planeDistance", &Canvas::GetPlaneDistance, &Canvas::SetPlaneDistance).Stored();
    type.Property("scaleFactor", &Canvas::GetScaleFactor, &Canvas::SetScaleFactor).Stored();
    type.Field("overrideSorting", &Canvas::overrideSorting);
    // This and the properties after it have no setter: they are worked out when read.
    type.Property("eventCamera", &Canvas::GetEventCamera);
    type.Property("uiRect", &Canvas::GetUIRect);
    type.Property("rootCanvas", &Canvas::GetRootCanvas);
    type.Property("isRootCanvas", &Canvas::IsRootCanvas);
}

} // namespace engine
