/*
 * Runs a game in which the children are tapped in sibling order. InitGame records each child with
 * its colour and listens to its button; GetClickedChild then moves currentIndex on, or has
 * ReloadGame start over.
 */
#include "puzzle/games/OrderGame.h"

#include "engine/reflect/Type.h"
#include "engine/render/SpriteRenderer.h"

namespace host {
namespace {

Color& ColorOf(const Transform& child)
{
    return Required<SpriteRenderer>(child.GetSceneObject()).color;
}

} // namespace

void OrderGame::OnEnable()
{
    // Initialising again would record blackened children as the starting colours.
    if (!gameInitialized)
        InitGame();
}

void OrderGame::InitGame()
{
    MiniGameComp::InitGame();
    spriteButtons.Clear();
    initColors.Clear();
    for (Transform* child : GetTransform().GetChildren()) {
        initColors.Add(ColorOf(*child));
        spriteButtons.Add(child);
        Required<SpriteButton>(child->GetSceneObject()).OnClick.AddListener(*this, &OrderGame::GetClickedChild);
    }
}

// With three children, taps on 0, 1 and 2 bring currentIndex to 3 and win. Tapping 0 and then 2
// starts over, since 1 was due.
void OrderGame::GetClickedChild(const SpriteButton::ButtonEvent& event)
{
    const Transform& child = *event.interactedTransform;
    const int index = child.GetSiblingIndex();
    LogInfo("{0} {0}", index);
    if (index != currentIndex) {
        ReloadGame();
        return;
    }
    ColorOf(child) = Color::Black();
    if (++currentIndex == spriteButtons.Count())
        GameWin();
}

void OrderGame::ReloadGame()
{
    currentIndex = 0;
    // Both lists were filled in one loop, so i names the same child in each.
    for (int i = 0; i < spriteButtons.Count(); ++i)
        ColorOf(*spriteButtons[i]) = initColors[i];
}

void Describe(Type<OrderGame>& type)
{
    type.Summary("A mini-game won by tapping its children in their order.");
    type.Base<MiniGameComp>();
    type.Field("spriteButtons", &OrderGame::spriteButtons);
    type.Field("initColors", &OrderGame::initColors);
    type.Field("currentIndex", &OrderGame::currentIndex);
    type.Method("GetClickedChild", &OrderGame::GetClickedChild);
}

} // namespace host
