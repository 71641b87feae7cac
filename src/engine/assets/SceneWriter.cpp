/*
 * Writes live objects out as JSON in the forms that the scene reader takes. WriteNode goes down a
 * tree and nests each child in its parent's node, while ReferTo turns a reference met on the way
 * into a path within the written objects or, failing that, a reference to an asset.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ObjectPaths.h"
#include "engine/assets/Place.h"
#include "engine/assets/SceneFile.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

Reference ReferTo(Entity& entity, const ObjectPaths& paths)
{
    const auto* component = dynamic_cast<Component*>(&entity);
    const SceneObject* object = component ? &component->GetSceneObject() : dynamic_cast<SceneObject*>(&entity);
    if (const std::optional<std::string> path = object ? paths.GetPath(*object) : std::nullopt)
        return {*path, &entity.GetType(), component ? GetComponentIndex(*component) : 0};
    return ReferToAsset(entity);
}

/// Leaves out what is as on a new object.
Json WriteSettings(const SceneObject& object)
{
    Json node{{"name", object.GetName()}};
    // A child in layer 0 under a parent in layer 5 must say so, since a child without a "layer" is
    // read with its parent's.
    const SceneObject* parent = object.GetParentObject();
    // Also where it is the parent's, as that may not be written with it.
    if (const int layer = object.GetLayer(); layer != 0 || (parent && parent->GetLayer() != 0)) {
        const std::string name = World::Current().GetLayers().LayerToName(layer);
        node["layer"] = name.empty() ? Json(layer) : Json(name);
    }
    if (!object.IsActiveSelf())
        node["active"] = false;
    const auto writeUnless = [&](const char* name, Vector3 value, Vector3 usual) {
        if (value != usual)
            node[name] = At(name, [&] { return WriteValue(ToValue(value), TypeOf<Vector3>()); });
    };
    writeUnless("position", object.GetTransform().GetLocalPosition(), Vector3(0));
    writeUnless("rotation", object.GetTransform().GetLocalEulerAngles(), Vector3(0));
    writeUnless("scale", object.GetTransform().GetLocalScale(), Vector3(1));
    return node;
}

Json WriteNode(const SceneObject& object, const ObjectPaths& paths)
{
    return At(object.GetName(), [&] {
        Json node = WriteSettings(object);
        // A copy, as writing a component runs its before-store hook, which may add or remove
        // components.
        for (const Ref<Component>& component : std::vector(object.GetAllComponents())) {
            // Its position, rotation and scale are already among the node's settings.
            if (component == &object.GetTransform())
                continue;
            node["components"].push_back(At(component->GetType().GetShortName(), [&] {
                return WriteObject(*component, [&](Entity& entity) { return ReferTo(entity, paths); });
            }));
        }
        for (const Transform* child : std::vector(object.GetTransform().GetChildren()))
            node["children"].push_back(WriteNode(child->GetSceneObject(), paths));
        return node;
    });
}

} // namespace

Json WriteScene(std::span<const Ref<SceneObject>> roots)
{
    // Made from all roots at once, so that a reference from one root to another gets a path.
    const ObjectPaths paths(roots);
    Json nodes = Json::array();
    for (const Ref<SceneObject>& root : roots)
        nodes.push_back(WriteNode(*root, paths));
    return {{"objects", nodes}};
}

Json WriteTemplate(SceneObject& root)
{
    return WriteNode(root, ObjectPaths(root));
}

Json WriteAsset(Asset& asset)
{
    // There are no object paths here, so every reference has to be one that ReferToAsset can give.
    return WriteObject(asset, ReferToAsset);
}

} // namespace engine
