/*
 * Gives the shared text code its box and its own material inside a UI rectangle.
 */
#include "engine/ui/text/UIText.h"

#include "engine/ui/UIRect.h"
#include "engine/ui/text/DescribeText.h"

namespace engine {

Ref<Material> UIText::GetFontMaterial()
{
    // Also true when another material was set since the last call, which is then cloned afresh.
    if (GetMaterial() != m_OwnMaterial) {
        m_OwnMaterial = GetMaterial()->Clone();
        SetMaterial(m_OwnMaterial);
    }
    return m_OwnMaterial;
}

Rect UIText::GetBox() const
{
    return GetUIRect().GetRect();
}

void Describe(Type<UIText>& type)
{
    type.Summary("A UI text that wraps in its rectangle and is aligned to it.");
    type.Base<Graphic>();
    DescribeText(type);
}

} // namespace engine
