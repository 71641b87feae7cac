/*
 * Gives scripts small operations on scene objects: placing and parenting them, and changing the
 * color, sprite or text of their UI components. It also captures the screen, opens the store page,
 * reads the advertising id and handles particles and materials. Component setters look the
 * component up on each call. When it is absent, the image and text color setters log an error, and
 * the outline and shine setters do nothing; the other setters require it to be there.
 */
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/text/UIText.h"
#include "host/Util.h"
#include "input_ui/ImageAdapter.h"
#include "kits/shine/UIShine.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/outside/AndroidBridge.h"

namespace host {
namespace {

// Maps channels from 0..255 to 0..1, so (255, 51, 0, 255) becomes (1, 0.2, 0, 1). Alpha is scaled
// too: a caller that passes 1 for opaque gets about 0.004, which is nearly invisible. Nothing is
// clamped here.
Color FromBytes(float r, float g, float b, float a)
{
    return {r / 255, g / 255, b / 255, a / 255};
}

Routine Capture(int x, int y, int width, int height, Callback<void(Ref<Texture2D>)> done)
{
    // Waiting for the end of the frame means the pixels are read once drawing is finished, not
    // halfway through.
    co_await EndOfFrame{};
    const Ref<Texture2D> picture = New<Texture2D>(width, height, TextureFormat::RGB8);
    // Turns the integers into floats first, because braces do not allow a narrowing conversion
    // from int to float.
    const Vector4 area(x, y, width, height);
    picture->ReadPixels({area.x, area.y, area.z, area.w});
    done.CallIfSet(picture);
}

} // namespace

void Util::SetSizeDelta(SceneObject& object, float width, float height)
{
    object.GetComponent<UIRect>()->SetSizeDelta({width, height});
}

void Util::SetPosition(SceneObject& object, float x, float y, float z)
{
    object.GetTransform().SetPosition({x, y, z});
}

// Adds to the world position at the time of the call, so two calls with (1, 0, 0) move the object
// by 2 along x.
void Util::SetPositionOffset(SceneObject& object, float x, float y, float z)
{
    object.GetTransform().SetPosition(object.GetTransform().GetPosition() + Vector3(x, y, z));
}

void Util::SetLocalPosition(SceneObject& object, float x, float y, float z)
{
    object.GetTransform().SetLocalPosition({x, y, z});
}

// Works in the parent's space: under a parent scaled by 2, an offset of 1 moves the object 2 world
// units.
void Util::SetLocalPositionOffset(SceneObject& object, float x, float y, float z)
{
    object.GetTransform().SetLocalPosition(object.GetTransform().GetLocalPosition() + Vector3(x, y, z));
}

// The parent is a reference, so this call cannot detach a child to the top of the scene.
void Util::SetParent(SceneObject& child, SceneObject& parent, bool worldPositionStays)
{
    child.GetTransform().SetParent(parent.GetTransform(), worldPositionStays);
}

void Util::SetLocalScale(SceneObject& object, float scaleX, float scaleY, float scaleZ)
{
    object.GetTransform().SetLocalScale({scaleX, scaleY, scaleZ});
}

void Util::SetImageColor(SceneObject& object, float r, float g, float b, float a)
{
    if (const Ref<Image> image = object.GetComponent<Image>())
        image->SetColor(FromBytes(r, g, b, a));
    else
        LogError("setImageColor sceneObject{0} did not has img component", object.GetName());
}

// The object must have an Image; unlike SetImageColor, this has no branch for a missing one.
void Util::SetImageRaycast(SceneObject& object, bool isRaycast)
{
    object.GetComponent<Image>()->raycastTarget = isRaycast;
}

void Util::SetImageSprite(SceneObject& object, const Ref<Sprite>& sp)
{
    object.GetComponent<Image>()->SetSprite(sp);
}

void Util::SetImageAdapterSprite(SceneObject& object, const Ref<Sprite>& sprite)
{
    object.GetComponent<ImageAdapter>()->SetSprite(sprite);
}

void Util::SetTextColor(SceneObject& object, float r, float g, float b, float a)
{
    if (const Ref<UIText> text = object.GetComponent<UIText>())
        text->SetColor(FromBytes(r, g, b, a));
    else
        LogError("SetTextColor: {} has no UI text", object.GetName());
}

// An absent text is written as an empty string, which clears the label.
void Util::SetText(SceneObject& object, const OptionalText& str)
{
    object.GetComponent<UIText>()->SetText(str.value_or(""));
}

// Every outline on the object gets the same color. With no outline the loop does not run and
// nothing is logged.
void Util::SetOutlineColor(SceneObject& object, float r, float g, float b, float a)
{
    for (const Ref<Outline>& outline : object.GetComponents<Outline>())
        outline->SetEffectColor(FromBytes(r, g, b, a));
}

void Util::SetUIShinyEnabled(SceneObject& object, bool enabled)
{
    if (const Ref<UIShine> shine = object.GetComponent<UIShine>())
        shine->SetEnabled(enabled);
}

// The picture arrives later through cb, since the routine first waits for the end of a frame. The
// routine owns cb and its own copies of the numbers while it waits.
void Util::CaptureScreenshot(int x, int y, int width, int height, Callback<void(Ref<Texture2D>), Named<"texture">> cb)
{
    StartRoutine(Capture(x, y, width, height, std::move(cb)));
}

// Returns an empty string both when there is no id information and when the bridge throws. Only
// the exceptions leave a line in the log.
std::string Util::GetGaid() const
{
    try {
        if (const auto info = GetSystem<Services>().android->GetAdvertisingIdInfo())
            return info->id;
    } catch (const AndroidJavaException& fault) {
        LogError("AndroidJavaException: {}", fault.what());
    } catch (const std::exception& fault) {
        LogError("Exception: {}", fault.what());
    }
    return {};
}

void Util::GotoGooglePlayReview()
{
    const std::string storeHost = ServiceSettings("review").GetText("storeHost");
    // Without a host no valid link can be built, so this returns before the Android bridge is
    // used.
    if (storeHost.empty()) {
        LogError("game.json: services/review/storeHost is not set, so the store page cannot be opened");
        return;
    }
    const std::string& id = GetSystem<Application>().GetInfo().identifier;
    GetSystem<Services>().android->OpenUrl(fmt::format("https://{}/store/apps/details?id={}", storeHost, id));
}

std::vector<Particle> Util::GetAllParticles(const ParticleSystem& ps)
{
    std::vector<Particle> particles = ps.GetParticles();
    // Makes the list exactly GetMaxParticles() long: 3 particles with a maximum of 10 gain 7
    // default ones at the end. The size of the result therefore does not tell how many particles
    // are live.
    particles.resize(ps.GetMaxParticles());
    return particles;
}

void Util::SetParticles(ParticleSystem& ps, std::vector<Particle> arrs)
{
    ps.SetParticles(std::move(arrs));
}

void Util::SetAllParticlesColor(ParticleSystem& ps, Color color)
{
    ps.Recolor(color);
}

// Each success makes a new material, so a caller that wants to share one must keep it. An unknown
// shader name gives null, which the caller has to check.
Ref<Material> Util::CreateMaterialByName(std::string_view name)
{
    if (const Ref<Shader> shader = Shader::Find(name))
        return New<Material>(*shader);
    LogError("Shader not found");
    return nullptr;
}

void Util::DescribeScene(Type<Util>& type)
{
    type.StaticMethod("SetSizeDelta", &Util::SetSizeDelta);
    type.StaticMethod("SetPosition", &Util::SetPosition);
    type.StaticMethod("SetPositionOffset", &Util::SetPositionOffset);
    type.StaticMethod("SetLocalPosition", &Util::SetLocalPosition);
    type.StaticMethod("SetLocalPositionOffset", &Util::SetLocalPositionOffset);
    type.StaticMethod("SetParent", &Util::SetParent);
    // SetLocalScale is overloaded, so Taking spells out the parameter list to choose one. Both
    // overloads share a script name and differ in their arguments.
    type.StaticMethod("SetLocalScale", Taking<SceneObject&, float, float, float>(&Util::SetLocalScale));
    type.StaticMethod("SetLocalScale", Taking<SceneObject&, float>(&Util::SetLocalScale));
    type.StaticMethod("SetImageColor", &Util::SetImageColor);
    type.StaticMethod("SetImageRaycast", &Util::SetImageRaycast);
    type.StaticMethod("SetImageSprite", &Util::SetImageSprite);
    type.StaticMethod("SetImageAdapterSprite", &Util::SetImageAdapterSprite);
    type.StaticMethod("SetTextColor", &Util::SetTextColor);
    type.StaticMethod("SetText", &Util::SetText);
    type.StaticMethod("SetOutlineColor", &Util::SetOutlineColor);
    type.StaticMethod("SetAsFirstSibling", &Util::SetAsFirstSibling);
    type.StaticMethod("SetAsLastSibling", &Util::SetAsLastSibling);
    type.StaticMethod("SetUIShinyEnabled", &Util::SetUIShinyEnabled);
    type.StaticMethod("UpdateSceneObjectAnimNodes", &Util::UpdateSceneObjectAnimNodes);
    // Registered with Method, unlike the static entries around them, so this one and GetGaid are
    // called on a Util instance.
    type.Method("CaptureScreenshot", &Util::CaptureScreenshot);
    type.Method("GetGaid", &Util::GetGaid);
    type.StaticMethod("GotoReview", &Util::GotoReview);
    type.StaticMethod("GotoGooglePlayReview", &Util::GotoGooglePlayReview);
    type.StaticMethod("GotoIOSReview", &Util::GotoIOSReview);
    type.StaticMethod("GetAllParticles", &Util::GetAllParticles);
    type.StaticMethod("SetParticles", &Util::SetParticles);
    type.StaticMethod("SetAllParticlesColor", &Util::SetAllParticlesColor);
    type.StaticMethod("CreateMaterialByName", &Util::CreateMaterialByName);
}

} // namespace host
