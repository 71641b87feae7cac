/*
 * Gives objects and components the same set of reflected component searches. The ObjectOf
 * overloads turn either one into its scene object, so a single template serves both, and the type
 * to look for arrives as a TypeInfo at run time.
 */
#pragma once

#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// The components of that type on those objects, in order.
List<Ref<Component>> FindComponentsOn(const std::vector<SceneObject*>& objects, const TypeInfo& type);

inline SceneObject& ObjectOf(SceneObject& object)
{
    return object;
}

inline SceneObject& ObjectOf(Component& component)
{
    return component.GetSceneObject();
}

inline Inactive IncludeIf(bool inactiveToo)
{
    return inactiveToo ? Inactive::Include : Inactive::Skip;
}

/// The searches for components, which a script may make on an object and on any of its components alike.
template<class T>
void DescribeSearches(Type<T>& type)
{
    type.Method("GetComponent", [](T& self, const TypeInfo& wanted) { return ObjectOf(self).GetComponent(wanted); });
    type.Method("GetComponents",
                [](T& self, const TypeInfo& wanted) { return FindComponentsOn({&ObjectOf(self)}, wanted); });
    // Leaving out the flag skips inactive objects below this one.
    type.Method("GetComponentsInChildren",
                [](T& self, const TypeInfo& wanted, bool inactiveToo) {
                    return FindComponentsOn(ObjectOf(self).GetSubtree(IncludeIf(inactiveToo)), wanted);
                })
        .Defaults(false);
    type.Method("GetComponentInChildren",
                [](T& self, const TypeInfo& wanted, bool inactiveToo) {
                    const auto found = FindComponentsOn(ObjectOf(self).GetSubtree(IncludeIf(inactiveToo)), wanted);
                    // The subtree lists an object before its children, so a match on the object
                    // itself wins over one further down. No match gives null.
                    return found.IsEmpty() ? nullptr : found[0];
                })
        .Defaults(false);
    type.Method("GetComponentInParent", [](T& self, const TypeInfo& wanted) {
        Ref<Component> found;
        // Starts at the object itself and climbs until something is found. Active flags are not
        // consulted.
        for (SceneObject* object = &ObjectOf(self); object && !found; object = object->GetParentObject())
            found = object->GetComponent(wanted);
        return found;
    });
}

} // namespace engine
