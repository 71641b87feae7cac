/*
 * Fits a sliced board round whichever child text is visible at the moment and hides it when there
 * is none. OnStart collects the texts, borders and the fixed edge once; OnFrame then picks the
 * current text, measures it and lays the board out when needed. The show flag, the last measured
 * size and the last fitted text decide together whether a frame has work to do.
 */
#include "puzzle/decor/StageTextBoard.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/text/WorldText.h"

namespace host {

void StageTextBoard::OnStart()
{
    // The object must have a SpriteRenderer with a sprite: both are dereferenced from here on.
    m_Board = GetComponent<SpriteRenderer>();
    const Sprite& sprite = *m_Board->sprite;
    // Inactive texts are included so that one switched on later is found. The list isn't
    // refreshed, so texts added after the start are not seen.
    m_Texts = GetSceneObject().GetComponentsInChildren<WorldText>(Inactive::Include);
    m_BarSprite = Bar ? Bar->GetComponent<SpriteRenderer>() : nullptr;
    m_HideLayer = World::Current().GetLayers().NameToLayer("SceneObjectHideLayer");
    // Takes the edge from the authored width, so it must come before Hide sets the size to zero.
    // At x = 1 with a width of 4 and the right edge as reference, this gives 3.
    barPosX = GetTransform().GetLocalPosition().x + GetEdgeOffset(m_Board->GetSize().x);

    // Border sizes come in pixels, in the order left, bottom, right, top.
    const Vector4 border = sprite.GetBorder();
    left = border.x;
    bottom = border.y;
    right = border.z;
    top = border.w;
    pixelsPerUnit = sprite.GetPixelsPerUnit();
    Hide();
}

void StageTextBoard::OnFrame()
{
    const Ref<WorldText> text = FindCurrentText();
    if (!text) {
        if (show)
            Hide();
        return;
    }
    // Skips the layout when this text is already fitted. If the measured size was still near zero,
    // the test fails and the text is measured again each frame until it has an extent.
    if (show && IsMeasured() && text == m_LaidOut)
        return;
    show = true;
    textSize = Vector2(text->GetTextBounds().size);
    if (IsMeasured())
        FitAround(*text);
}

// The first match in the collected order wins, so at most one text is framed even when several are
// visible.
Ref<WorldText> StageTextBoard::FindCurrentText() const
{
    // A text that is fading counts as gone once its alpha is down to 0.1.
    constexpr float kUnseenAlpha = 0.1f;
    for (const Ref<WorldText>& text : m_Texts) {
        if (text && text->IsActiveAndEnabled() && text->GetSceneObject().GetLayer() != m_HideLayer &&
            text->GetColor().a > kUnseenAlpha)
            return text;
    }
    return nullptr;
}

bool StageTextBoard::IsMeasured() const
{
    return glm::length(textSize) >= 0.01f;
}

void StageTextBoard::FitAround(WorldText& text)
{
    m_LaidOut = text;
    // Text size is in world units, while borders and margins are in pixels and are divided first.
    // A text 3 wide with borders of 10 and margins of 5 on both sides, at 100 pixels per unit,
    // gives 3 + 30 / 100 = 3.3.
    boardSize = textSize + Vector2(left + right + ExLeft + ExRight, top + bottom + ExTop + ExBottom) / pixelsPerUnit;
    m_Board->SetSize(boardSize);
    ShowBar(true);

    const Vector3 position = GetTransform().GetLocalPosition();
    // Steps back from the fixed edge by half the new width: an edge at 3 and a width of 3.3 put
    // the middle at 3 - 1.65 = 1.35. Relative leaves x alone, so the board grows to both sides.
    const float x = BarPosType == PosType::Absolute ? barPosX - GetEdgeOffset(boardSize.x) : position.x;
    GetTransform().SetLocalPosition({x, position.y, 0});
    // Height is counted from the board's bottom pivot: half the text plus the lower margin. A text
    // 1 high with a bottom border of 10 at 100 pixels per unit goes to 0.5 + 0.1 = 0.6.
    text.GetTransform().SetLocalPosition({0, textSize.y / 2 + (bottom + ExBottom) / pixelsPerUnit, 0});
}

// Clearing show makes OnFrame lay the board out again even if the same text returns, since
// textSize and m_LaidOut are kept.
void StageTextBoard::Hide()
{
    show = false;
    boardSize = {};
    m_Board->SetSize(boardSize);
    ShowBar(false);
}

// Sets the whole colour, so any tint on the bar's sprite is replaced by white.
void StageTextBoard::ShowBar(bool visible)
{
    if (m_BarSprite)
        m_BarSprite->color = Color::White().WithAlpha(visible ? 1 : 0);
}

void Describe(Type<StageTextBoard>& type)
{
    type.Summary("A sliced sprite that grows round the visible world text below it.");
    using Self = StageTextBoard;

    type.Base<Component>();
    type.Enum<Self::PosType>("PosType", {{"Absolute", Self::PosType::Absolute}, {"Relative", Self::PosType::Relative}},
                             "Whether a text board keeps one edge where it was at the start, or its middle.");
    type.Enum<Self::RefEdge>("RefEdge", {{"Left", Self::RefEdge::Left}, {"Right", Self::RefEdge::Right}},
                             "The edge of a text board that stays put as it grows.");
    // Just the authored settings are described; borders, the fixed edge and the text list are
    // worked out again in OnStart.
    type.Field("ExTop", &Self::ExTop);
    type.Field("ExBottom", &Self::ExBottom);
    type.Field("ExLeft", &Self::ExLeft);
    type.Field("ExRight", &Self::ExRight);
    type.Field("Bar", &Self::Bar);
    type.Field("BarPosType", &Self::BarPosType);
    type.Field("BarPosRefEdge", &Self::BarPosRefEdge);
}

} // namespace host
