/*
 * Declares the sound types' registration, for which a forward-declared Registry suffices.
 */
#pragma once

namespace engine {

class Registry;

void RegisterSoundTypes(Registry& registry);

} // namespace engine
