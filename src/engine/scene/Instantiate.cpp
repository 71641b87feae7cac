#include "engine/scene/Instantiate.h"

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
            Component& twin = component == &original.GetTransform() ? copy.GetTransform()
                                                                    : copy.AddComponentAlone(component->GetType());
            m_Copies[component.Get()] = twin;
            m_Components.emplace_back(component.Get(), &twin);
        }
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
        if (const auto known = m_Copies.find(object); known != m_Copies.end())
            return known->second;
        const bool shared = object ? !type->create || type->IsA(ObjectType<Entity>()) : !type->layout.construct;
        if (shared)
            return value;

        Value copy = type->Create();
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

/// Places a dormant root as if it were under `parent` already.
void PlaceInWorld(Transform& transform, const Ref<Transform>& parent, Vector3 position, Quaternion rotation)
{
    transform.SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    transform.SetLocalRotation(parent ? glm::conjugate(parent->GetRotation()) * rotation : rotation);
}

void WakeUnder(const Ref<SceneObject>& copy, const Ref<Transform>& parent)
{
    SceneObject::Wake({&copy, 1}, parent);
}

} // namespace

SceneObject& CopyDormant(SceneObject& original)
{
    SceneObject& copy = SceneObject::CreateDormant(original.GetName() + "(Clone)");
    return Completed(copy, [&] {
        Copier copier;
        copier.CopyStructure(original, copy);
        copier.CopyComponentFields();
    });
}

SceneObject& Instantiate(SceneObject& original, const Ref<Transform>& parent, bool worldPositionStays)
{
    SceneObject& copy = CopyDormant(original);
    return Completed(copy, [&] {
        if (worldPositionStays) {
            const Transform& source = original.GetTransform();
            PlaceInWorld(copy.GetTransform(), parent, source.GetPosition(), source.GetRotation());
            copy.GetTransform().SetLocalScale(source.GetLossyScale() / (parent ? parent->GetLossyScale() : Vector3(1)));
        }
        WakeUnder(copy, parent);
    });
}

SceneObject& Instantiate(SceneObject& original, Vector3 position, Quaternion rotation, const Ref<Transform>& parent)
{
    SceneObject& copy = CopyDormant(original);
    return Completed(copy, [&] {
        PlaceInWorld(copy.GetTransform(), parent, position, rotation);
        WakeUnder(copy, parent);
    });
}

void CopyStoredFields(Object& from, Object& to)
{
    if (&from.GetType() != &to.GetType())
        throw Fault("a {} cannot be copied onto a {}", from.GetType().name, to.GetType().name);
    Copier().CopyFields(from.GetType(), &from, &to);
}

} // namespace engine
