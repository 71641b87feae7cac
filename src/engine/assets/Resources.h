#pragma once

#include "engine/scene/Entity.h"

#include <string_view>
#include <vector>

namespace engine {

/// The assets that are there without a bundle being loaded: the game's Resources/ folder and, where that has no such
/// file, the host's own resources/ folder, which is compiled into the program. A path is relative to those folders and
/// has its extension: "Shaders/Sprite.glsl".
struct Resources {
    /// The same object every time. Empty when there is no such file or it is of another class; one that cannot be read
    /// is logged as well. A template is asked for as a SceneObject.
    static Ref<Entity> Load(std::string_view path, const TypeInfo& type);

    template<class T>
    static Ref<T> Load(std::string_view path)
    {
        return Load(path, ObjectType<T>()).template As<T>();
    }

    /// The paths of the files in a folder and below it, sorted.
    static std::vector<std::string> List(std::string_view folder);

    friend void Describe(Type<Resources>&);
};

} // namespace engine
