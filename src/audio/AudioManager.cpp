/*
 * Plays music on one looping source and effects on two lists of sources, global and stage, that
 * grow as needed. An effect takes a source that is not playing, or a new one, which is reset
 * before the clip, time and volume are set. The switches mute sources instead of stopping them,
 * and listeners are told afterwards. OnCreate must run before anything plays, as it reads the
 * switches, makes the music source and publishes the instance. Fades are tweens that outlive the
 * call that starts them, so InitEffectAudioSource and FadeMusic each end an earlier one first.
 */
#include "audio/AudioManager.h"

#include "audio/Switches.h"
#include "engine/reflect/Type.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"
#include "host/ResourceManager.h"
#include "kits/tween/MediaTweens.h"

namespace host {
namespace {

Ref<AudioClip> LoadClip(const std::string& path)
{
    return ResourceManager::GetInstance()->LoadAsset(path, ObjectType<AudioClip>()).As<AudioClip>();
}

void StopAll(const std::vector<Ref<AudioSource>>& sources)
{
    // The lists may still hold sources that a script has destroyed, as they are cleaned only when
    // a free one is sought.
    for (const Ref<AudioSource>& source : sources) {
        if (source)
            source->Stop();
    }
}

} // namespace

void AudioManager::OnCreate()
{
    m_VibrateOn = ReadSwitch(kVibrateSwitch);
    m_MusicOn = ReadSwitch(kMusicSwitch);
    m_EffectOn = ReadSwitch(kEffectSwitch);
    m_Music = GetSceneObject().AddComponent<AudioSource>();
    m_Music->playOnEnable = false;
    m_Music->SetLooping(true);
    m_Music->SetVolume(kStartingMusicVolume);
    // Set last, so that whoever finds the manager finds its switches read and its music source
    // made.
    m_Instance = Ref<AudioManager>(this);
}

void AudioManager::SetMusicOn(bool on)
{
    // When ChangeSwitch reports no change, the sources are left alone and no listener is called.
    if (!ChangeSwitch(kMusicSwitch, m_MusicOn, on))
        return;
    on ? UnmuteMusic() : MuteMusic();
    OnMusicSwitched.Invoke(on);
}

void AudioManager::SetEffectOn(bool on)
{
    if (!ChangeSwitch(kEffectSwitch, m_EffectOn, on))
        return;
    // The manager's own sources are dealt with first, so listeners find them in their new state.
    // Other components mute theirs through the event.
    on ? UnmuteEffect() : MuteEffect();
    OnEffectSwitched.Invoke(on);
}

void AudioManager::SetVibrateOn(bool on)
{
    ChangeSwitch(kVibrateSwitch, m_VibrateOn, on);
}

void AudioManager::SetMuted(const Sources& sources, bool muted)
{
    for (const Ref<AudioSource>& source : sources) {
        if (source)
            source->SetMuted(muted);
    }
}

AudioManager::Sources AudioManager::GetEffectSources() const
{
    Sources all = m_Stage_Effects;
    all.insert(all.end(), m_Global_Effects.begin(), m_Global_Effects.end());
    return all;
}

// Leaves the source silent at volume 0, which is where a fade in starts from. Callers must set the
// volume or start a fade after this.
void AudioManager::InitEffectAudioSource(AudioSource& source) const
{
    TweenControls::Kill(source); // A fade of the last effect must neither turn down nor stop the next.
    source.SetMuted(!m_EffectOn);
    source.playOnEnable = false;
    source.SetTime(0);
    source.SetVolume(0);
    source.SetLooping(false);
}

AudioSource& AudioManager::GetFreeSource(Sources& sources)
{
    // A script may have destroyed one that it was given.
    std::erase_if(sources, [](const Ref<AudioSource>& source) { return !source; });
    // Destroyed sources must be gone by now, as the test calls into each one. Three effects at
    // once need three sources; a fourth reuses one of them if it has ended, and otherwise adds
    // another.
    const auto idle =
        std::ranges::find_if(sources, [](const Ref<AudioSource>& source) { return !source->IsPlaying(); });
    AudioSource& source =
        idle != sources.end() ? **idle : *sources.emplace_back(GetSceneObject().AddComponent<AudioSource>());
    InitEffectAudioSource(source);
    return source;
}

Ref<AudioSource> AudioManager::PlayEffect(const Ref<AudioClip>& audioClip, float startTime)
{
    if (!audioClip)
        return nullptr;
    AudioSource& source = GetFreeGlobalEffectSource();
    source.SetClip(audioClip);
    source.SetTime(startTime);
    // The effect volume is read when an effect starts, so a later change does not reach those
    // already playing.
    source.SetVolume(m_EffctVolume);
    source.Play();
    return source;
}

void AudioManager::PlayEffect(const std::string& path, float startTime)
{
    // If no clip is loaded, the overload returns without taking a source.
    PlayEffect(LoadClip(path), startTime);
}

Ref<AudioSource> AudioManager::PlayEffectInStage(const Ref<AudioClip>& audioClip, float startTime, bool loop,
                                                 float fade)
{
    if (!audioClip)
        return nullptr;
    AudioSource& source = GetFreeStageEffectSource();
    source.SetClip(audioClip);
    source.SetTime(startTime);
    source.SetLooping(loop);
    // The fade rises from the 0 that the reset has left; without one the volume is set outright.
    if (fade > 0)
        AudioTweens::Fade(source, m_EffctVolume, fade);
    else
        source.SetVolume(m_EffctVolume);
    source.Play();
    return source;
}

void AudioManager::PlayEffectInStage(const std::string& path, float startTime, bool loop, float fade)
{
    PlayEffectInStage(LoadClip(path), startTime, loop, fade);
}

void AudioManager::StopEffectInStage(const std::string& path, float fade)
{
    const Ref<AudioClip> clip = LoadClip(path);
    const auto found = std::ranges::find_if(
        m_Stage_Effects, [&](const Ref<AudioSource>& source) { return source && source->GetClip() == clip; });
    // An empty clip is turned away here because it would match a source that has no clip.
    if (!clip || found == m_Stage_Effects.end())
        return;
    const Ref<AudioSource> source = *found;
    // The stop waits for the end of the fade. If the source is given to another effect before
    // that, the reset kills this tween, and the new effect is not stopped.
    if (fade > 0)
        AudioTweens::Fade(*source, 0, fade).OnComplete([source] { source->Stop(); });
    else
        source->Stop();
}

void AudioManager::StopAllEffects()
{
    StopAllGlobalEffects();
    StopAllStageEffects();
}

void AudioManager::StopAllGlobalEffects()
{
    StopAll(m_Global_Effects);
}

void AudioManager::StopAllStageEffects()
{
    StopAll(m_Stage_Effects);
}

float AudioManager::GetMusicVolume() const
{
    // The source's own volume follows a running fade; the stored one stands in when the source is
    // gone.
    return m_Music ? m_Music->GetVolume() : m_MusicVolume;
}

void AudioManager::SetMusicVolume(float volume)
{
    m_MusicVolume = volume;
    if (m_Music)
        m_Music->SetVolume(volume);
}

void AudioManager::PlayMusic(const Ref<AudioClip>& clip, bool force)
{
    if (!clip)
        return LogError("<AudioManager(Error)> PlayBgm: clip is null");
    // A clip that was only recorded counts as current too, so without force it is not started
    // here.
    if (clip == m_CurMusicClip && !force)
        return;
    RecordClip(clip);
    // The stored switch may have been off since OnCreate, which does not mute the source, so it is
    // applied with each start.
    m_Music->SetMuted(!m_MusicOn);
    m_Music->SetClip(clip);
    m_Music->Play();
}

void AudioManager::PlayMusic(const std::string& path, bool force)
{
    if (const Ref<AudioClip> clip = LoadClip(path))
        PlayMusic(clip, force);
    else
        LogError("<AudioManager(Error)> PlayBgm: clip not found, path:{}", path);
}

void AudioManager::RecordClip(const Ref<AudioClip>& clip)
{
    // After A and then B, the current clip is B and the last one A. Starting B again makes both B.
    m_LastMusicClip = std::exchange(m_CurMusicClip, clip);
}

void AudioManager::ChangeBGMVolume(float target, float duration)
{
    // The target is held within 0 to 1, and a negative duration counts as 0.
    if (m_Music)
        AudioTweens::Fade(*m_Music, Clamp01(target), std::max(0.0f, duration));
}

void AudioManager::FadeMusic(float from, float to, float duration, Ease ease)
{
    // The old fade must end before the volume is set, or it would go on pulling the volume towards
    // its own target.
    if (const Ref<Tween> running = std::exchange(m_MusicFade, nullptr))
        running->Kill();
    SetMusicVolume(from);
    m_MusicFade = AudioTweens::Fade(*m_Music, to, duration).SetEase(ease).SetTarget(this);
    // Forgets the finished tween, so that the next call does not kill one that has already ended.
    m_MusicFade->OnComplete([this] { m_MusicFade = nullptr; });
}

void AudioManager::StopMusic()
{
    m_Music->Stop();
    // With no current clip, the same music can be started again even without force.
    m_CurMusicClip = nullptr;
}

void Describe(Type<AudioManager>& type)
{
    type.Summary("The game's music and effects, and the player's stored switches for them.");
    using Self = AudioManager;
    using Clip = const Ref<AudioClip>&;
    using Path = const std::string&;

    type.Base<Component>();
    type.StaticProperty("m_Instance", &Self::GetInstance);
    type.StaticMethod("GetInstance", &Self::GetInstance);
    type.StaticField("kDefaultMusicVolume", &Self::kDefaultMusicVolume);
    type.StaticField("kDefaultEffectVolume", &Self::kDefaultEffectVolume);
    type.Field("OnEffectSwitched", &Self::OnEffectSwitched);
    type.Field("OnMusicSwitched", &Self::OnMusicSwitched);
    type.Property("m_EffectOn", &Self::IsEffectOn);
    type.Property("musicOn", &Self::IsMusicOn, &Self::SetMusicOn);
    type.Property("effectOn", &Self::IsEffectOn, &Self::SetEffectOn);
    type.Property("vibrateOn", &Self::IsVibrateOn, &Self::SetVibrateOn);
    // This is the 0.85 that the music source starts with, whereas kDefaultMusicVolume above is 1.
    type.Property("defaultMusiceVolume", [](Self&) { return Self::kStartingMusicVolume; });
    type.Property("defaultEffectVolume", [](Self&) { return Self::kDefaultEffectVolume; });
    type.Property("MusicVolume", &Self::GetMusicVolume, &Self::SetMusicVolume);
    type.Field("EffctVolume", &Self::m_EffctVolume).NotStored();
    // Taking picks one overload by its parameters, as the bare name would be ambiguous. The
    // defaults are repeated because a pointer to a method does not carry them; keep them in step
    // with the header.
    type.Method("PlayEffect", Taking<Clip, float>(&Self::PlayEffect)).Defaults(0.0f);
    type.Method("PlayEffect", Taking<Path, float>(&Self::PlayEffect)).Defaults(0.0f);
    type.Method("PlayEffectInStage", Taking<Clip, float, bool, float>(&Self::PlayEffectInStage))
        .Defaults(0.0f, false, 0.0f);
    type.Method("PlayEffectInStage", Taking<Path, float, bool, float>(&Self::PlayEffectInStage))
        .Defaults(0.0f, false, 0.0f);
    type.Method("StopEffectInStage", &Self::StopEffectInStage).Defaults(0.0f);
    type.Method("StopAllEffects", &Self::StopAllEffects);
    type.Method("StopAllGlobalEffects", &Self::StopAllGlobalEffects);
    type.Method("StopAllStageEffects", &Self::StopAllStageEffects);
    type.Method("PlayMusic", Taking<Clip, bool>(&Self::PlayMusic)).Defaults(true);
    type.Method("PlayMusic", Taking<Path, bool>(&Self::PlayMusic)).Defaults(true);
    type.Method("RecordClip", &Self::RecordClip);
    type.Method("CurrentBgm", &Self::CurrentBgm);
    type.Method("ChangeBGMVolume", &Self::ChangeBGMVolume);
    type.Method("FadeMusic", &Self::FadeMusic).Defaults(Ease::Linear);
    type.Method("StopMusic", &Self::StopMusic);
}

} // namespace host
