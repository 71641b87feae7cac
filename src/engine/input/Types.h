/*
 * Declares the one function that registers the input types.
 */
#pragma once

namespace engine {

class Registry;

void RegisterInputTypes(Registry& registry);

} // namespace engine
