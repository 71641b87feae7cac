/*
 * Declares the call that adds the devtools types to a registry.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterDevtoolsTypes(engine::Registry& registry);

} // namespace host
