#pragma once

#include "support/Host.h"

namespace engine {
class Animator;
}

namespace host {

class GameLaunch;

/// Space calls the scripts' GameProgress:getCurrentChapter().
class ChapterTest : public Component {
public:
    void OnFrame() override;

    Ref<GameLaunch> gameLaunch;

private:
    friend void Describe(Type<ChapterTest>&);
};

/// Drives its object's animator: keypad 1 to 4 play the states, and Q, W, E and R set the triggers.
class AnimationTest : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

    List<std::string> animationNames;
    List<std::string> triggerNames;

private:
    friend void Describe(Type<AnimationTest>&);

    void PlayAnimationByName(std::string state) const;

    Ref<Animator> m_Animator;
};

} // namespace host
