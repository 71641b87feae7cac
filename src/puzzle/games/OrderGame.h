#pragma once

#include "input_ui/SpriteButton.h"
#include "puzzle/games/MiniGame.h"

namespace host {

/// Won by tapping its children in their order; a wrong tap starts over, and so does any tap after the win. Every child
/// needs a SpriteButton and a sprite renderer.
class OrderGame final : public MiniGameComp {
public:
    void GetClickedChild(const SpriteButton::ButtonEvent& event);

    void EnterGame() override {}
    void ExitGame() override {}
    void InitGame() override;
    void ReloadGame() override;
    void GameWin() override { GamePassed.Invoke(); }

    void OnEnable() override;

    List<Ref<Transform>> spriteButtons;
    List<Color> initColors;
    /// Of the child that is to be tapped next.
    int currentIndex = 0;

private:
    friend void Describe(Type<OrderGame>&);
};

} // namespace host
