/*
 * Declares the registration of the rope types without including their headers.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterRopeTypes(engine::Registry& registry);

} // namespace host
