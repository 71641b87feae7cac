/*
 * Draws a text as quads that are built when first needed: the setters here drop the kept quads
 * through OnTextChanged, and the next Draw builds them again with the current colour.
 */
#include "engine/ui/text/WorldText.h"

#include "engine/core/Fault.h"
#include "engine/scene/Transform.h"
#include "engine/ui/text/DescribeText.h"

namespace engine {

void WorldText::SetColor(Color color)
{
    m_Color = color;
    OnTextChanged();
}

void WorldText::SetSize(Vector2 size)
{
    if (!IsFinite(size))
        throw Fault("the size is not finite");
    m_Size = size;
    OnTextChanged();
}

void WorldText::Draw(Painter& painter)
{
    if (!m_Quads)
        m_Quads = BuildQuads(m_Color);
    painter.DrawQuads(GetPaint(GetGlyphTexture()), *m_Quads, GetTransform().GetLocalToWorld());
}

TextStyle WorldText::GetEffectiveStyle() const
{
    TextStyle style = Text::GetEffectiveStyle();
    // Changes a copy of the style, so the wrap setting itself survives and takes effect once the
    // box has a width above 0.
    style.wrap = style.wrap && m_Size.x > 0;
    return style;
}

void Describe(Type<WorldText>& type)
{
    type.Summary("A text among the sprites, in its object's xy plane.");
    type.Base<Renderer>();
    DescribeText(type);
    type.Property("color", &WorldText::GetColor, &WorldText::SetColor).Stored();
    type.Property("size", &WorldText::GetSize, &WorldText::SetSize).Stored();
}

} // namespace engine
