#pragma once

// What nearly every class of the host is written with.

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/List.h"
#include "engine/scene/SceneObject.h"

namespace host {

using namespace engine;

} // namespace host
