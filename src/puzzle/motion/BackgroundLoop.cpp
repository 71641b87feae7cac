/*
 * Scrolls a background with two copies of one sprite that leapfrog along an axis. OnStart makes
 * the copies if it has none, works out the distance between them and puts the second that far
 * behind the first. OnFrame then shifts both by the same step, and sends the front one behind the
 * other once it has gone that distance. GetHeading gives the direction for the placing, the step
 * and the test alike, so the three agree.
 */
#include "puzzle/motion/BackgroundLoop.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace host {

// Fills both go1 and go2, so copies made from the context menu are kept by OnStart, which calls
// this only when both are unset.
void BackgroundLoop::Create()
{
    go1 = CreateCopy();
    go2 = CreateCopy();
}

// The local pose is reset after the parent is set, because it is relative to that parent.
SceneObject& BackgroundLoop::CreateCopy()
{
    SceneObject& copy = CreateSprite();
    Transform& transform = copy.GetTransform();
    transform.SetParent(GetTransform());
    transform.SetLocalPosition({});
    transform.SetLocalScale({1, 1, 1});
    return copy;
}

SceneObject& BackgroundLoop::CreateSprite()
{
    SceneObject& object = SceneObject::Create("Background");
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sp;
    renderer.maskInteraction = maskMode;
    renderer.SetSortingOrder(sortingOrder);
    renderer.SetSortingLayerName(sortingLayerName);
    renderer.SetSharedMaterial(mat);
    // An unknown name gives a negative index, and the object then keeps the layer it was made
    // with. An empty name does the same without an error.
    if (const int layer = World::Current().GetLayers().NameToLayer(layerName); layer >= 0)
        object.SetLayer(layer);
    else if (!layerName.empty())
        LogError("{}: no layer is named \"{}\"", ToString(), layerName);
    return object;
}

Vector3 BackgroundLoop::GetHeading() const
{
    switch (moveDir) {
    case MoveDirection::Left:
        return {1, 0, 0};
    case MoveDirection::Right:
        return {-1, 0, 0};
    case MoveDirection::Top:
        return {0, -1, 0};
    case MoveDirection::Down:
        return {0, 1, 0};
    }
    // Reached only by a value outside the enum: the copies then stay where they are.
    return {};
}

void BackgroundLoop::OnStart()
{
    if (!sp)
        return;
    if (!go1 && !go2)
        Create();
    Transform& first = go1->GetTransform();
    Transform& second = go2->GetTransform();
    spr = go1->GetComponent<SpriteRenderer>();
    // The mirroring is along x whichever way the picture moves. It leaves the spacing alone, which
    // is measured with the scale of the first copy.
    if (isTextureReverseDir)
        second.SetLocalScale(second.GetLocalScale() * Vector3(-1, 1, 1));

    const Vector3 size = sp->GetBounds().size;
    // The absolute heading picks out the size along the axis of movement. A sprite 10 wide at
    // scale 2 with a gap of 1, moving along x, gives 10 * 2 + 1 = 21. This is worked out only
    // here, so a later change of gap or scale does not alter the spacing.
    space = glm::dot(size * first.GetLocalScale(), glm::abs(GetHeading())) + gap;
    first.SetLocalPosition({});
    second.SetLocalPosition(first.GetLocalPosition() - GetHeading() * space);
    LogWarning("测试 {} {} {} go2: {} {} {} {} {}", spr->GetBounds().size.x, ToText(size), space,
               ToText(second.GetLocalPosition()), ToText(first.GetLocalScale()), ToText(first.GetLossyScale()),
               ToText(second.GetLocalScale()), ToText(second.GetLossyScale()));
}

void BackgroundLoop::OnFrame()
{
    if (!run)
        return;
    Transform& first = go1->GetTransform();
    Transform& second = go2->GetTransform();
    const Vector3 heading = GetHeading();
    const Vector3 step = heading * (Time::Delta() * moveSpeed);
    first.SetLocalPosition(first.GetLocalPosition() + step);
    second.SetLocalPosition(second.GetLocalPosition() + step);
    if (glm::dot(first.GetLocalPosition(), heading) >= space) {
        // Going back by two spaces, not to a fixed place, keeps the overshoot. With a space of 21,
        // a first copy at 21.3 goes to -20.7 while the second is at 0.3, so they are still 21
        // apart.
        first.SetLocalPosition(first.GetLocalPosition() - heading * (2 * space));
        SwapGo();
    }
}

void Describe(Type<BackgroundLoop>& type)
{
    type.Summary("An endless background of two copies of a sprite.");
    using Self = BackgroundLoop;
    using enum Self::MoveDirection;

    type.Base<Component>();
    type.Enum<Self::MoveDirection>("MoveDirection", {{"Left", Left}, {"Right", Right}, {"Top", Top}, {"Down", Down}},
                                   "Which way a looping background moves.");
    type.Field("moveDir", &Self::moveDir);
    type.Field("moveSpeed", &Self::moveSpeed);
    type.Field("isTextureReverseDir", &Self::isTextureReverseDir);
    type.Field("sp", &Self::sp);
    type.Field("spr", &Self::spr);
    type.Field("go1", &Self::go1);
    type.Field("go2", &Self::go2);
    type.Field("maskMode", &Self::maskMode);
    type.Field("sortingOrder", &Self::sortingOrder);
    type.Field("sortingLayerName", &Self::sortingLayerName);
    type.Field("run", &Self::run);
    type.Field("layerName", &Self::layerName);
    type.Field("space", &Self::space);
    type.Field("gap", &Self::gap);
    type.Field("mat", &Self::mat);
    type.Method("Create", &Self::Create).ContextMenu("Create");
    type.Method("CreateSprite", &Self::CreateSprite);
    type.Method("SwapGo", &Self::SwapGo);
}

} // namespace host
