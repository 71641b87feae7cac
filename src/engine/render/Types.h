/*
 * Declares the one call that registers the rendering types, without pulling in any of their
 * headers.
 */
#pragma once

namespace engine {

class Registry;

void RegisterRenderTypes(Registry& registry);

} // namespace engine
