/*
 * Lets the keyboard trigger script calls and animations for trying them out. Both components poll
 * the keys in OnFrame and act only in the frame in which a key goes down. AnimationTest turns a
 * key into its place in a list of names, so the order of the keys must match the order of the
 * names.
 */
#include "devtools/KeyTests.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/reflect/Table.h"
#include "engine/reflect/Type.h"
#include "host/GameLaunch.h"

namespace host {
namespace {

/// The place of the first that has gone down in this frame.
std::optional<int> FindPressed(std::initializer_list<Key> keys)
{
    const auto pressed = std::ranges::find_if(keys, &Input::WasKeyPressed);
    // The order of the list decides, not the order of pressing: with W and R down in one frame,
    // {Q, W, E, R} gives 1. No key gives an empty result, which differs from place 0.
    return pressed == keys.end() ? std::nullopt : std::optional<int>(pressed - keys.begin());
}

} // namespace

void ChapterTest::OnFrame()
{
    if (!Input::WasKeyPressed(Key::Space))
        return;
    const auto progress = gameLaunch->GetGlobal()->Get<Ref<Table>>("GameProgress");
    // The function takes the table as its own first argument, as a method call in a script would
    // pass it.
    progress->Get<Callback<void(Ref<Table>)>>("getCurrentChapter")(progress);
}

void AnimationTest::OnStart()
{
    m_Animator = GetComponent<Animator>();
}

void AnimationTest::OnFrame()
{
    // Keypad 3 gives 2 and so plays the third name; the list needs an entry for each key in use.
    if (const std::optional<int> state = FindPressed({Key::Keypad1, Key::Keypad2, Key::Keypad3, Key::Keypad4}))
        PlayAnimationByName(animationNames[*state]);
    if (const std::optional<int> trigger = FindPressed({Key::Q, Key::W, Key::E, Key::R})) {
        if (*trigger == 0)
            LogInfo("AnimationTest Q Key Down ");
        m_Animator->SetTrigger(triggerNames[*trigger]);
    }
}

void AnimationTest::PlayAnimationByName(std::string state) const
{
    if (m_Animator)
        m_Animator->Play(state);
    else
        LogError("AnimationTest PlayAnimationByName animator is null ");
}

void Describe(Type<ChapterTest>& type)
{
    type.Summary("Lets the space key ask the scripts for the current chapter.");
    type.Base<Component>();
    type.Field("gameLaunch", &ChapterTest::gameLaunch);
}

void Describe(Type<AnimationTest>& type)
{
    type.Summary("Drives its object's animator from the keyboard, for trying its states and triggers.");
    type.Base<Component>();
    type.Field("animationNames", &AnimationTest::animationNames);
    type.Field("triggerNames", &AnimationTest::triggerNames);
}

} // namespace host
