/*
 * Keeps the player's music and effect switches in memory, in step with the stored settings.
 * OnCreate loads both, publishes the component through a weak reference and fills in CDN_ROOT if
 * it is still empty. After that the setters pass each change through ChangeSwitch, and Describe
 * lists the members for reflection.
 */
#include "audio/ByteAudioManager.h"

#include "audio/Switches.h"
#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Type.h"

namespace host {
namespace {

std::string GetResourceHost()
{
    const Value name = JsonToValue(GetSystem<Application>().GetGameSetting("miniGameResourceHost"));
    // A missing setting falls back to localhost, while a value of another kind than text ends in a
    // Fault.
    if (name.IsNil())
        return "localhost";
    if (name.GetKind() != Value::Kind::String)
        throw Fault("\"miniGameResourceHost\" in game.json must be a text");
    return name.ToString();
}

} // namespace

void ByteAudioManager::OnCreate()
{
    m_MusicOn = ReadSwitch(kMusicSwitch);
    m_EffectOn = ReadSwitch(kEffectSwitch);
    m_Instance = Ref<ByteAudioManager>(this);
    if (CDN_ROOT.empty())
        CDN_ROOT = fmt::format("http://{}/douyin/1.0.0/", GetResourceHost());
}

void ByteAudioManager::SetMusicOn(bool on)
{
    // ChangeSwitch compares with the member and updates it by reference, so assigning it here
    // first would leave the change unsaved.
    ChangeSwitch(kMusicSwitch, m_MusicOn, on);
}

void ByteAudioManager::SetEffectOn(bool on)
{
    ChangeSwitch(kEffectSwitch, m_EffectOn, on);
}

void Describe(Type<ByteAudioManager>& type)
{
    type.Summary("The audio service of the short-video edition, which keeps the switches.");
    using Self = ByteAudioManager;

    type.Base<Component>();
    type.StaticProperty("m_Instance", &Self::GetInstance);
    type.StaticMethod("GetInstance", &Self::GetInstance);
    type.Field("CDN_ROOT", &Self::CDN_ROOT);
    type.Field("m_CurMusicPath", &Self::m_CurMusicPath).NotStored().ReadOnly();
    type.Property("musicOn", &Self::IsMusicOn, &Self::SetMusicOn);
    type.Property("effectOn", &Self::IsEffectOn, &Self::SetEffectOn);
    type.Method("PlayMusic", &Self::PlayMusic).Defaults(true, std::string());
    type.Method("PlayEffect", &Self::PlayEffect).Defaults(0.0f, 0.0f);
    type.Method("StopAllEffects", &Self::StopAllEffects);
    type.Method("StopMusic", &Self::StopMusic);
}

} // namespace host
