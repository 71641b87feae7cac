/*
 * Lets a caller register the gesture types without their headers.
 */
#pragma once

namespace engine {

class Registry;

void RegisterGestureTypes(Registry& registry);

} // namespace engine
