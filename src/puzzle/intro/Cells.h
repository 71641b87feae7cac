#pragma once

#include "support/Host.h"

namespace engine {
class MeshRenderer;
}

namespace host {

/// One cell of the intro's wheel. Its animator has the states "CellShow", "CellBig" and "Dark".
class CellAni final : public Component {
public:
    /// Calls PlayAni after a random delay.
    void Ani();
    void PlayAni();
    /// Grows if it is the chosen one, and darkens otherwise.
    void ShowOutcome();

    void ColorAni(Color color, float time);
    // These two go from the given value to the present one.
    void ScaleAni(Vector3 scale, float time);
    void MoveAniFrom(Vector3 position, float time);

    void OnStart() override;

    Ref<MeshRenderer> sr;

private:
    friend void Describe(Type<CellAni>&);
};

/// Marks the chosen cell.
class ShowingOne final : public Component {
    friend void Describe(Type<ShowingOne>&);
};

/// Gives orders to all the active cells below it.
class InvokeCells final : public Component {
public:
    void InvokeAllCells();
    void BigAllCells();

private:
    friend void Describe(Type<InvokeCells>&);
};

} // namespace host
