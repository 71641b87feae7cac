/*
 * Tests the audio managers and the clip player mostly by what can be heard. Clips hold constant
 * levels, so the level of the mix tells which of them play and how loud: a test starts sounds,
 * lets time pass with Listen and compares the result with a sum of products. The first fixture
 * registers the types and spawns a manager; the second adds a player with known clips, which obeys
 * that manager's effect switch. Settings on disk carry the switches from one manager to the next,
 * and expected errors are taken out of the log.
 */
#include "audio/AnimationAudioPlayer.h"
#include "audio/AudioForAnimation.h"
#include "audio/AudioManager.h"
#include "audio/ByteAudioManager.h"
#include "audio/ClipName.h"
#include "audio/Types.h"
#include "engine/animation/Types.h"
#include "engine/assets/BundleData.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/Types.h"
#include "engine/core/StoredSettings.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/Types.h"
#include "host/ResourceManager.h"
#include "support/scene_text/SceneText.h"
#include "support/sound/Sound.h"

#include <set>

namespace {

using namespace host;
using namespace test;

// The tolerance covers the rounding of 16-bit samples, so levels that a test tells apart have to
// differ by more than 0.01.
auto About(float level)
{
    return testing::FloatNear(level, 0.01f);
}

class AudioTest : public WorldTest {
protected:
    AudioTest()
    {
        RegisterAssetsTypes(registry);
        RegisterAnimationTypes(registry);
        RegisterSoundTypes(registry);
        RegisterAudioTypes(registry);
        manager = Spawn<AudioManager>();
    }

    /// The level of the mix after that time.
    float Listen(double seconds = 0.05)
    {
        StepSeconds(seconds);
        return GetMixedLevel();
    }

    // In the order of the object's components: on the manager, the first source plays the music
    // and the next one the first effect.
    static std::vector<Ref<AudioSource>> SourcesOf(const Ref<Component>& component)
    {
        return component->GetSceneObject().GetComponents<AudioSource>();
    }

    /// Gives the path of a clip in a loaded bundle: one second at level 0.4.
    std::string LoadRain()
    {
        const std::string path = "Assets/HotUpdate/Audio/Rain.wav";
        const auto file = folder.Write(
            "bundle", GetBundlePrefix("audio") + WriteBundleData("audio", {{path, MakeSoundFile(".wav", 1, 0.4f)}}));
        Spawn<ResourceManager>().LoadFromFile("audio", file.string());
        return path;
    }

    Ref<AudioManager> manager;
};

TEST_F(AudioTest, ASoundThatCannotBeReadIsNamedWithItsBundle)
{
    const std::string damaged = "Assets/HotUpdate/Audio/Cut.mp3";
    const std::string other = "Assets/HotUpdate/Audio/Notes.mp3";
    // The length is given because the fourth byte is zero, which would end the text. This start is
    // enough to be taken for a sound that then proves damaged, while "notes" is taken for none at
    // all.
    const std::string frameAndNoise = std::string("\xFF\xFB\x90\x00", 4) + std::string(400, 'U');
    const auto file = folder.Write(
        "bundle", GetBundlePrefix("audio") + WriteBundleData("audio", {{damaged, frameAndNoise}, {other, "notes"}}));
    ResourceManager& resources = Spawn<ResourceManager>();
    resources.LoadFromFile("audio", file.string());
    // A sound that cannot be read gives an empty reference, and the error names the bundle, its
    // file and the asset.
    EXPECT_FALSE(resources.LoadAsset<AudioClip>(damaged, "audio"));
    EXPECT_FALSE(resources.LoadAsset<AudioClip>(other, "audio"));
    const auto place = HasSubstr(fmt::format(R"(the bundle "audio" at {}: )", file.string()));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(place, HasSubstr(damaged + ": the sound is damaged")),
                                              AllOf(place, HasSubstr(other + ": the sound is in no format"))));
}

TEST_F(AudioTest, SwitchesMuteWhatPlaysAndTellOfChangesOnly)
{
    std::vector<std::string> told;
    manager->OnMusicSwitched.AddListener([&](bool on) { told.push_back("music " + ToText(on)); });
    manager->OnEffectSwitched.AddListener([&](bool on) { told.push_back("effect " + ToText(on)); });
    // The music clip lasts 0.1 s but is still heard at the end of the test, so music loops. The
    // manager plays at 0.85 of a clip's level, hence (0.4 + 0.2) * 0.85 below.
    manager->PlayMusic(MakeClip(0.1f, 0.4f));
    manager->PlayEffect(MakeClip(1, 0.2f));
    // Effects are on already, so this call tells nobody: five calls give four entries in told.
    manager->SetEffectOn(true);
    EXPECT_THAT(Listen(), About(0.6f * 0.85f));

    manager->SetEffectOn(false);
    // Started while effects are off, it runs on muted. Once they are on again, both effects are
    // heard: 0.2 + 0.1.
    manager->PlayEffectInStage(MakeClip(1, 0.1f));
    EXPECT_THAT(Listen(), About(0.4f * 0.85f));
    manager->SetMusicOn(false);
    EXPECT_THAT(Listen(), About(0));
    manager->SetEffectOn(true);
    EXPECT_THAT(Listen(), About(0.3f * 0.85f));
    manager->SetMusicOn(true);
    manager->StopAllEffects();
    EXPECT_THAT(Listen(), About(0.4f * 0.85f));
    EXPECT_THAT(told, ElementsAre("effect False", "music False", "effect True", "music True"));
}

TEST_F(AudioTest, SwitchesReachTheDiskAtOnceAndTheNextManagerOfEitherEdition)
{
    manager->SetMusicOn(false);
    manager->SetVibrateOn(false);
    // Read while the manager still lives, so the setters themselves must have written the file.
    // The effect switch was not touched and has no key yet.
    const StoredSettings saved(folder / "data/settings.json");
    EXPECT_EQ(saved.GetInt("musicOn", 1), 0);
    EXPECT_EQ(saved.GetInt("vibrateOn", 1), 0);
    EXPECT_FALSE(saved.HasKey("effectOn"));

    ByteAudioManager& other = Spawn<ByteAudioManager>();
    EXPECT_FALSE(other.IsMusicOn());
    EXPECT_EQ(other.CDN_ROOT, "http://localhost/douyin/1.0.0/");
    other.SetEffectOn(false);

    AudioManager& next = Spawn<AudioManager>();
    EXPECT_EQ(AudioManager::GetInstance(), &next);
    EXPECT_FALSE(next.IsVibrateOn());
    next.PlayMusic(MakeClip(1));
    next.PlayEffect(MakeClip(1));
    // Silent for two reasons: the first manager switched the music off, and the other edition the
    // effects. Both reached this one through the settings.
    EXPECT_THAT(Listen(), About(0));
}

TEST_F(AudioTest, EffectsReuseIdleSourcesAndSurviveDestroyedOnes)
{
    const Ref<AudioClip> clip = MakeClip(1, 0.2f);
    EXPECT_FALSE(manager->PlayEffect(Ref<AudioClip>()));
    // Starts 0.9 s into a clip of 1 s, so it ends after 0.1 s. At 0.2 s the other effect alone is
    // heard, 0.2 * 0.85, and the next play gets this idle source back.
    const Ref<AudioSource> late = manager->PlayEffect(clip, 0.9f);
    const Ref<AudioSource> whole = manager->PlayEffect(clip);
    EXPECT_THAT(Listen(0.2), About(0.17f));
    EXPECT_EQ(manager->PlayEffect(clip), late);

    // The manager still has to switch, stop and play effects after one of its sources has gone.
    DestroyImmediate(whole);
    manager->SetEffectOn(false);
    manager->StopAllEffects();
    EXPECT_TRUE(manager->PlayEffect(clip) && manager->PlayEffect(clip));
}

TEST_F(AudioTest, StageEffectLoopsAndFadesInAndOutByPath)
{
    const std::string rain = LoadRain();
    manager->PlayEffectInStage(rain, 0, true, 1);
    // The fade slows towards its end: halfway through the time, it has reached 1 - 0.5 * 0.5 =
    // 0.75 of the volume.
    EXPECT_THAT(Listen(0.5), About(0.34f * 0.75f));
    EXPECT_THAT(Listen(0.7), About(0.34f));

    manager->PlayEffectInStage(rain, 0, true);
    manager->StopEffectInStage(rain, 0.5f);
    // Two loops of the same path play and one is stopped. Halfway through its fade, a quarter of
    // it is left beside the whole other one.
    EXPECT_THAT(Listen(0.25), About(0.34f * 1.25f));
    EXPECT_THAT(Listen(0.3), About(0.34f));
    // The stop took the loop that was started first.
    EXPECT_FALSE(SourcesOf(manager)[1]->IsPlaying());
}

TEST_F(AudioTest, FadeOutOfAFinishedEffectSparesTheNextOnItsSource)
{
    const std::string rain = LoadRain();
    // Ends after 0.1 s, while its fade would last 0.4 s. The next play takes over the source at
    // 0.2 s, and the old fade must neither lower nor stop it.
    manager->PlayEffectInStage(rain, 0.9f);
    manager->StopEffectInStage(rain, 0.4f);
    StepSeconds(0.2);
    manager->PlayEffectInStage(rain);
    EXPECT_THAT(Listen(0.4), About(0.34f));
}

TEST_F(AudioTest, MusicRestartsOnlyWhenForcedAndOutlastsAMissingClip)
{
    const std::string rain = LoadRain();
    const Ref<AudioSource> music = SourcesOf(manager)[0];
    manager->PlayMusic(rain);
    StepSeconds(0.5);
    // Unforced, the same music plays on; the missing and the empty clip are reported and change
    // nothing either. The time therefore stands near 0.5 s, until the forced play below starts
    // again from 0.
    manager->PlayMusic(rain, false);
    manager->PlayMusic(rain + "x");
    manager->PlayMusic(Ref<AudioClip>());
    EXPECT_THAT(log.TakeErrors(), ElementsAre("<AudioManager(Error)> PlayBgm: clip not found, path:" + rain + "x",
                                              "<AudioManager(Error)> PlayBgm: clip is null"));
    EXPECT_GT(music->GetTime(), 0.4f);
    manager->PlayMusic(rain);
    EXPECT_LT(music->GetTime(), 0.1f);

    manager->StopMusic();
    EXPECT_THAT(Listen(), About(0));
    // After a stop, even an unforced play starts the music.
    manager->PlayMusic(rain, false);
    EXPECT_THAT(Listen(), About(0.34f));
}

TEST_F(AudioTest, MusicFadeReplacesTheOneBefore)
{
    manager->PlayMusic(MakeClip(1, 0.5f));
    manager->FadeMusic(0, 1, 10);
    manager->FadeMusic(1, 0.2f, 1);
    // This fade is linear: halfway from 1 to 0.2 is 0.6, times the clip's 0.5. The earlier fade
    // must no longer write to the volume.
    EXPECT_THAT(Listen(0.5), About(0.3f));
    EXPECT_THAT(Listen(0.6), About(0.1f));
    // A volume above 1 ends as 1, and the negative second argument does not delay it.
    manager->ChangeBGMVolume(1.5f, -2);
    EXPECT_THAT(Listen(), About(0.5f));
}

// The parts after the comma fill the placeholders by position. In "Step{0},12~3,4~5" the first
// range is put in order and drawn as 3 to 12, giving 312, and the second has no placeholder. A
// part without a range leaves its placeholder as it is, even if a range follows, and so does a
// number too large for an int. Without a comma the volume stays in the name, though it still
// counts. A volume that is no finite number, or is followed by another colon, becomes 1.
TEST(ClipName, Syntax)
{
    const struct {
        const char* raw;
        const char* name; // A draw from a to b gives 100 a + b.
        float volume;
    } cases[] = {
        {"Door", "Door", 1},
        {"Door:0.5", "Door:0.5", 0.5f},
        {"Door,:0.25", "Door", 0.25f},
        {"Step{0},1~3:0.5", "Step103", 0.5f},
        {"Step{0},12~3,4~5", "Step312", 1},
        {"{1}{0}{{0}},a~b 7~ ~2~4x:loud", "{1}204{204}", 1},
        {"Step,1~3:0.5:2", "Step", 1},
        {"Step{0},x,1~3:inf", "Step{0}", 1},
        {"Step{0},1~99999999999", "Step{0}", 1},
    };
    for (const auto& [raw, name, volume] : cases) {
        EXPECT_EQ(ParseClipName(raw, [](int low, int high) { return 100 * low + high; }), name) << raw;
        EXPECT_EQ(ParseClipVolume(raw), volume) << raw;
    }
}

class ClipPlayerTest : public AudioTest {
protected:
    ClipPlayerTest() : player(Spawn<AnimationAudioPlayer>())
    {
        // An empty entry stands first, so the search by name has to get past it.
        player->animClips.Add(nullptr);
        player->animClips.Add(MakeClip(0.5f, 0.4f, "Bell"));
        player->animClips.Add(MakeQuarters());
    }

    /// One second, whose quarters have the levels 0.1, 0.2, 0.3 and 0.4.
    static Ref<AudioClip> MakeQuarters()
    {
        constexpr int kFrequency = 44'100;
        std::vector<std::int16_t> samples;
        // 3277 is about a tenth of the 16-bit range, so the quarters come out at 0.1 to 0.4, and
        // the level tells which part of the clip is playing.
        for (int quarter = 1; quarter <= 4; ++quarter)
            samples.insert(samples.end(), kFrequency / 4 * AudioClip::kChannels, 3277 * quarter);
        const Ref<AudioClip> clip = New<AudioClip>(std::move(samples), kFrequency);
        clip->SetName("Quarters");
        return clip;
    }

    Ref<AnimationAudioPlayer> player;
};

TEST_F(ClipPlayerTest, AnimationEventsPlayClipsAndReachTheScript)
{
    WriteResource("Knock.v2.wav", MakeSoundFile(".wav", 1, 0.4f));
    // The clip's name keeps its inner dot and loses just the extension. It plays from 0.1 s at 0.4
    // * 0.5 = 0.2 and is stopped at 0.3 s, between the two times at which the test listens.
    WriteResource("Clip.json", R"({"type": "AnimationClip", "events": [
        [0.1, "PlayClip", "Knock.v2,:0.5"], [0.3, "StopClip", "Knock.v2"], [0.3, "PlayEventCb"]]})");
    WriteResource("Door.json", R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "Clip.json"}]})");
    SceneObject& door = LoadObjectText(R"({"components": [{"type": "Animator", "controller": "Door.json"},
        {"type": "AnimationAudioPlayer", "animClips": ["Knock.v2.wav"]}, {"type": "AudioForAnimation"}]})");
    int calls = 0;
    door.GetComponent<AudioForAnimation>()->RegistEventCb([&] { ++calls; });
    EXPECT_THAT(Listen(0.2), About(0.2f));
    EXPECT_THAT(Listen(0.2), About(0));
    EXPECT_EQ(calls, 1);
}

TEST_F(ClipPlayerTest, DrawsEveryNumberOfARangeAndNamesWhatIsMissing)
{
    // If both numbers are equally likely, 40 draws miss one of them about once in 550 billion
    // runs. The set below folds the repeated errors.
    for (int i = 0; i < 40; ++i)
        player->PlayClip("S{0},1~2");
    // A loop takes the text as a plain name, so ",:1" makes it unknown. The two calls for "Gong"
    // report nothing.
    player->PlayClipLoop("Bell,:1");
    player->PlayClipHeadTrail("Gong", 1);
    player->StopClip("Gong");
    const auto errors = log.TakeErrors();
    EXPECT_THAT(std::set(errors.begin(), errors.end()),
                ElementsAre("未找到Clip - Bell,:1", "未找到Clip - S1 S{0},1~2", "未找到Clip - S2 S{0},1~2"));
}

TEST_F(ClipPlayerTest, TenPlaysOfAClipAtMostUntilTheyEndOrTheObjectSleeps)
{
    // Ten plays get a source; the eleventh and the loop are refused, which gives the two errors.
    // The ten add up to 10 * 0.1 * 0.4 = 0.4.
    const auto fill = [&] {
        for (int i = 0; i < 11; ++i)
            player->PlayClip("Bell,:0.1");
        player->PlayClipLoop("Bell");
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre("指定Clip Bell 对应音源数达上限!", "指定Clip Bell 对应音源数达上限!"));
        EXPECT_THAT(Listen(), About(0.4f));
    };
    fill();
    // Bell lasts 0.5 s, so all ten plays have ended and the limit is free again.
    StepSeconds(0.6);
    fill();
    // Putting the object to sleep ends the plays even if the player itself is disabled. The last
    // count shows that the same ten sources served every round.
    for (const bool enabled : {true, false}) {
        player->SetEnabled(enabled);
        player->GetSceneObject().SetActive(false);
        player->GetSceneObject().SetActive(true);
        EXPECT_THAT(Listen(), About(0));
        fill();
    }
    EXPECT_EQ(SourcesOf(player).size(), 10);
}

TEST_F(ClipPlayerTest, ALoopWakesWithItsObjectAtTheVolumeThatItWasFadingTo)
{
    player->GetSceneObject().SetLayer(world.GetLayers().NameToLayer("SceneObjectHideLayer"));
    player->PlayClipLoop("Bell");
    player->FadeIn();
    player->GetSceneObject().SetActive(false);
    player->GetSceneObject().SetActive(true);
    player->PlayClip("Quarters"); // Hidden, and must not take the loop's source.
    // The fade had no time to run before the object slept, so the full 0.4 is the volume it was
    // heading for and not the one it had reached.
    EXPECT_THAT(Listen(), About(0.4f));
}

TEST_F(ClipPlayerTest, SkipModeDropsOneShotsAndHoldsLoopsSilent)
{
    player->SkipMode();
    player->PlayClip("Quarters");
    player->PlayClipLoop("Bell");
    EXPECT_THAT(Listen(0.6), About(0));
    player->NormalMode();
    // Quarters would be in its third quarter by now and add 0.3 if it had merely been muted. Bell
    // alone is heard, so the one-shot was dropped.
    EXPECT_THAT(Listen(), About(0.4f));
    player->StopClip("Bell");
    EXPECT_THAT(Listen(), About(0));
}

TEST_F(ClipPlayerTest, ObeysTheEffectSwitchUntilItIsDestroyed)
{
    // The player takes over a source that its object already has, as the single source at the end
    // confirms.
    const Ref<AudioSource> own = player->GetSceneObject().AddComponent<AudioSource>();
    manager->SetEffectOn(false);
    player->PlayClip("Bell");
    EXPECT_TRUE(own->IsMuted());
    EXPECT_THAT(Listen(), About(0));
    manager->SetEffectOn(true);
    EXPECT_THAT(Listen(), About(0.4f));

    player->StopClip("Bell");
    Destroy(player);
    // Destroy takes effect as the world steps. After that the switch must no longer reach the
    // source, which outlives the player.
    Step(2);
    manager->SetEffectOn(false);
    EXPECT_FALSE(own->IsMuted());
    EXPECT_THAT(SourcesOf(own), ElementsAre(own));
}

TEST_F(ClipPlayerTest, HiddenPlayIsSilentUntilFadedInAndAPartialFadeIsShorter)
{
    player->GetSceneObject().SetLayer(world.GetLayers().NameToLayer("SceneObjectHideLayer"));
    player->PlayClip("Bell,:0.5");
    EXPECT_THAT(Listen(), About(0));
    player->FadeIn();
    // A whole fade takes 0.15 s, so 0.1 s brings two thirds of the volume 0.5 * 0.4. The fade out
    // starts from there at the same rate and needs 0.1 s: one third is left after 0.05 s and
    // nothing after another 0.05 s.
    EXPECT_THAT(Listen(0.1), About(0.2f * 2 / 3));
    player->FadeOut();
    EXPECT_THAT(Listen(0.05), About(0.2f / 3));
    EXPECT_THAT(Listen(0.05), About(0));
    player->FadeIn();
    EXPECT_THAT(Listen(0.2), About(0.2f));
}

TEST_F(ClipPlayerTest, FadeOfASilentPlayEndsAtOnce)
{
    player->PlayClip("Bell,:0");
    const Ref<AudioSource> source = SourcesOf(player)[0];
    // Set by hand to show that the fade ends at the play's own volume, 0, within the call and
    // without a step.
    source->SetVolume(1);
    player->FadeOut();
    EXPECT_EQ(source->GetVolume(), 0);
    player->FadeIn();
    EXPECT_THAT(Listen(), About(0));
}

TEST_F(ClipPlayerTest, PlaysHeadThenTailAndFreesTheSource)
{
    const struct {
        float duration;
        float tailLevel;
    } cases[] = {{0.5f, 0.4f}, {-1, 0}, {9, 0.1f}};
    for (const auto& [duration, tailLevel] : cases) {
        player->SetClipDuration(duration);
        player->PlayClipInDuration("Quarters");
        EXPECT_THAT(Listen(0.1), About(0.1f));
        EXPECT_THAT(Listen(0.3), About(0.2f));
        // The level at 0.6 s tells where the play has gone after its head: 0.4 is the last
        // quarter, and 9 leads back to the first. A negative duration leaves no tail.
        EXPECT_THAT(Listen(0.2), About(tailLevel)) << duration;
        EXPECT_THAT(Listen(1), About(0));
    }
    // One source served all three cases, so each play gave it back at its end.
    ASSERT_EQ(SourcesOf(player).size(), 1);

    // A disabled source cannot play, so the attempt leaves no clip behind on it.
    SourcesOf(player)[0]->SetEnabled(false);
    player->PlayClipHeadTrail("Quarters", 1);
    EXPECT_FALSE(SourcesOf(player)[0]->GetClip());
}

TEST_F(ClipPlayerTest, StoppedPlayLeavesTheNextOnItsSourceAlone)
{
    player->PlayClipHeadTrail("Quarters", 0.5f);
    player->StopClip("Quarters");
    player->PlayClip("Quarters");
    // At 0.6 s an undisturbed play is in its third quarter. A jump to the tail left over from the
    // stopped play would change that level.
    EXPECT_THAT(Listen(0.6), About(0.3f));
    player->StopClip("Quarters");

    player->SkipMode();
    player->PlayClipLoop("Bell");
    player->StopClip("Bell");
    player->PlayClipHeadTrail("Bell", 1);
    // The source belonged to a loop that was held silent and then stopped. Leaving skip mode must
    // not give it that loop's volume, so 0.5 * 0.4 = 0.2 is heard.
    SourcesOf(player)[0]->SetVolume(0.5f);
    player->NormalMode();
    EXPECT_THAT(Listen(), About(0.2f));
}

} // namespace
