/*
 * Declares the one function that enters the host's types in a reflection registry.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterHostTypes(engine::Registry& registry);

} // namespace host
