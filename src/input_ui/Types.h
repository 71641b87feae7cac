/*
 * Declares this folder's registration function, for which a forward declaration of the registry is
 * enough.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterInputUITypes(engine::Registry& registry);

} // namespace host
