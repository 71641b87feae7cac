/*
 * Lets a caller register the bone types without their headers.
 */
#pragma once

namespace engine {

class Registry;

void RegisterBonesTypes(Registry& registry);

} // namespace engine
