/*
 * Declares the one call that registers the decoration components, with Registry only forward
 * declared.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterDecorTypes(engine::Registry& registry);

} // namespace host
