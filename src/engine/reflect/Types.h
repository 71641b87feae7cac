#pragma once

namespace engine {

class Registry;

/// Objects, lists, maps, events and the maths records.
void RegisterReflectTypes(Registry& registry);

} // namespace engine
