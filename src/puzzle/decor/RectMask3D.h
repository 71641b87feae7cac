#pragma once

#include "engine/ui/Masks.h"

namespace host {

/// The engine's mask, under the name that the scenes use.
class RectMask3D final : public engine::RectMask {};

} // namespace host
