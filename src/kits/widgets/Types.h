/*
 * Declares the call that adds the widget types to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterWidgetsTypes(Registry& registry);

} // namespace engine
