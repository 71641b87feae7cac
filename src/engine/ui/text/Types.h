/*
 * Declares the function that adds the text types to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterTextTypes(Registry& registry);

} // namespace engine
