/*
 * Declares the jigsaw registration, with Registry only forward-declared to keep includes light.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterJigsawTypes(engine::Registry& registry);

} // namespace host
