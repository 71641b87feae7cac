/*
 * Opaque colours shared by the gizmo drawing code, with components from 0 to 1.
 */
#pragma once

#include "engine/core/Math.h"

namespace host {

inline constexpr engine::Color kGizmoRed{1, 0, 0, 1};
inline constexpr engine::Color kGizmoYellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr engine::Color kGizmoGreen{0, 1, 0, 1};
inline constexpr engine::Color kGizmoBlue{0, 0, 1, 1};

} // namespace host
