/*
 * Walks an object's stored fields through reflection and sets new values chosen by each field's
 * type, going down into lists, maps and nested objects. Scramble asks Change for a value, Change
 * passes composites to ChangeComposite, and that may call Scramble again one level deeper. Nothing
 * is random.
 */
#include "support/scene_text/Scramble.h"

#include "engine/assets/Asset.h"
#include "engine/assets/StoredFields.h"
#include "engine/reflect/Map.h"
#include "engine/scene/World.h"

namespace test {

using namespace engine;

namespace {

class Scrambler {
public:
    explicit Scrambler(Ref<SceneObject> object) : m_Object(std::move(object)) {}

    void Scramble(const TypeInfo& type, void* self, int depth = 0)
    {
        for (const Property* field : GetStoredProperties(type)) {
            try {
                // The try covers Change too, so a fault while a nested value is being built skips
                // just this field.
                field->Set(self, Change(*field->type, field->Get(self), depth));
            } catch (const Fault&) {
            }
        }
        // Runs once the fields are set. A fault here leaves Scramble: for a nested object the
        // outer field's try catches it, at the top it reaches the caller.
        type.RunAfterLoad(self);
    }

private:
    // Ends the descent into types that contain themselves.
    static constexpr int kDeepest = 6;

    Value Change(const TypeInfo& type, const Value& present, int depth)
    {
        switch (type.kind) {
        case TypeKind::Bool:
            return !present.AsBool();
        case TypeKind::Integer:
            // 1 becomes 0 and everything else, nil included, becomes 1.
            return present == Value(1) ? 0 : 1;
        case TypeKind::Enum:
            return (present == type.enumerators.back().value ? type.enumerators.front() : type.enumerators.back())
                .value;
        case TypeKind::Real:
            // Gives 0.32, 0.33 and so on up to 0.80, then 0.31, and repeats after 50 values, so
            // neighbouring reals differ.
            return ++m_Count % 50 / 100.0 + 0.31;
        case TypeKind::String:
        case TypeKind::Any:
            return "文本"; // The same everywhere, since one field may have to name another.
        case TypeKind::Optional:
            return Change(*type.element, present, depth);
        default:
            return depth < kDeepest ? ChangeComposite(type, present, depth + 1) : present;
        }
    }

    Value ChangeComposite(const TypeInfo& type, const Value& present, int depth)
    {
        if (type.IsA(ObjectType<Entity>()))
            return Refer(type, present);
        // A wired listener has to name a real method.
        if (&type == &ObjectType<AnyEvent>())
            return present;
        // Lists and maps start from a new instance, so their former entries are gone. Other
        // objects start from the present value unless it is nil.
        Value changed = present.IsNil() || type.element ? type.Create() : present;
        if (const Ref<AnyMap> map = changed.AsObject().As<AnyMap>())
            map->Set(Change(*type.key, {}, depth), Change(*type.element, {}, depth));
        else if (const Ref<AnyList> list = changed.AsObject().As<AnyList>())
            list->Add(Change(*type.element, {}, depth));
        else
            Scramble(*changed.GetInstanceType(), changed.GetInstance(), depth);
        return changed;
    }

    Value Refer(const TypeInfo& type, const Value& present)
    {
        // Without a scene object there is nowhere to put a target.
        if (!m_Object || type.IsA(ObjectType<Asset>()))
            return present;
        SceneObject& child = SceneObject::Create("Target", m_Object->GetTransform());
        if (!type.IsA(ObjectType<Component>()))
            return Ref<SceneObject>(child);
        // A type that cannot be created, or that the new child already has, is looked up instead
        // of added.
        return type.create && !child.GetComponent(type) ? Ref<Component>(child.AddComponent(type))
                                                        : child.GetComponent(type);
    }

    Ref<SceneObject> m_Object;
    int m_Count = 0;
};

} // namespace

void Scramble(Object& componentOrAsset)
{
    const auto* component = dynamic_cast<Component*>(&componentOrAsset);
    Scrambler(component ? &component->GetSceneObject() : nullptr)
        .Scramble(componentOrAsset.GetType(), &componentOrAsset);
}

} // namespace test
