/*
 * Declares a single function, which takes the Registry by reference.
 */
#pragma once

namespace engine {

class Registry;

void RegisterMathTypes(Registry& registry);

} // namespace engine
