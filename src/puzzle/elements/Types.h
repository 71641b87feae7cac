/*
 * Declares the registration of the puzzle elements, with Registry only forward-declared.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterElementsTypes(engine::Registry& registry);

} // namespace host
