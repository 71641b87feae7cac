#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

/// Copies a tree, a template or a live one, into the scene under the name "<name>(Clone)", and wakes the copy.
/// Only stored fields are copied; references into the tree then point into the copy. The copy has the original's local
/// values, unless `worldPositionStays`. Under a dormant parent the copy stays dormant.
SceneObject& Instantiate(SceneObject& original, const Ref<Transform>& parent = nullptr,
                         bool worldPositionStays = false);

/// The same, at a place in the world that it has before it wakes.
SceneObject& Instantiate(SceneObject& original, Vector3 position, Quaternion rotation,
                         const Ref<Transform>& parent = nullptr);

/// The same, but left dormant, to be changed before SceneObject::Wake.
SceneObject& CopyDormant(SceneObject& original);

/// Copies the stored fields of one object onto another of the same class. The entities they refer to are shared.
void CopyStoredFields(Object& from, Object& to);

} // namespace engine
