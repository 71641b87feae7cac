/*
 * Puts the scene layer within reach of scripts: RegisterSceneTypes adds each type to the registry
 * under a dotted name, and the describing functions here list the members that scripts may call.
 * The lambdas in them hold no state of their own. They look up the current world or its
 * Application system at each call, so a call made while there is no world raises.
 */
#include "engine/scene/Types.h"

#include "engine/scene/Application.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Random.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Searches.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

using Text = const std::string&;

/// Gives the copy of the component, on a copy of its object.
Ref<Component> InstantiateWithObject(Component& original, const Ref<Transform>& parent, bool worldPositionStays)
{
    const std::vector<Ref<Component>>& components = original.GetSceneObject().GetAllComponents();
    // Place in the list is the only link between the two objects: the component at index 2 of the
    // original is answered by copies[2], which relies on the copy listing its components in the
    // same order.
    const std::size_t index = std::find(components.begin(), components.end(), &original) - components.begin();
    const auto& copies = Instantiate(original.GetSceneObject(), parent, worldPositionStays).GetAllComponents();
    // A component that std::find misses gets an index equal to the original's size, so a copy with
    // as many components or fewer gives null instead of a read past the end.
    return index < copies.size() ? copies[index] : nullptr;
}

/// The functions that scripts find in `Engine` itself.
struct Functions {};

void Describe(Type<Functions>& type)
{
    type.Summary("The engine's free functions: destroying, copying and validating objects, and finding components.");
    using Parent = const Ref<Transform>&;
    type.StaticMethod("Destroy", &Destroy).Defaults(0);
    type.StaticMethod("DestroyImmediate", &DestroyImmediate);
    type.StaticMethod("Instantiate", Taking<SceneObject&, Parent, bool>(&Instantiate)).Defaults(nullptr, false);
    type.StaticMethod("Instantiate", Taking<SceneObject&, Vector3, Quaternion, Parent>(&Instantiate)).Defaults(nullptr);
    // For a component the whole object is copied, but the script gets back the matching component
    // and not the object.
    type.StaticMethod("Instantiate", &InstantiateWithObject).Defaults(nullptr, false);
    type.StaticMethod("Validate", [](Component& component) { component.OnValidate(); });
    // The wanted type arrives as a TypeInfo at run time, since a script cannot name the template
    // argument of World::FindComponents.
    type.StaticMethod("FindComponents",
                      [](const TypeInfo& wanted, bool inactiveToo) {
                          return FindComponentsOn(World::Current().GetAllObjects(IncludeIf(inactiveToo)), wanted);
                      })
        .Defaults(false);
}

void DescribeScene(Type<Scene>& type)
{
    type.Summary("A scene of the game, and the loading of scenes.");
    type.Enum<LoadSceneMode>("LoadMode", {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}},
                             "Whether a scene that is loaded replaces the others or joins them.");
    type.Field("name", &Scene::name).ReadOnly();
    // The lambda returns by value, so a script that keeps the result still has the old name after
    // another scene is loaded.
    type.StaticProperty("active", [] { return World::Current().GetActiveScene(); });
    type.StaticProperty("loaded", [] { return World::Current().sceneLoaded; });
    // This only queues the request: the lines of a script that follow it still run in the present
    // scene.
    type.StaticMethod("Load", [](Text name, LoadSceneMode mode) { World::Current().LoadScene(name, mode); })
        .Defaults(LoadSceneMode::Single);
}

// Fetched anew for each call and not kept, because the Application system belongs to a world and
// is destroyed with it.
StoredSettings& Settings()
{
    return GetSystem<Application>().GetSettings();
}

void DescribeSettings(Type<StoredSettings>& type)
{
    type.Summary("Small values by key that last between runs.");
    type.StaticMethod("GetInt", [](Text key, int fallback) { return Settings().GetInt(key, fallback); }).Defaults(0);
    type.StaticMethod("GetFloat", [](Text key, float fallback) { return Settings().GetFloat(key, fallback); })
        .Defaults(0);
    type.StaticMethod("GetString", [](Text key, Text fallback) { return Settings().GetString(key, fallback); })
        .Defaults("");
    type.StaticMethod("SetInt", [](Text key, int value) { Settings().SetInt(key, value); });
    type.StaticMethod("SetFloat", [](Text key, float value) { Settings().SetFloat(key, value); });
    type.StaticMethod("SetString", [](Text key, Text value) { Settings().SetString(key, value); });
    type.StaticMethod("HasKey", [](Text key) { return Settings().HasKey(key); });
    type.StaticMethod("DeleteKey", [](Text key) { Settings().DeleteKey(key); });
    type.StaticMethod("DeleteAll", [] { Settings().DeleteAll(); });
    type.StaticMethod("Save", [] { Settings().Save(); });
}

} // namespace

void RegisterSceneTypes(Registry& registry)
{
    registry.Add<Functions>("Engine");
    registry.Add<Entity>("Engine.Entity");
    registry.Add<SceneObject>("Engine.SceneObject");
    registry.Add<Component>("Engine.Component");
    registry.Add<Transform>("Engine.Transform");
    registry.Add<Scene>("Engine.Scene", DescribeScene);
    registry.Add<Time>("Engine.Time");
    registry.Add<Random>("Engine.Random");
    registry.Add<Screen>("Engine.Screen");
    registry.Add<Application>("Engine.Application");
    registry.Add<StoredSettings>("Engine.StoredSettings", DescribeSettings);
    RegisterRoutineTypes(registry);
}

} // namespace engine
