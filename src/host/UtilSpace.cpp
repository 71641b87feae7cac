/*
 * Answers questions about space for scripts: what lies under a screen point, how screen, world and
 * canvas positions convert, how UI rectangles overlap or stick out, and where the path of a shot
 * bends. Where a camera may be left out, the main camera is used. UIRectOverlap compares
 * rectangles in world space, while the containment checks between two rectangles project both
 * through the main camera and compare them on the screen.
 */
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "host/Util.h"
#include "puzzle/elements/Elements.h"

namespace host {
namespace {

// There must be a main camera whenever null is passed. It is looked up on each call, so a change
// of main camera takes effect at once.
Camera& GivenOrMain(const Ref<Camera>& camera)
{
    return camera ? *camera : *Camera::GetMain();
}

// Returns the object of the one hit that Raycast reports, with no distance limit, or null. Objects
// outside the mask are ignored by the ray.
Ref<SceneObject> FindObjectAt(const Camera& camera, Vector2 screenPoint, LayerMask mask)
{
    const auto hit = Physics::Raycast(camera.ScreenPointToRay({screenPoint, 0}), Physics::kUnlimited, mask);
    return hit ? &hit->GetSceneObject() : nullptr;
}

Rect GetWorldRect(const UIRect& rect)
{
    // Corners 0 and 2 are diagonal opposites, so their difference is the size: (1, 2) and (4, 6)
    // give a rectangle at (1, 2) that is 3 wide and 4 high. Corner 0 is expected to be the lower
    // left one. Depth is dropped.
    const std::array corners = rect.GetWorldCorners();
    const Vector3 size = glm::abs(corners[2] - corners[0]);
    return {corners[0].x, corners[0].y, size.x, size.y};
}

bool EndsElementPath(const SceneObject& object)
{
    return object.FindComponent<PuzzleRoot>() || object.GetName() == "Canvas (Environment)";
}

} // namespace

int Util::NameToLayer(std::string_view name)
{
    return World::Current().GetLayers().NameToLayer(name);
}

std::string Util::LayerToName(int layer)
{
    return World::Current().GetLayers().LayerToName(layer);
}

int Util::NameToMask(std::string_view name)
{
    return World::Current().GetLayers().NameToMask(name);
}

Ref<SceneObject> Util::RaycastSceneObject(const Camera& camera, Vector2 mousePos, std::string_view maskName)
{
    return FindObjectAt(camera, mousePos, NameToMask(maskName));
}

// Two tests must agree: the event system reports the pointer over UI, and a physics ray through
// the mouse hits an object on the "UI" layer. UI that the ray cannot hit gives false.
bool Util::IsRayCastUI()
{
    const Ref<EventSystem> events = EventSystem::GetCurrent();
    if (!events || !events->IsPointerOverUI())
        return false;
    const Ref<SceneObject> hit = FindObjectAt(*Camera::GetMain(), Input::GetMousePosition(), kAllLayers);
    return hit && hit->GetLayer() == NameToLayer("UI");
}

Vector3 Util::ScreenPosToWorldPosForSpriteRenderer(const SpriteRenderer& spriteRenderer, float focusX, float focusY,
                                                   const Ref<Camera>& camera)
{
    const Camera& viewer = GivenOrMain(camera);
    // The conversion needs the distance from the camera as its z: a sprite at z 0 seen from z -10
    // gives 10. Measuring along world z assumes that the camera looks along that axis.
    const float depth = spriteRenderer.GetTransform().GetPosition().z - viewer.GetTransform().GetPosition().z;
    return viewer.ScreenToWorldPoint({focusX, focusY, depth});
}

Vector3 Util::ScreenPosToWorldPosForUI(Vector2 screenPos, const Ref<UIRect>& canvasRect, const Ref<Camera>& camera)
{
    // Without a given rectangle, an object named "Canvas" with a UIRect must exist in the scene.
    const Ref<UIRect> rect = canvasRect ? canvasRect : SceneObject::Find("Canvas")->GetComponent<UIRect>();
    return rect->ScreenToWorldPoint(screenPos, GivenOrMain(camera)).value_or(Vector3());
}

Vector2 Util::WorldPositionToCanvasPosition(Vector3 world, const Canvas& canvas)
{
    return canvas.ScreenToCanvasPoint(world);
}

// Takes the extremes of the projected corners, so a rotated rectangle yields the upright box
// around it, which is larger than the rectangle itself.
Rect Util::GetScreenRectForUIRect(const UIRect& uiRect)
{
    const Ref<Camera> camera = Camera::GetMain();
    // The box starts inside out, with min at plus and max at minus infinity, so the first corner
    // replaces both.
    Vector2 min(std::numeric_limits<float>::infinity());
    Vector2 max = -min;
    for (const Vector3& corner : uiRect.GetWorldCorners()) {
        const Vector2 point = camera->WorldToScreenPoint(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

bool Util::SpriteRendererContainsScreenPos(const SpriteRenderer& spriteRenderer, Vector2 screenPos,
                                           const Ref<Camera>& camera)
{
    const Vector3 point = GivenOrMain(camera).ScreenToWorldPoint({screenPos, 0});
    const Bounds bounds = spriteRenderer.GetBounds();
    // The comparisons are strict, so a point exactly on an edge is outside. The bounds form an
    // upright box, so the empty corners around a rotated sprite count as inside.
    return bounds.Min().x < point.x && point.x < bounds.Max().x && bounds.Min().y < point.y && point.y < bounds.Max().y;
}

bool Util::UIContainScreenPos(const UIRect& uiRect, Vector2 screenPos, const Ref<Camera>& camera)
{
    return uiRect.ContainsScreenPoint(screenPos, GivenOrMain(camera));
}

bool Util::UIRectOverlap(const UIRect& rect1, const UIRect& rect2)
{
    return GetWorldRect(rect1).Overlaps(GetWorldRect(rect2));
}

bool Util::IsUIRectFullyContains(const UIRect& rt1, const UIRect& rt2)
{
    return GetUIRectOutSideType(rt1, rt2) == OutSide::None;
}

// Reports one side only, even when rt2 sticks out on several. The lower left corner is tested
// first, so a rectangle past both the left and the top edge gives Left.
Util::OutSide Util::GetUIRectOutSideType(const UIRect& rt1, const UIRect& rt2)
{
    const Rect outer = GetScreenRectForUIRect(rt1);
    const Rect inner = GetScreenRectForUIRect(rt2);
    // The upper left corner decides. With outer from (0, 0) to (100, 100), an inner one from (20,
    // -10) to (60, 50) has (20, 50) inside, so it leaves through the bottom. One from (-10, 20) to
    // (50, 60) has (-10, 60) outside, so it leaves on the left.
    if (!outer.Contains(inner.Min()))
        return outer.Contains({inner.x, inner.Max().y}) ? OutSide::Bottom : OutSide::Left;
    if (outer.Contains(inner.Max()))
        return OutSide::None;
    // Here the lower right corner decides: inside means that only the top edge is crossed, outside
    // means the right one is.
    return outer.Contains({inner.Max().x, inner.y}) ? OutSide::Top : OutSide::Right;
}

// Climbs from the element to its ancestors and joins the names in reverse, so c under b under a
// gives "a/b/c". The object that ends the climb is left out, and a null transform gives an empty
// string.
std::string Util::GetPuzzleElementPath(const Ref<Transform>& transform)
{
    std::vector<std::string_view> names;
    for (Ref<Transform> step = transform; step && !EndsElementPath(step->GetSceneObject()); step = step->GetParent())
        names.push_back(step->GetName());
    return fmt::format("{}", fmt::join(names.rbegin(), names.rend(), "/"));
}

// Degrees from the positive x axis, between -180 and 180: (0, 1) gives 90, (-1, 0) gives 180 and
// (0, 0) gives 0.
double Util::GetAngleByPos(float diffX, float diffY)
{
    return glm::degrees(std::atan2(static_cast<double>(diffY), static_cast<double>(diffX)));
}

Vector3 Util::GetShootPath(float x1, float y1, float x2, float y2, float angle)
{
    const Vector3 from(x1, y1, 0);
    const Vector3 to(x2, y2, 0);
    const Vector3 way = to - from;
    const float squaredLength = glm::dot(way, way);
    // At 90 degrees the two legs would be parallel and never meet, and equal points would divide
    // by zero. Both cases return the midpoint.
    if (squaredLength == 0 || angle == 90)
        return (from + to) * 0.5f;
    const Vector3 aim = FromEuler({0, 0, angle}) * way;
    // The dot product over the squared length is the cosine of the angle, so this scales the
    // turned vector until it reaches halfway along the straight line. From (0, 0) to (10, 0) at 45
    // degrees the bend is (5, 5).
    return {Vector2(from + aim * (0.5f / (glm::dot(way, aim) / squaredLength))), 0};
}

std::vector<Vector3> Util::CreateShootPath(float x1, float y1, float x2, float y2, float angle)
{
    return {{x1, y1, 0}, GetShootPath(x1, y1, x2, y2, angle), {x2, y2, 0}};
}

void Util::DescribeSpace(Type<Util>& type)
{
    type.Enum<OutSide>("OutSide",
                       {{"None", OutSide::None},
                        {"Top", OutSide::Top},
                        {"Bottom", OutSide::Bottom},
                        {"Left", OutSide::Left},
                        {"Right", OutSide::Right}},
                       "On which side one UI rectangle lies outside another.");
    type.StaticMethod("NameToLayer", &Util::NameToLayer);
    type.StaticMethod("LayerToName", &Util::LayerToName);
    type.StaticMethod("NameToMask", &Util::NameToMask);
    type.StaticMethod("RaycastSceneObject", &Util::RaycastSceneObject);
    type.StaticMethod("IsRayCastUI", &Util::IsRayCastUI);
    type.StaticMethod("ScreenPosToWorldPosForSpriteRenderer", &Util::ScreenPosToWorldPosForSpriteRenderer);
    type.StaticMethod("ScreenPosToWorldPosForUI", &Util::ScreenPosToWorldPosForUI);
    type.StaticMethod("WorldPositionToCanvasPosition", &Util::WorldPositionToCanvasPosition);
    type.StaticMethod("GetScreenRectForUIRect", &Util::GetScreenRectForUIRect);
    type.StaticMethod("SpriteRendererContainsScreenPos", &Util::SpriteRendererContainsScreenPos);
    type.StaticMethod("UIContainScreenPos", &Util::UIContainScreenPos);
    type.StaticMethod("UIRectOverlap", &Util::UIRectOverlap);
    type.StaticMethod("IsUIRectFullyContains", &Util::IsUIRectFullyContains);
    type.StaticMethod("GetUIRectOutSideType", &Util::GetUIRectOutSideType);
    type.StaticMethod("GetPuzzleElementPath", &Util::GetPuzzleElementPath);
    type.StaticMethod("GetShootPath", &Util::GetShootPath);
    type.StaticMethod("CreateShootPath", &Util::CreateShootPath);
    // Three overloads share this script name, and Taking picks each by its parameter list.
    type.StaticMethod("GetAngleByPos", Taking<float, float>(&Util::GetAngleByPos));
    type.StaticMethod("GetAngleByPos", Taking<Vector3, Vector3>(&Util::GetAngleByPos));
    type.StaticMethod("GetAngleByPos", Taking<float, float, Vector3>(&Util::GetAngleByPos));
}

} // namespace host
