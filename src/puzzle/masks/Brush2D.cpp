/*
 * Paints the pointer's strokes into render textures and shows the result on a raw image. OnStart
 * gives the brush material the board's size and pivot, makes three textures and fills them. Each
 * frame then turns the pointer into a previous and a current point, raises the press events, and
 * runs the brush material from one buffer into the other. The present material carries that buffer
 * into the target, which is the texture on screen.
 */
#include "puzzle/masks/Brush2D.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIRect.h"
#include "input_ui/InputDetect.h"

namespace host {
namespace {

// Goes to the brush material as _FromTo whenever there is no stroke.
constexpr Vector4 kNoStroke{-1, -1, -1, -1};

bool IsHidden(const SceneObject& object)
{
    return object.GetLayer() == World::Current().GetLayers().NameToLayer("SceneObjectHideLayer");
}

} // namespace

void Brush2D::OnStart()
{
    if (!_brushMaterial || !_presentMaterial)
        throw Fault("a board needs its _brushMaterial and its _presentMaterial");
    _img = GetComponent<RawImage>();
    _rt = GetComponent<UIRect>();
    _rtWidth = ToInt(_rt->GetRect().width);
    _rtHeight = ToInt(_rt->GetRect().height);
    _brushMaterial->SetInt("_ScreenWidth", _rtWidth);
    _brushMaterial->SetInt("_ScreenHeight", _rtHeight);
    _brushMaterial->SetVector("_Pivot", {_rt->GetPivot(), 0, 0});
    _brushMaterial->SetVector("_FromTo", kNoStroke);

    CreateTextures();
    _img->SetTexture(target);
    // Fills the new textures before the first stroke reads one of them.
    CleanBoard();
}

void Brush2D::CreateTextures()
{
    // The target is made last: if a texture cannot be made, it stays null, and OnFrame takes that
    // as a board that has not started.
    for (Ref<RenderTexture>* texture : {&_rt1, &_rt2, &target})
        *texture = New<RenderTexture>(_rtWidth, _rtHeight);
    _rt1->SetName("rt1");
    _rt2->SetName("rt2");
    _activeRT = _rt1;
}

void Brush2D::CleanBoard()
{
    const Ref<Texture2D> picture = useOriImage ? oriImage->GetTexture() : nullptr;
    // The two buffers are reset as well, because the next stroke builds on one of them and would
    // bring the old drawing back.
    for (const Ref<RenderTexture>& texture : {target, _rt1, _rt2}) {
        texture->Clear(useOriImage ? Color::White().WithAlpha(0) : initColor);
        if (useOriImage)
            Graphics::Blit(*picture, texture, New<Material>(*Shader::Find("UI/Default")));
    }
}

void Brush2D::OnFrame()
{
    if (!target)
        return;
    // Runs even when drawing is off, so that switching it on in the middle of a press continues
    // from the last frame's point and not from an old one.
    TrackPointer();
    if (Enable)
        Draw();
}

std::optional<Vector2> Brush2D::FindPointer() const
{
    const Ref<InputDetect> input = InputDetect::GetInstance();
    if (!input || !input->IsPressed() || IsHidden(GetSceneObject()))
        return std::nullopt;
    const std::optional<Vector2> point =
        _rt->ScreenToLocalPoint(input->CurrentFramePointerScreenPosition(), Camera::GetMain());
    if (!point)
        return std::nullopt;
    // On a board 400 wide, a point 100 units to the right of the pivot gives 0.25, and one to the
    // left is negative.
    return *point / Vector2(_rtWidth, _rtHeight);
}

void Brush2D::TrackPointer()
{
    const std::optional<Vector2> point = FindPointer();
    // The first frame of a press uses its point twice, which makes a dot and no line from the
    // previous stroke. Points A, B and then none give the pairs A-A, A-B and empty-empty.
    _prevFramePoint = point && _curFramePoint ? _curFramePoint : point;
    _curFramePoint = point;
    if (pressed == point.has_value())
        return;
    pressed = point.has_value();
    (pressed ? OnPressed : OnReleased).Invoke();
}

void Brush2D::Draw()
{
    // Both points may be dereferenced here: TrackPointer has just run, and it fills both whenever
    // it sets pressed.
    _brushMaterial->SetVector("_FromTo", pressed ? Vector4(*_prevFramePoint, *_curFramePoint) : kNoStroke);
    if (pressed)
        RenderStroke();
    _brushMaterial->SetFloat("_BrushSize", _brushSize);
    _brushMaterial->SetColor("_BrushColor", _brushColor);
}

void Brush2D::RenderStroke()
{
    // A texture cannot be read and drawn into in one pass, so the buffers change roles after each
    // stroke. The flag starts true: the first pass reads _rt1 and writes _rt2, and the second goes
    // back.
    _activeRT = _pingpongFlag ? _rt2 : _rt1;
    Graphics::Blit(_pingpongFlag ? *_rt1 : *_rt2, _activeRT, _brushMaterial);
    _pingpongFlag = !_pingpongFlag;
    _presentMaterial->SetTexture("_BrushTex", _activeRT);
    Graphics::Blit(*_activeRT, target, _presentMaterial);
}

void Describe(Type<Brush2D>& type)
{
    type.Summary("A drawing board on the object's raw image, which any press strokes.");
    type.Base<Component>();
    type.Requires<RawImage>();
    type.Field("useOriImage", &Brush2D::useOriImage);
    type.Field("oriImage", &Brush2D::oriImage);
    type.Field("initColor", &Brush2D::initColor);
    type.Field("_presentMaterial", &Brush2D::_presentMaterial);
    type.Field("_brushMaterial", &Brush2D::_brushMaterial);
    type.Field("_brushSize", &Brush2D::_brushSize).Range(0.005f, 0.3f);
    type.Field("_brushColor", &Brush2D::_brushColor);
    type.Field("OnPressed", &Brush2D::OnPressed);
    type.Field("OnReleased", &Brush2D::OnReleased);
    type.Field("Enable", &Brush2D::Enable);
    type.Method("CleanBoard", &Brush2D::CleanBoard);
}

} // namespace host
