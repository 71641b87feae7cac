/*
 * Forward-declares Registry, so including this pulls in no reflection headers.
 */
#pragma once

namespace engine {

class Registry;

void RegisterScriptTypes(Registry& registry);

} // namespace engine
