#pragma once

#include "engine/core/Json.h"
#include "engine/scene/SceneObject.h"

// Scenes, templates and data assets as JSON; docs/formats.md has the forms. Whatever is wrong raises a Fault that names
// the file and the place.

namespace engine {

class Asset;
class AssetStore;

/// The roots of the package's "Scenes/<name>.json", dormant: a World::SceneSource.
std::vector<Ref<SceneObject>> ReadPackagedScene(const std::string& name);
bool HasPackagedScene(const std::string& name);

/// The roots, dormant. `path` is for messages. After a fault nothing is left of the scene.
std::vector<Ref<SceneObject>> ReadScene(const Json& json, const std::string& path);

/// Fills a new dormant object. The assets that it refers to are looked for in `store` first.
void ReadTemplate(SceneObject& root, const Json& json, const std::string& path, AssetStore* store);

// An instance of a template is written out in full. Every reference must lead into what is written, or to something
// that was loaded from a file.
Json WriteScene(std::span<const Ref<SceneObject>> roots);
Json WriteTemplate(SceneObject& root);
Json WriteAsset(Asset& asset);

} // namespace engine
