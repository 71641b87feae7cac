/*
 * Adds the text types to the reflection registry under names that begin with "Engine.": first the
 * alignment enum with its values, then the font, the two kinds of text and the input field.
 */
#include "engine/ui/text/Types.h"

#include "engine/reflect/Type.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/UIText.h"
#include "engine/ui/text/WorldText.h"

namespace engine {

void RegisterTextTypes(Registry& registry)
{
    using enum TextAlignment;
    // A value added to TextAlignment has to be added to this list by hand as well.
    registry.AddEnum<TextAlignment>("Engine.TextAlignment",
                                    {{"TopLeft", TopLeft},
                                     {"Top", Top},
                                     {"TopRight", TopRight},
                                     {"Left", Left},
                                     {"Center", Center},
                                     {"Right", Right},
                                     {"BottomLeft", BottomLeft},
                                     {"Bottom", Bottom},
                                     {"BottomRight", BottomRight}},
                                    "Where a text lies in its box.");
    registry.Add<Font>("Engine.Font");
    // Only names are given here; the members of UIText and InputField are listed in their Describe
    // functions.
    registry.Add<UIText>("Engine.UIText");
    registry.Add<WorldText>("Engine.WorldText");
    registry.Add<InputField>("Engine.InputField");
}

} // namespace engine
