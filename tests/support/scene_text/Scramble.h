#pragma once

#include "engine/reflect/Object.h"

namespace test {

/// Gives stored fields values other than their defaults. A field that refuses one keeps what it had. A component's
/// references go to new children of its object, and an asset's stay empty.
void Scramble(engine::Object& componentOrAsset);

} // namespace test
