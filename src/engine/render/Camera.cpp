/*
 * Converts points between world, view, viewport and screen space and builds the camera's matrices.
 * The conversions rest on GetHalfViewSize, which gives half the visible width and height at a
 * distance, and on the transform's position and rotation. Viewport coordinates run from 0 to 1
 * across the picture, and z carries the distance along the camera's +z through each step. Enabled
 * cameras are kept in the Stage's list, where GetMain looks for one.
 */
#include "engine/render/Camera.h"

#include "engine/reflect/Type.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Stage.h"
#include "engine/scene/Screen.h"

namespace engine {

// The first camera marked as main wins, even if it draws into a texture. Failing that it is the
// first without a target texture, and with neither the result is empty.
Ref<Camera> Camera::GetMain()
{
    Camera* marked = nullptr;
    Camera* onScreen = nullptr;
    GetSystem<Stage>().cameras.ForEach([&](Camera& camera) {
        if (!marked && camera.isMain)
            marked = &camera;
        if (!onScreen && !camera.targetTexture)
            onScreen = &camera;
    });
    return marked ? marked : onScreen;
}

Vector2Int Camera::GetPixelSize() const
{
    return targetTexture ? targetTexture->GetSize() : GetSystem<Screen>().size;
}

float Camera::GetAspect() const
{
    // Converted to floats before dividing: 1920 by 1080 gives about 1.78, where integers would
    // give 1.
    const Vector2 size = GetPixelSize();
    return size.x / size.y;
}

// Distance counts only in perspective. A 60 degree field of view at distance 10 gives a half
// height of 10 * tan(30°), about 5.77. In orthographic mode orthographicSize is itself the half
// height.
Vector2 Camera::GetHalfViewSize(float distance) const
{
    const float height = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
    return {height * GetAspect(), height};
}

Matrix4 Camera::GetWorldToView() const
{
    const Transform& transform = GetTransform();
    // The translation applies to a point first and the rotation second. The conjugate undoes the
    // rotation only for a unit quaternion. The transform's scale plays no part.
    return glm::translate(glm::mat4_cast(glm::conjugate(transform.GetRotation())), -transform.GetPosition());
}

Matrix4 Camera::GetWorldToClip() const
{
    // A frustum is given by its extent on the near plane, hence that distance. Both projections
    // are left-handed with depth from -1 to 1, and take the same six arguments.
    const Vector2 half = GetHalfViewSize(orthographic ? 0 : nearClipPlane);
    const auto project = orthographic ? glm::orthoLH_NO<float> : glm::frustumLH_NO<float>;
    return project(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane) * GetWorldToView();
}

// With a half view of (10, 5), the view-space point (5, 0, 3) becomes (5 / 20 + 0.5, 0.5, 3), that
// is (0.75, 0.5, 3). A negative z marks a point behind the camera.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 view = MultiplyPoint(GetWorldToView(), world);
    const Vector2 half = GetHalfViewSize(view.z);
    if (half.y == 0) // In the very plane of a perspective camera.
        return {0.5f, 0.5f, view.z};
    return {Vector2(view) / (2.0f * half) + 0.5f, view.z};
}

// The inverse of WorldToViewportPoint: with the same half view, x = 0.75 gives (1.5 - 1) * 10 = 5.
// The z passed in must be the distance from the camera, since in perspective it scales x and y.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Vector3 view((Vector2(viewport) * 2.0f - 1.0f) * GetHalfViewSize(viewport.z), viewport.z);
    return GetTransform().GetPosition() + GetTransform().GetRotation() * view;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    // Dividing z by 1 keeps the distance as it is.
    return screen / Vector3(GetPixelSize(), 1);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    return viewport * Vector3(GetPixelSize(), 1);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const
{
    // At distance 1 the half view size is also the sideways slope. With a 90 degree view and
    // aspect 1, the middle of the right edge gives (1, 0), so the direction before normalizing is
    // (1, 0, 1). Orthographic rays are parallel and differ only in origin, which lies on the near
    // plane.
    const Vector2 slope = (Vector2(ScreenToViewportPoint(screen)) * 2.0f - 1.0f) * GetHalfViewSize(1);
    const Vector3 direction(orthographic ? Vector2() : slope, 1);
    return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}),
            GetTransform().GetRotation() * Normalized(direction)};
}

void Camera::OnEnable()
{
    GetSystem<Stage>().cameras.Add(*this);
}

// Pairs with OnEnable, so a disabled camera is no longer a candidate in GetMain.
void Camera::OnDisable()
{
    GetSystem<Stage>().cameras.Remove(*this);
}

void Describe(Type<Camera>& type)
{
    type.Summary("Draws what it sees along its object's +z, to the screen or into a texture.");
    using ClearMode = Camera::ClearMode;
    type.Base<Component>();
    type.OnePerObject();
    type.Enum<ClearMode>("ClearMode", {{"Color", ClearMode::Color}, {"Depth", ClearMode::Depth}},
                         "What a camera clears before it draws.");
    type.StaticProperty("main", &Camera::GetMain);
    type.Field("isMain", &Camera::isMain);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("depth", &Camera::depth);
    type.Field("clearMode", &Camera::clearMode);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("targetTexture", &Camera::targetTexture);
    // Given a getter alone, as both values are worked out from the current target on each read.
    type.Property("pixelSize", &Camera::GetPixelSize);
    type.Property("aspect", &Camera::GetAspect);
    type.Method("WorldToViewportPoint", &Camera::WorldToViewportPoint);
    type.Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint);
    type.Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint);
    type.Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint);
    type.Method("WorldToScreenPoint", &Camera::WorldToScreenPoint);
    type.Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint);
    type.Method("ScreenPointToRay", &Camera::ScreenPointToRay);
}

} // namespace engine
