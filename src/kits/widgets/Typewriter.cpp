/*
 * Play hides the text and starts the clock, Advance then uncovers it by elapsed time, and Skip is
 * the one way to finish, whether it is called from outside or by Advance at the last character.
 */
#include "kits/widgets/Typewriter.h"

#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/Text.h"

namespace engine {

void Typewriter::Show(std::string text)
{
    GetText().SetText(std::move(text));
    Play();
}

void Typewriter::Play()
{
    // GetText throws when there is no text, before any state has changed.
    GetText().SetMaxVisibleCharacters(0);
    m_Typed = 0;
    m_Playing = true;
    StartClock();
}

void Typewriter::Skip()
{
    // The flag is cleared before the event, so a second Skip raises nothing and a listener may
    // call Play again.
    if (!std::exchange(m_Playing, false))
        return;
    GetText().SetMaxVisibleCharacters(-1);
    onFinished.Invoke();
}

void Typewriter::OnEnable()
{
    AnimationDriver::OnEnable();
    if (playOnEnable)
        Play();
}

void Typewriter::Advance(double seconds)
{
    Text* text = m_Playing ? GetSceneObject().FindComponent<Text>() : nullptr;
    if (!text)
        return;
    // The fraction carries over: at 20 characters a second, a step of 0.125 s adds 2.5 and shows
    // 2. A negative speed adds nothing.
    m_Typed += std::max(0.0, seconds * charactersPerSecond);
    if (m_Typed < text->GetCharacterCount())
        text->SetMaxVisibleCharacters(ToInt(m_Typed));
    else
        Skip();
}

Text& Typewriter::GetText() const
{
    Text* text = GetSceneObject().FindComponent<Text>();
    if (!text)
        throw Fault("{} has no text to type", GetName());
    return *text;
}

void Describe(Type<Typewriter>& type)
{
    type.Summary("Reveals the text on its object a character at a time.");
    type.Base<AnimationDriver>();
    type.OnePerObject();
    type.Field("charactersPerSecond", &Typewriter::charactersPerSecond);
    type.Field("playOnEnable", &Typewriter::playOnEnable);
    type.Field("onFinished", &Typewriter::onFinished);
    type.Property("isPlaying", &Typewriter::IsPlaying);
    type.Method("Show", &Typewriter::Show);
    type.Method("Play", &Typewriter::Play);
    type.Method("Skip", &Typewriter::Skip);
}

} // namespace engine
