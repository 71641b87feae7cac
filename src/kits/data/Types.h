/*
 * Lets a caller register the data types without their headers.
 */
#pragma once

namespace engine {

class Registry;

void RegisterDataTypes(Registry& registry);

} // namespace engine
