/*
 * Adds the language source asset and the component that translates texts to a registry.
 */
#include "kits/localization/Types.h"

#include "engine/reflect/Type.h"
#include "kits/localization/LanguageSource.h"
#include "kits/localization/LocalizedText.h"

namespace engine {

void RegisterLocalizationTypes(Registry& registry)
{
    registry.Add<LanguageSource>("Engine.LanguageSource");
    registry.Add<LocalizedText>("Engine.LocalizedText");
}

} // namespace engine
