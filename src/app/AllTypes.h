#pragma once

namespace engine {
class Registry;
}

namespace host {

/// Every type of every library.
void RegisterAllTypes(engine::Registry& registry);

} // namespace host
