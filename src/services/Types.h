/*
 * Declares the function that registers the service types with a registry.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterServicesTypes(engine::Registry& registry);

} // namespace host
