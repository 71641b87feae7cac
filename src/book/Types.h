/*
 * Declares the call that adds the book types to a registry.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterBookTypes(engine::Registry& registry);

} // namespace host
