#pragma once

#include "engine/animation/AnimationDriver.h"
#include "engine/reflect/Event.h"

namespace engine {

class Text;

/// Reveals the text on its object a character at a time.
class Typewriter final : public AnimationDriver {
public:
    /// Sets the text, and plays.
    void Show(std::string text);
    /// From the first character. Raises when the object has no text.
    void Play();
    /// Shows the rest at once, and finishes.
    void Skip();
    bool IsPlaying() const { return m_Playing; }

    void OnEnable() override;

    float charactersPerSecond = 20;
    bool playOnEnable = false;
    Event<> onFinished;

private:
    friend void Describe(Type<Typewriter>&);

    void Advance(double seconds) override;
    Text& GetText() const;

    double m_Typed = 0;
    bool m_Playing = false;
};

} // namespace engine
