/*
 * Translates between objects and the text paths that name them within one file. Find walks a path
 * step by step from an object or the top, and GetPath climbs from an object to the top, asking
 * GetStep for each name. FindChild and GetStep must count siblings alike, or a written path would
 * lead to another object.
 */
#include "engine/assets/ObjectPaths.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

/// Whether a path with this name in it would be read as meant.
bool CanStandInPath(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/[") == name.npos &&
           !name.ends_with(".json");
}

} // namespace

ObjectPaths::ObjectPaths(std::span<const Ref<SceneObject>> roots)
{
    // Plain pointers taken once: they do not keep the roots alive, and roots added later are not
    // seen.
    for (const Ref<SceneObject>& root : roots)
        m_Roots.push_back(&root->GetTransform());
}

const std::vector<Transform*>& ObjectPaths::GetChildren(const SceneObject* object) const
{
    return object ? object->GetTransform().GetChildren() : m_Roots;
}

SceneObject* ObjectPaths::FindChild(const SceneObject* parent, std::string_view step) const
{
    std::string_view name = step;
    int toSkip = 0;
    if (const std::size_t bracket = step.rfind('['); bracket != step.npos && step.ends_with(']')) {
        // For "Tile[2]" the name becomes "Tile" and two matches are skipped. If the brackets hold
        // no integer, the whole step is taken as a name.
        if (const std::optional<int> index = ParseInt(step.substr(bracket + 1, step.size() - bracket - 2))) {
            name = step.substr(0, bracket);
            toSkip = *index;
        }
    }
    for (const Transform* child : GetChildren(parent)) {
        // The count drops only on a match. An empty name, as in "[2]", matches every child, and a
        // negative index finds none.
        if (toSkip >= 0 && (name.empty() || child->GetName() == name) && toSkip-- == 0)
            return &child->GetSceneObject();
    }
    return nullptr;
}

SceneObject& ObjectPaths::Find(SceneObject& from, std::string_view path) const
{
    const bool fromTop = path.starts_with('/');
    SceneObject* object = fromTop ? m_Top : &from;
    for (const std::string& step : Split(path, '/')) {
        if (step == "..") {
            // In a scene the top is null, so ".." from a root object gets there and a further name
            // picks among the roots. Only a second ".." raises.
            if (object == m_Top)
                throw Fault("\"{}\" leads out of the file", path);
            object = object->GetParentObject();
        } else if (!step.empty() && step != ".") {
            object = FindChild(object, step);
            if (!object)
                throw Fault("no object at \"{}\"{}", path,
                            fromTop ? "" : " below this one (a path from the top of the file begins with \"/\")");
        }
    }
    // A path that ends at a scene's top has no object to return, whereas "/" in a template gives
    // its root.
    if (!object || path.empty())
        throw Fault("no object at \"{}\"", path);
    return *object;
}

std::optional<std::string> ObjectPaths::GetStep(const SceneObject& object) const
{
    const std::string& name = object.GetName();
    const bool byName = CanStandInPath(name);
    int index = 0;
    for (const Transform* sibling : GetChildren(object.GetParentObject())) {
        // Compared before counting, so the index is the number of earlier matches. The third
        // "Tile" gives "Tile[2]"; a first child named "a/b" cannot go by name and gives "[0]".
        if (sibling == &object.GetTransform())
            return byName && index == 0 ? name : fmt::format("{}[{}]", byName ? name : "", index);
        if (!byName || sibling->GetName() == name)
            ++index;
    }
    return std::nullopt;
}

std::optional<std::string> ObjectPaths::GetPath(const SceneObject& object) const
{
    std::string path;
    for (const SceneObject* at = &object; at != m_Top; at = at->GetParentObject()) {
        const std::optional<std::string> step = GetStep(*at);
        // An object of another tree ends here: its topmost ancestor is not among the roots, and a
        // template has no roots listed at all.
        if (!step)
            return std::nullopt;
        path.insert(0, "/" + *step);
    }
    return path.empty() ? "/" : path;
}

} // namespace engine
