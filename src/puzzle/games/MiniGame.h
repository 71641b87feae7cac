#pragma once

#include "support/Host.h"

namespace host {

/// The life cycle of a game whose rules run in the host.
class IMiniGame {
public:
    virtual ~IMiniGame() = default;

    virtual void EnterGame() = 0;
    virtual void ExitGame() = 0;
    virtual void InitGame() = 0;
    virtual void ReloadGame() = 0;
    virtual void GameWin() = 0;
};

class MiniGameBase : public Component {
public:
    Event<> GamePassed;
    bool gameInitialized = false;

private:
    friend void Describe(Type<MiniGameBase>&);
};

class MiniGameComp : public MiniGameBase, public IMiniGame {
public:
    /// Takes `localScale` from the nearest ScreenBG among the eleven objects above this one, if there is one.
    virtual void InitGameScale();
    void InitGame() override { gameInitialized = true; }
    void GameWin() override {}

    /// For the objects that the game makes.
    Vector3 localScale{1, 1, 1};

protected:
    /// Where the main camera sees the pointer.
    static Vector3 GetPointerPosition();

private:
    friend void Describe(Type<MiniGameComp>&);
};

[[noreturn]] void RaiseMissingComponent(const SceneObject& object, const TypeInfo& type);

/// A component that a game's scene must provide. Raises, naming the object, when it is not there.
template<class T>
T& Required(const SceneObject& object)
{
    T* component = object.FindComponent<T>();
    if (!component)
        RaiseMissingComponent(object, ObjectType<T>());
    return *component;
}

} // namespace host
