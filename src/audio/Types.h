/*
 * Needs just a forward declaration of the registry, which is passed by reference.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterAudioTypes(engine::Registry& registry);

} // namespace host
