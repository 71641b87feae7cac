/*
 * Declares the call that registers the localization kit's types.
 */
#pragma once

namespace engine {

class Registry;

void RegisterLocalizationTypes(Registry& registry);

} // namespace engine
