#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterHostSupportTypes(engine::Registry& registry);

} // namespace host
