/*
 * Looks the fallback font up on the first call and gives back that same result, empty or not, on
 * later ones.
 */
#include "engine/ui/text/DefaultFont.h"

#include "engine/assets/ResourceStore.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/ui/text/Font.h"

#include <nlohmann/json.hpp>

namespace engine {

const Ref<Font>& DefaultFont::Get()
{
    // Raised before the lookup, so that a missing setting or file is not logged again for each
    // text.
    if (std::exchange(m_Sought, true))
        return m_Font;

    const Json& setting = GetSystem<Application>().GetGameSetting("defaultFont");
    if (!setting.is_string())
        LogWarning("Texts without a font are not shown: game.json names no \"defaultFont\"");
    else if (const auto path = setting.get<std::string>(); !ResourceStore().HasFile(path))
        LogError("Texts without a font are not shown: the default font Resources/{} is missing", path);
    else
        m_Font = Resources::Load<Font>(path);
    return m_Font;
}

} // namespace engine
