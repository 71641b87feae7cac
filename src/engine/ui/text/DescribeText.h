/*
 * Registers the properties that text components share on each component's own described type.
 * Those with a setter are also marked Stored, while those with only a getter are not.
 */
#pragma once

#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/Text.h"

namespace engine {

/// The members that a component has from Text, which is no described class itself.
template<std::derived_from<Text> T>
void DescribeText(Type<T>& type)
{
    type.Property("text", &Text::GetText, &Text::SetText).Stored();
    type.Property("font", &Text::GetFont, &Text::SetFont).Stored();
    // Taken from T where the others come from Text, so T must itself declare or inherit a
    // GetFontMaterial, or the template does not compile for it.
    type.Property("fontMaterial", &T::GetFontMaterial);
    type.Property("fontSize", &Text::GetFontSize, &Text::SetFontSize).Stored();
    type.Property("lineSpacing", &Text::GetLineSpacing, &Text::SetLineSpacing).Stored();
    type.Property("alignment", &Text::GetAlignment, &Text::SetAlignment).Stored();
    type.Property("wrap", &Text::IsWrapping, &Text::SetWrapping).Stored();
    type.Property("maxVisibleCharacters", &Text::GetMaxVisibleCharacters, &Text::SetMaxVisibleCharacters).Stored();
    type.Property("characterCount", &Text::GetCharacterCount);
    type.Property("textBounds", &Text::GetTextBounds);
    type.Property("preferredWidth", &Text::GetPreferredWidth);
    type.Property("preferredHeight", &Text::GetPreferredHeight);
}

} // namespace engine
