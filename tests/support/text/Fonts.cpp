/*
 * Links a system font into the package's resources and makes it the default font.
 */
#include "support/text/Fonts.h"

#include "engine/scene/Application.h"
#include "engine/ui/text/DefaultFont.h"

#include <nlohmann/json.hpp>

namespace test {

using namespace engine;

void UseDefaultFont()
{
    Application& application = GetSystem<Application>();
    const std::filesystem::path folder = application.GetInfo().packageRoot / "Resources/Fonts";
    std::filesystem::create_directories(folder);
    // Raises if the link exists already, so a package folder can take this call once.
    std::filesystem::create_symlink("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", folder / "Default.ttc");
    application.SetGameSettings({{"defaultFont", "Fonts/Default.ttc"}});
    GetSystem<DefaultFont>().Get();
}

} // namespace test
