/*
 * Copies a tree of scene objects in two passes and then, unless it is to stay dormant, wakes it.
 * The first pass builds dormant twins with default fields and notes each pair in a map; the second
 * copies the stored fields and looks references up in that map, so those into the tree come to
 * point into the copy. Waking comes last, so activation hooks find the fields in place. A standard
 * exception on the way destroys the copy and goes on to the caller.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Work.h"
#include "engine/reflect/Map.h"
#include "engine/reflect/TypeInfo.h"

#include <unordered_map>

namespace engine {
namespace {

class Copier {
public:
    /// The objects and components with their default fields. All must exist before any reference can be redirected.
    void CopyStructure(SceneObject& original, SceneObject& copy)
    {
        copy.SetLayer(original.GetLayer());
        copy.SetActive(original.IsActiveSelf());
        m_Copies[&original] = copy;
        for (const Ref<Component>& component : original.GetAllComponents()) {
            // A new object already has its transform, so that is paired, not added. The others are
            // added without their requirements, which would come twice if the original's list
            // holds them too.
            Component& twin = component == &original.GetTransform() ? copy.GetTransform()
                                                                    : copy.AddComponentAlone(component->GetType());
            m_Copies[component.Get()] = twin;
            m_Components.emplace_back(component.Get(), &twin);
        }
        // The copy is dormant, so Create links the child to it without waking anything.
        for (Transform* child : original.GetTransform().GetChildren())
            CopyStructure(child->GetSceneObject(), SceneObject::Create(child->GetName(), copy.GetTransform()));
    }

    void CopyComponentFields()
    {
        for (const auto& [original, copy] : m_Components)
            CopyFields(original->GetType(), original, copy);
    }

    void CopyFields(const TypeInfo& type, void* from, void* to)
    {
        type.RunBeforeStore(from);
        type.ForEachStored([&](const Property& property) { property.Set(to, Copy(property.Get(from))); });
        type.RunAfterLoad(to);
    }

private:
    Value Copy(Value value)
    {
        const TypeInfo* type = value.GetInstanceType();
        if (!type || type->layout.trivial)
            return value;
        const DepthLimit depth(m_Depth, 200, "stored fields are");
        Object* const object = value.AsObject().Get();
        // An object met before gives the same copy again: two fields that share a list share the
        // copied list too, and a field that refers to a child in the tree gets that child's twin.
        if (const auto known = m_Copies.find(object); known != m_Copies.end())
            return known->second;
        // Entities outside the tree, and types that cannot be created, are shared with the
        // original.
        const bool shared = object ? !type->create || type->IsA(ObjectType<Entity>()) : !type->layout.construct;
        if (shared)
            return value;

        Value copy = type->Create();
        // Noted before its contents are copied, so that an object that refers back to itself finds
        // its copy instead of being copied over and over.
        if (object)
            m_Copies[object] = copy.AsObject();
        if (const Ref<AnyList> list = value.AsObject().As<AnyList>())
            CopyElements(*list, *copy.AsObject().As<AnyList>());
        else if (const Ref<AnyMap> map = value.AsObject().As<AnyMap>())
            CopyEntries(*map, *copy.AsObject().As<AnyMap>());
        else
            CopyFields(*type, value.GetInstance(), copy.GetInstance());
        return copy;
    }

    void CopyElements(const AnyList& from, AnyList& to)
    {
        for (int index = 0; index < from.Count(); ++index)
            to.Add(Copy(from.Get(index)));
    }

    void CopyEntries(const AnyMap& from, AnyMap& to)
    {
        for (int index = 0; index < from.Count(); ++index) {
            const auto [key, value] = from.GetEntry(index);
            to.Set(Copy(key), Copy(value));
        }
    }

    std::unordered_map<const Object*, Ref<Object>> m_Copies;
    std::vector<std::pair<Object*, Object*>> m_Components;
    int m_Depth = 0;
};

/// Destroys a dormant copy again unless `finish` runs to its end.
template<class Finish>
SceneObject& Completed(SceneObject& copy, Finish finish)
{
    try {
        finish();
    } catch (const std::exception&) {
        copy.DestroyNow();
        throw;
    }
    return copy;
}

SceneObject& CopyTree(SceneObject& original)
{
    SceneObject& copy = SceneObject::CreateDormant(original.GetName() + "(Clone)");
    return Completed(copy, [&] {
        Copier copier;
        copier.CopyStructure(original, copy);
        copier.CopyComponentFields();
    });
}

SceneObject& WakeCopy(SceneObject& original, const Ref<Transform>& parent, const std::function<void(Transform&)>& place)
{
    const WorkScope work(WorkKind::Instantiation, original.GetName());
    const Ref<SceneObject> copy = CopyTree(original);
    return Completed(*copy, [&] {
        // Wake refuses a dormant parent, so under one the copy is only linked and placed.
        if (!parent || !parent->GetSceneObject().IsDormant())
            return SceneObject::Wake({&copy, 1}, parent, place);
        copy->GetTransform().SetParent(parent, false);
        if (place)
            place(copy->GetTransform());
    });
}

} // namespace

SceneObject& CopyDormant(SceneObject& original)
{
    const WorkScope work(WorkKind::Instantiation, original.GetName());
    return CopyTree(original);
}

SceneObject& Instantiate(SceneObject& original, const Ref<Transform>& parent, bool worldPositionStays)
{
    if (!worldPositionStays)
        return WakeCopy(original, parent, nullptr);
    return WakeCopy(original, parent, [&](Transform& copy) {
        const Transform& source = original.GetTransform();
        copy.SetPosition(source.GetPosition());
        copy.SetRotation(source.GetRotation());
        // Turns a world scale into a local one: a source of scale 6 under a new parent of scale 2
        // gets 3.
        copy.SetLocalScale(source.GetLossyScale() / (parent ? parent->GetLossyScale() : Vector3(1)));
    });
}

SceneObject& Instantiate(SceneObject& original, Vector3 position, Quaternion rotation, const Ref<Transform>& parent)
{
    return WakeCopy(original, parent, [&](Transform& copy) {
        copy.SetPosition(position);
        copy.SetRotation(rotation);
    });
}

void CopyStoredFields(Object& from, Object& to)
{
    if (&from.GetType() != &to.GetType())
        throw Fault("a {} cannot be copied onto a {}", from.GetType().name, to.GetType().name);
    // A new Copier knows no twins, so entities in the fields stay the same ones, while lists and
    // maps are still copied.
    Copier().CopyFields(from.GetType(), &from, &to);
}

} // namespace engine
