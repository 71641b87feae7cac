#pragma once

#include "engine/scene/SceneObject.h"

#include <optional>

namespace engine {

/// The paths by which the objects of one file refer to each other: "Child/Grandchild", ".", "../Sibling", "/FromTop".
/// "Tile[2]" is the third child of that name, and "[2]" the third child of any.
class ObjectPaths {
public:
    /// "/" is the template's root.
    explicit ObjectPaths(SceneObject& root) : m_Top(&root) {}
    /// "/" lies above the scene's roots.
    explicit ObjectPaths(std::span<const Ref<SceneObject>> roots);

    /// Raises when the path leads nowhere, or out of the file.
    SceneObject& Find(SceneObject& from, std::string_view path) const;
    /// From the top. Nothing for an object outside the file.
    std::optional<std::string> GetPath(const SceneObject& object) const;

private:
    // A null object stands for the top of a scene.
    const std::vector<Transform*>& GetChildren(const SceneObject* object) const;
    SceneObject* FindChild(const SceneObject* parent, std::string_view step) const;
    std::optional<std::string> GetStep(const SceneObject& object) const;

    SceneObject* m_Top = nullptr;
    std::vector<Transform*> m_Roots;
};

} // namespace engine
