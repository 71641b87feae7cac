/*
 * Gives mini-games their shared steps, the scale taken from an ancestor and the pointer's place in
 * the world, and describes both base classes for reflection. The error that Required raises is
 * built here, outside its template.
 */
#include "puzzle/games/MiniGame.h"

#include "engine/input/Input.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "input_ui/ScreenBG.h"

namespace host {

// The search starts at the parent, so a ScreenBG on the game's own object does not count. Without
// a match localScale keeps its value, 1 on each axis unless changed.
void MiniGameComp::InitGameScale()
{
    constexpr int kMostAncestors = 11;
    const SceneObject* ancestor = GetSceneObject().GetParentObject();
    for (int seen = 0; ancestor && seen < kMostAncestors; ++seen, ancestor = ancestor->GetParentObject()) {
        if (ancestor->FindComponent<ScreenBG>()) {
            localScale = ancestor->GetTransform().GetLocalScale();
            return;
        }
    }
}

Vector3 MiniGameComp::GetPointerPosition()
{
    return Camera::GetMain()->ScreenToWorldPoint(Input::GetMousePosition());
}

void RaiseMissingComponent(const SceneObject& object, const TypeInfo& type)
{
    throw Fault("\"{}\" has no {}", object.GetName(), type.name);
}

void Describe(Type<MiniGameBase>& type)
{
    type.Summary("The base of the mini-games whose rules run in the host, with their success event.");
    type.Base<Component>();
    type.Field("GamePassed", &MiniGameBase::GamePassed);
    type.Field("gameInitialized", &MiniGameBase::gameInitialized).HideInEditor();
}

void Describe(Type<MiniGameComp>& type)
{
    type.Summary("A mini-game with the operations that enter, leave, win and reload it.");
    type.Base<MiniGameBase>();
    type.Field("localScale", &MiniGameComp::localScale);
    type.Method("InitGameScale", &MiniGameComp::InitGameScale);
    // EnterGame, ExitGame and ReloadGame are still pure virtual in this class; calls through these
    // pointers reach the derived game's override.
    type.Method("EnterGame", &MiniGameComp::EnterGame);
    type.Method("ExitGame", &MiniGameComp::ExitGame);
    type.Method("GameWin", &MiniGameComp::GameWin);
    type.Method("InitGame", &MiniGameComp::InitGame);
    type.Method("ReloadGame", &MiniGameComp::ReloadGame);
}

} // namespace host
