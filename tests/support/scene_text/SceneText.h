#pragma once

#include "support/WorldTest.h"

// For a WorldTest that has called RegisterAssetsTypes.

namespace test {

/// Adds a scene, written as in a file, to the present one and wakes it. Gives its roots, or raises.
std::vector<engine::Ref<engine::SceneObject>> LoadSceneText(std::string_view json);

/// The same for one entry of a scene's "objects".
engine::SceneObject& LoadObjectText(std::string_view json);

/// Puts a file among the game's resources.
void WriteResource(const std::string& path, std::string_view content);

} // namespace test
