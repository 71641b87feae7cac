/*
 * Fits sprites, UI objects and a camera to the screen by turning sizes from ScreenInfo into a
 * position, a scale, a bar size or a field of view. The one-time components work in OnCreate,
 * OnStart or OnEnable, so their fields have to be set before that. WidthDrivenScaler computes its
 * scale anew each frame, from the width of its source and not from the screen. SpriteLayout and
 * CGBlackEdge need world units and so depend on the main camera, while the other screen-based
 * components use only the pixel size.
 */
#include "input_ui/ScreenFitting.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/ui/UIRect.h"
#include "input_ui/ScreenInfo.h"

namespace host {

void SpriteLayout::OnEnable()
{
    // The order matters: ApplyLayout places the sprite by the width and height measured here.
    InitSpriteLayoutComp();
    ApplyLayout();
}

void SpriteLayout::InitSpriteLayoutComp()
{
    sprite = GetComponent<SpriteRenderer>()->sprite;
    spritePixelWidth = sprite->GetRect().width;
    spritePixelHeight = sprite->GetRect().height;
    spriteWidth = sprite->GetBounds().size.x;
    spriteHeight = sprite->GetBounds().size.y;
}

// Enough by itself after a change of pivot or distance. After a change of sprite,
// InitSpriteLayoutComp has to run first, or the old size is used.
void SpriteLayout::ApplyLayout()
{
    // At 100 pixels per unit, a distance of 50 pixels becomes 0.5 units.
    const Vector2 distance = editByPixel ? distanceToScreenAnchor / ScreenInfo::PixelPerUnit() : distanceToScreenAnchor;
    // For a sprite of 4 by 2 units, a pivot of (0, 1) gives (-2, 1). Subtracting that puts the
    // centre 2 to the right of the anchor and 1 below it, so that the top left corner lies on the
    // anchor.
    const Vector2 centreToPivot = (pivot - 0.5f) * Vector2(spriteWidth, spriteHeight);
    GetTransform().SetPosition({ScreenInfo::GetAnchorPosition(alignmentToScreen) + distance - centreToPivot, 0});
}

void EdgeUI::OnCreate()
{
    const Ref<SceneObject> canvas = autoCalc ? SceneObject::Find("Canvas") : nullptr;
    const Ref<UIRect> area = canvas ? canvas->GetComponent<UIRect>() : nullptr;
    if (!area)
        return;
    // A canvas 2400 units wide on a screen of 1200 by 1080 pixels has 2 units per pixel. Half the
    // height is 540 pixels, so at a local scale of 1 the edge is 1080 units from the centre.
    const float unitsPerPixel = area->GetRect().width / ScreenInfo::ScreenPixelSize().x;
    const float halfHeight = std::trunc(ScreenInfo::ScreenPixelSize().y / 2);
    const float toEdge = unitsPerPixel * halfHeight / GetTransform().GetLocalScale().x;
    Vector3 position = GetTransform().GetLocalPosition();
    // The values of Edge serve as signs, so a positive offset leads inwards at both edges: with
    // the edge at 1080, an offset of 80 gives 1000 at the top and -1000 at the bottom.
    position.y = static_cast<float>(m_Edge) * (toEdge - static_cast<float>(offset));
    GetTransform().SetLocalPosition(position);
}

void UIRecovery::OnStart()
{
    // The canvas is only a condition and nothing is read from it. Without it, fitFinish is not
    // raised either.
    if (!SceneObject::Find("Canvas"))
        return;
    // The default design of 2400 by 1080 on a screen of 1920 by 1080 gives min(0.8, 1) = 0.8.
    const float scale = ScaleToFit({designWidth, designHeight}, ScreenInfo::ScreenPixelSize());
    GetTransform().SetLocalScale({scale, scale, 1});
    // Raised after the scale is set, so that listeners find the object fitted.
    fitFinish.Invoke();
}

void ComicResolution::OnCreate()
{
    const Vector2 screen = ScreenInfo::ScreenPixelSize();
    // Screen pixels per design unit. A screen of 3072 by 2160 gives 2 and so counts as 1536 by
    // 1080, into which the default safe area fits at 1536 / 1920 = 0.8.
    spritePerScreenPixel = screen.y / designHeight;
    const float scale = ScaleToFit({safeWidth, safeHeight}, screen / spritePerScreenPixel);
    GetTransform().SetLocalScale({scale, scale, 1});
}

Ref<SpriteRenderer> CGBlackEdge::FindBar(std::string_view name) const
{
    // A missing child and a child without a renderer both give null, and OnCreate then leaves both
    // bars as they are.
    const Ref<Transform> child = GetTransform().Find(name);
    return child ? child->GetComponent<SpriteRenderer>() : nullptr;
}

void CGBlackEdge::OnCreate()
{
    top = FindBar("Top");
    bottom = FindBar("Bottom");
    if (!top || !bottom)
        return;
    const Vector2 screen = ScreenInfo::ScreenPixelSize();
    // The height of the design when it is as wide as the screen. The cast comes first, so that
    // neither the product nor the quotient is computed in integers.
    const int contentHeight = ToInt(static_cast<double>(Screen::GetWidth()) * DesignHeight / DesignWidth);
    const float extra = screen.y - static_cast<float>(contentHeight);
    // The design fills the height or more, so there is nothing to cover.
    if (extra <= 0) {
        for (SceneObject* bar : {&top->GetSceneObject(), &bottom->GetSceneObject()})
            bar->SetActive(false);
        return;
    }
    const float pixelsPerUnit = ScreenInfo::PixelPerUnit().y;
    const Vector2 size = Vector2(screen.x, extra / 2) / pixelsPerUnit;
    // The centre of the upper bar, half a bar below the screen's edge. With 1200 pixels of height,
    // 1080 of content and 100 pixels per unit, each bar is 0.6 units high and y is (1200 - 60) /
    // 200 = 5.7, which covers 5.4 to 6.
    const float y = (screen.y - std::trunc(extra / 2)) / (2 * pixelsPerUnit);
    top->SetSize(size);
    top->GetTransform().SetLocalPosition({0, y, 0});
    bottom->SetSize(size);
    bottom->GetTransform().SetLocalPosition({0, -y, 0});
}

void CameraAdjust::OnStart()
{
    constexpr Vector2 kDesign{720, 1280};
    const Vector2 screen = ScreenInfo::ScreenPixelSize();
    // The screen's height once its width is scaled to 720: a screen of 1080 by 2340 gives 1560,
    // and the field of view grows by 1560 / 1280, about 1.22.
    const float height = static_cast<float>(RoundToInt(kDesign.x / screen.x * screen.y));
    // The maximum keeps the factor from falling below 1, so a wider screen leaves the camera
    // unchanged.
    GetComponent<Camera>()->fieldOfView *= std::max(height, kDesign.y) / kDesign.y;
}

void WidthDrivenScaler::Reset()
{
    // Fills only what is empty, so references that were assigned before creation survive.
    if (!target)
        target = GetTransform();
    if (!sourceRect)
        sourceRect = GetComponent<UIRect>();
}

void WidthDrivenScaler::OnFrame()
{
    // Written as a negated comparison so that it also turns away a reference width that is not a
    // number.
    if (!sourceRect || !target || !(referenceWidth > 0))
        return;
    float scale = sourceRect->GetRect().width / referenceWidth;
    // The upper limit is applied last and wins if minScale exceeds maxScale, a case that
    // std::clamp does not allow.
    if (useClamp)
        scale = std::min(std::max(scale, minScale), maxScale);
    // The multipliers come after the limits and can lead beyond them: a scale held at 3 with an
    // xMultiplier of 2 gives 6.
    target->SetLocalScale({scale * (uniformScale ? Vector2(1) : Vector2(xMultiplier, yMultiplier)), 1});
}

void Describe(Type<SpriteLayout>& type)
{
    type.Summary("Pins a point of its sprite at a distance from a point of the screen.");
    type.Base<Component>();
    type.Field("pivot", &SpriteLayout::pivot);
    type.Field("alignmentToScreen", &SpriteLayout::alignmentToScreen);
    type.Field("distanceToScreenAnchor", &SpriteLayout::distanceToScreenAnchor);
    type.Field("editByPixel", &SpriteLayout::editByPixel);
    type.Field("sprite", &SpriteLayout::sprite).NotStored().ReadOnly();
    type.Field("spriteWidth", &SpriteLayout::spriteWidth).NotStored().ReadOnly();
    type.Field("spriteHeight", &SpriteLayout::spriteHeight).NotStored().ReadOnly();
    type.Field("spritePixelWidth", &SpriteLayout::spritePixelWidth).NotStored().ReadOnly();
    type.Field("spritePixelHeight", &SpriteLayout::spritePixelHeight).NotStored().ReadOnly();
    type.Method("InitSpriteLayoutComp", &SpriteLayout::InitSpriteLayoutComp);
    type.Method("ApplyLayout", &SpriteLayout::ApplyLayout);
}

void Describe(Type<EdgeUI>& type)
{
    type.Summary("Puts its object at a distance inside an edge of the screen.");
    type.Base<Component>();
    type.Field("offset", &EdgeUI::offset);
    type.Field("autoCalc", &EdgeUI::autoCalc);
}

void Describe(Type<TopUI>& type)
{
    type.Summary("Puts its UI object at a distance from the top of the screen.");
    type.Base<EdgeUI>();
}

void Describe(Type<BottomUI>& type)
{
    type.Summary("Puts its UI object at a distance from the bottom of the screen.");
    type.Base<EdgeUI>();
}

void Describe(Type<UIRecovery>& type)
{
    type.Summary("Scales its object so that the design fits inside the screen.");
    type.Base<Component>();
    type.Field("designWidth", &UIRecovery::designWidth);
    type.Field("designHeight", &UIRecovery::designHeight);
    type.Field("fitFinish", &UIRecovery::fitFinish);
}

void Describe(Type<ComicResolution>& type)
{
    type.Summary("Scales its object so that the safe area fits a screen as high as the design.");
    type.Base<Component>();
    type.Field("designWidth", &ComicResolution::designWidth);
    type.Field("designHeight", &ComicResolution::designHeight);
    type.Field("safeWidth", &ComicResolution::safeWidth);
    type.Field("safeHeight", &ComicResolution::safeHeight);
    type.Field("spritePerScreenPixel", &ComicResolution::spritePerScreenPixel);
}

void Describe(Type<CGBlackEdge>& type)
{
    type.Summary("Covers what a design as wide as the screen leaves free, above and below.");
    type.Base<Component>();
    type.Field("DesignWidth", &CGBlackEdge::DesignWidth);
    type.Field("DesignHeight", &CGBlackEdge::DesignHeight);
}

void Describe(Type<CameraAdjust>& type)
{
    type.Summary("Widens the view of its object's camera on an upright screen that is narrower than the design.");
    type.Base<Component>();
}

void Describe(Type<WidthDrivenScaler>& type)
{
    type.Summary("Keeps the target's scale at the width of the source over a reference width.");
    type.Base<Component>();
    type.Field("sourceRect", &WidthDrivenScaler::sourceRect);
    type.Field("target", &WidthDrivenScaler::target);
    type.Field("referenceWidth", &WidthDrivenScaler::referenceWidth);
    type.Field("uniformScale", &WidthDrivenScaler::uniformScale);
    type.Field("xMultiplier", &WidthDrivenScaler::xMultiplier);
    type.Field("yMultiplier", &WidthDrivenScaler::yMultiplier);
    type.Field("useClamp", &WidthDrivenScaler::useClamp);
    type.Field("minScale", &WidthDrivenScaler::minScale);
    type.Field("maxScale", &WidthDrivenScaler::maxScale);
    type.Method("Reset", &WidthDrivenScaler::Reset);
}

} // namespace host
