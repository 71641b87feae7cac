/*
 * Plays clips by name through voices that move between two places: the pool of idle ones, and
 * dicClip2Source, which files those in use under their clip. Take moves a voice from the first to
 * the second, and Release moves it back. A single play gets a routine through Attend, which waits
 * for the sound to end and then releases the voice, while a loop stays until StopClip. Routines
 * end when the object becomes inactive, so single plays left behind are collected at the next
 * Take. Fades work on the volume and the effect switch on muting, so neither disturbs the other.
 */
#include "audio/AnimationAudioPlayer.h"

#include "audio/AudioManager.h"
#include "audio/ClipName.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"

namespace host {
namespace {

// Beyond this many idle voices, Release destroys the source instead of pooling it.
constexpr std::size_t kMostIdleVoices = 10'000;

// Both ends can be drawn, though Range leaves out its upper one: for 1 to 3, Range(0, 3) gives 0,
// 1 or 2, and adding 1 gives 1, 2 or 3.
int DrawBetween(int low, int high)
{
    return Random::Range(low - 1, high) + 1; // Not high + 1, which may overflow.
}

void LogLimitReached(const std::string& name)
{
    LogError("指定Clip {} 对应音源数达上限!", name);
}

} // namespace

/// A voice: one pooled source, and the state of the play that it is taken for.
class AnimationAudioPlayer::AudioSourceObject final : public Object {
public:
    explicit AudioSourceObject(AnimationAudioPlayer& owner)
        : source(owner.GetSceneObject().AddComponent<AudioSource>()), player(owner)
    {
    }

    // Resets what the last play may have left behind, so it must run before the caller sets the
    // volume, looping or playOnEnable of the new play.
    void InitAudioSource()
    {
        IsHide =
            player->GetSceneObject().GetLayer() == World::Current().GetLayers().NameToLayer("SceneObjectHideLayer");
        IsReleased = false;
        PlayVolume = 1;
        source->playOnEnable = false;
        source->SetMuted(!AudioManager::GetInstance()->IsEffectOn());
        SetVolume(GetDueVolume());
    }

    // Clears the voice's own state only; the player's Release does the filing, and needs the clip
    // that is forgotten here. The source may be gone by now, destroyed by a script or because the
    // pool was full.
    void Release()
    {
        IsReleased = true;
        IsHide = false;
        clip = nullptr;
        player->StopRoutine(std::exchange(FadeCo, nullptr));
        player->StopRoutine(std::exchange(attendant, nullptr));
        if (source) {
            source->SetClip(nullptr);
            source->SetLooping(false);
            source->Stop();
        }
    }

    void Destroy() { engine::Destroy(source); }
    void Play() { source->Play(); }
    void SetVolume(float value) { source->SetVolume(value); }
    float GetDueVolume() const { return IsHide ? 0 : PlayVolume; }
    bool IsLoop() const { return source && source->IsLooping(); }

    Routine Fade()
    {
        const float from = source->GetVolume();
        const float to = GetDueVolume();
        // The time is in proportion to the way still to go. With a play volume of 0.8 and a
        // fadeDuration of 0.15, hiding from 0.4 takes 0.4 / 0.8 * 0.15 = 0.075 s, and showing from
        // 0.2 takes 0.6 / 0.8 * 0.15 = 0.1125 s. A play volume of 0 would divide by zero, so it
        // takes no time.
        const float seconds = PlayVolume > 0 ? (IsHide ? from : to - from) / PlayVolume * fadeDuration : 0;
        for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta()) {
            SetVolume(Lerp(from, to, elapsed / seconds));
            co_await NextFrame{};
        }
        // Lands on the exact volume, which the loop stops short of, and does the whole job when
        // there is no time to fade.
        SetVolume(to);
    }

    // The volume when fully shown, which fades are measured against.
    float PlayVolume = 1;
    bool IsReleased = true;
    bool IsHide = false;
    Ref<AudioSource> source;
    Ref<AnimationAudioPlayer> player;
    Ref<RunningRoutine> FadeCo;
    // Set by Attend and cleared by Release, so a finished one on a live voice means that the
    // routine was cut off.
    Ref<RunningRoutine> attendant;
    /// What it is filed under, whatever a script does to the source.
    Ref<AudioClip> clip;
};

void AnimationAudioPlayer::OnCreate()
{
    // The event is held in a member so that OnDestroy need not ask for the manager, which may be
    // gone by then.
    m_EffectSwitch = AudioManager::GetInstance()->OnEffectSwitched;
    m_SwitchListener = [this](bool on) { OnEffectSwitched(on); };
    m_EffectSwitch.AddListener(m_SwitchListener);
}

void AnimationAudioPlayer::OnDisable()
{
    // Disabling just this component leaves the object active and the routines running, so there is
    // nothing to settle.
    if (GetSceneObject().IsActiveInHierarchy())
        return;
    // The routines end with the object's activity, but a loop resumes with it, and must not stay half faded.
    for (const Ref<AudioSourceObject>& voice : GetLiveVoices()) {
        if (voice->IsLoop())
            voice->SetVolume(voice->GetDueVolume());
    }
}

void AnimationAudioPlayer::OnDestroy()
{
    // The listener captures this, so it must not outlive the component.
    m_EffectSwitch.RemoveListener(m_SwitchListener);
    for (const Ref<AudioSourceObject>& voice : std::exchange(pool, {}))
        voice->Destroy();
}

void AnimationAudioPlayer::OnEffectSwitched(bool on)
{
    // Reaches all sources on the object, including idle ones and those that the pool did not make.
    for (const Ref<AudioSource>& source : GetSceneObject().GetComponents<AudioSource>())
        source->SetMuted(!on);
}

Ref<AudioClip> AnimationAudioPlayer::FindClip(const std::string& name) const
{
    for (const Ref<AudioClip>& clip : animClips) {
        if (clip && clip->GetName() == name)
            return clip;
    }
    return nullptr;
}

// A copy that holds its own references, so callers may release voices while they walk through it.
auto AnimationAudioPlayer::GetLiveVoices() const -> Voices
{
    Voices all;
    for (const auto& [clip, voices] : dicClip2Source)
        all.insert(all.end(), voices.Items().begin(), voices.Items().end());
    return all;
}

auto AnimationAudioPlayer::Take(AudioClip& clip, int limit) -> Ref<AudioSourceObject>
{
    // Comes before the count, or plays that were cut off would go on using up the clip's limit.
    ReleaseAbandoned();
    // With a limit of 10, the tenth voice is granted and the eleventh refused.
    if (const auto* live = dicClip2Source.Find(clip); live && live->Count() >= limit)
        return nullptr;
    const Ref<AudioSourceObject> voice = TakeFromPool();
    voice->InitAudioSource();
    voice->clip = clip;
    voice->source->SetClip(clip);
    dicClip2Source.GetOrAdd(clip).Add(voice);
    return voice;
}

auto AnimationAudioPlayer::TakeFromPool() -> Ref<AudioSourceObject>
{
    // A script may have destroyed a pooled source; such voices are dropped on the way to a usable
    // one.
    while (!pool.empty()) {
        const Ref<AudioSourceObject> voice = std::move(pool.back());
        pool.pop_back();
        if (voice->source)
            return voice;
    }
    return New<AudioSourceObject>(*this);
}

void AnimationAudioPlayer::Release(AudioSourceObject& voice)
{
    // A voice pooled twice could be handed to two plays at once.
    if (voice.IsReleased)
        throw Fault("the source is in the pool already");
    if (pool.size() < kMostIdleVoices)
        pool.emplace_back(voice);
    else
        voice.Destroy();

    const List<Ref<AudioSourceObject>> live = dicClip2Source.At(voice.clip);
    live.Remove(voice);
    // The entry goes with its last voice, so the map holds only clips that are in use.
    if (live.IsEmpty())
        dicClip2Source.Remove(voice.clip);
    // Must come last, as it clears the clip that the voice was looked up by.
    voice.Release();
}

// Not in OnDisable, as a player that is disabled already is not told when its object becomes inactive.
void AnimationAudioPlayer::ReleaseAbandoned()
{
    for (const Ref<AudioSourceObject>& voice : GetLiveVoices()) {
        // A normal ending goes through Release, which clears the attendant. Loops are passed over,
        // because the end of SoundAfterSkip does not end their sound.
        if (!voice->IsLoop() && voice->attendant && voice->attendant->IsDone())
            Release(*voice);
    }
}

void AnimationAudioPlayer::Attend(AudioSourceObject& voice, const Routine& routine)
{
    voice.attendant = StartRoutine(routine);
    // Routines do not outlast the object's activity, so on an inactive object nothing would give
    // the voice back later.
    if (!GetSceneObject().IsActiveInHierarchy())
        Release(voice);
}

void AnimationAudioPlayer::PlayClip(const std::string& rawName)
{
    if (skipAnimation)
        return;
    // The raw text may leave a number to be drawn, so the lookup and the limit go by the parsed
    // name.
    const std::string name = ParseClipName(rawName, DrawBetween);
    const Ref<AudioClip> clip = FindClip(name);
    if (!clip)
        return LogError("未找到Clip - {} {}", name, rawName);
    const Ref<AudioSourceObject> voice = Take(*clip, oneClipSourceMaxCnt);
    if (!voice)
        return LogLimitReached(name);

    // InitAudioSource has set the volume for a play volume of 1, so it is set again once the real
    // one is known.
    voice->PlayVolume = ParseClipVolume(rawName);
    voice->SetVolume(voice->GetDueVolume());
    voice->Play();
    Attend(*voice, ReleaseAfterPlay(voice));
}

Routine AnimationAudioPlayer::ReleaseAfterPlay(Ref<AudioSourceObject> voice)
{
    while (voice->source && voice->source->IsPlaying())
        co_await NextFrame{};
    Release(*voice);
}

void AnimationAudioPlayer::PlayClipLoop(const std::string& rawName)
{
    // The whole text must equal the clip's name here, as it is not parsed first.
    const Ref<AudioClip> clip = FindClip(rawName);
    if (!clip)
        return LogError("未找到Clip - {}", rawName);
    const Ref<AudioSourceObject> voice = Take(*clip, 1);
    if (!voice)
        return LogLimitReached(rawName);

    voice->PlayVolume = ParseClipVolume(rawName);
    voice->source->SetLooping(true);
    // Lets the loop resume when the object becomes active again; InitAudioSource turns this off
    // for the voice's next play.
    voice->source->playOnEnable = true;
    if (skipAnimation)
        voice->SetVolume(0);
    voice->Play();
    if (skipAnimation)
        Attend(*voice, SoundAfterSkip(voice));
}

Routine AnimationAudioPlayer::SoundAfterSkip(Ref<AudioSourceObject> voice)
{
    while (skipAnimation)
        co_await NextFrame{};
    // The voice may have been faded out during the skip, and must then stay silent.
    if (!voice->IsHide)
        voice->SetVolume(voice->PlayVolume);
}

void AnimationAudioPlayer::StopClip(const std::string& name)
{
    if (const auto* live = dicClip2Source.Find(FindClip(name))) {
        // Works on a copy, because each Release takes a voice out of the list and the last one
        // removes the list from the map.
        for (const Ref<AudioSourceObject>& voice : Voices(live->Items()))
            Release(*voice);
    }
}

void AnimationAudioPlayer::PlayClipHeadTrail(const std::string& name, float duration)
{
    // A disabled source on the object turns this kind of play off.
    if (const Ref<AudioSource> own = GetComponent<AudioSource>(); own && !own->IsEnabled())
        return;
    const Ref<AudioClip> clip = FindClip(name);
    const Ref<AudioSourceObject> voice = clip ? Take(*clip, oneClipSourceMaxCnt) : nullptr;
    if (!voice)
        return;

    const float length = clip->GetLength();
    voice->Play();
    // For a clip of 4 s and a duration of 2, the first 2 s play and then the part from 3 s on. The
    // clamp keeps the jump within the clip: a duration of 10 gives -1, and so 0, while a negative
    // one starts the tail at the clip's end.
    Attend(*voice, JumpToTail(voice, length / 2, std::clamp(length - duration / 2, 0.0f, length)));
}

Routine AnimationAudioPlayer::JumpToTail(Ref<AudioSourceObject> voice, float headSeconds, float tailStart)
{
    co_await Seconds{headSeconds};
    if (const Ref<AudioSource> source = voice->source) {
        source->Stop();
        source->SetTime(tailStart);
        source->Play();
    }
    // Awaited as part of this routine, so the attendant covers the tail as well.
    co_await ReleaseAfterPlay(voice);
}

void AnimationAudioPlayer::FadeAll(bool hide)
{
    for (const Ref<AudioSourceObject>& voice : GetLiveVoices()) {
        voice->IsHide = hide;
        // Two fades on one voice would both set its volume, so the old one ends first. The new one
        // starts from the volume reached so far.
        StopRoutine(voice->FadeCo);
        voice->FadeCo = StartRoutine(voice->Fade());
    }
}

void Describe(Type<AnimationAudioPlayer>& type)
{
    type.Summary("Plays the clips that animation events name, on pooled sources of its object.");
    using Self = AnimationAudioPlayer;

    type.Base<Component>();
    type.StaticField("oneClipSourceMaxCnt", &Self::oneClipSourceMaxCnt);
    type.StaticField("fadeDuration", &Self::fadeDuration);
    type.Field("animClips", &Self::animClips);
    type.Method("PlayClip", &Self::PlayClip);
    type.Method("PlayClipLoop", &Self::PlayClipLoop);
    type.Method("StopClip", &Self::StopClip);
    type.Method("SetClipDuration", &Self::SetClipDuration);
    type.Method("PlayClipInDuration", &Self::PlayClipInDuration);
    type.Method("PlayClipHeadTrail", &Self::PlayClipHeadTrail);
    // Show and Hide are second names for FadeIn and FadeOut.
    type.Method("Show", &Self::FadeIn);
    type.Method("FadeIn", &Self::FadeIn);
    type.Method("Hide", &Self::FadeOut);
    type.Method("FadeOut", &Self::FadeOut);
    type.Method("SkipMode", &Self::SkipMode);
    type.Method("NormalMode", &Self::NormalMode);
    type.Method("StopAudioEffect", [](Self&, AudioSource& source) { source.Stop(); });
    type.Method("StopGivenRoutine", [](Self& self, const Ref<RunningRoutine>& routine) { self.StopRoutine(routine); });
}

} // namespace host
