#pragma once

#include "support/Host.h"

namespace engine {
class SpriteRenderer;
class WorldText;
} // namespace engine

namespace host {

/// A sliced sprite, with its pivot at the bottom, that grows round the first visible world text below it and vanishes
/// when there is none. It is measured when a text becomes that one, not when the words change.
class StageTextBoard final : public Component {
public:
    /// Absolute keeps one edge where it was at the start; Relative keeps the middle.
    enum class PosType { Absolute, Relative };
    enum class RefEdge { Left, Right };

    void OnStart() override;
    void OnFrame() override;

    // Margins beyond the sprite's borders, in its pixels.
    float ExTop = 0;
    float ExBottom = 0;
    float ExLeft = 0;
    float ExRight = 0;
    /// Its sprite shows and hides with the board.
    Ref<Transform> Bar;
    PosType BarPosType = PosType::Absolute;
    RefEdge BarPosRefEdge = RefEdge::Right;

private:
    friend void Describe(Type<StageTextBoard>&);

    Ref<WorldText> FindCurrentText() const;
    bool IsMeasured() const;
    void FitAround(WorldText& text);
    void Hide();
    void ShowBar(bool visible);
    /// Along x, from the middle of a board of that width to the edge that stays.
    float GetEdgeOffset(float width) const { return (BarPosRefEdge == RefEdge::Right ? width : -width) / 2; }

    Ref<SpriteRenderer> m_Board;
    Ref<SpriteRenderer> m_BarSprite;
    std::vector<Ref<WorldText>> m_Texts;
    Ref<WorldText> m_LaidOut;
    int m_HideLayer = -1;
    bool show = false;
    Vector2 boardSize;
    Vector2 textSize;
    float left = 0, bottom = 0, right = 0, top = 0;
    float pixelsPerUnit = 1;
    float barPosX = 0;
};

} // namespace host
