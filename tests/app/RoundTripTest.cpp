#include "app/AllTypes.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/StoredFields.h"
#include "engine/reflect/Map.h"
#include "engine/scene/Instantiate.h"
#include "support/scene_text/SceneText.h"

#include <nlohmann/json.hpp>

namespace test {
namespace {

using namespace engine;

/// Gives stored fields values other than their defaults. A field that refuses one keeps what it had.
class Scrambler {
public:
    /// References go to `object` and to components that are added to new children of it. Without one they stay empty.
    explicit Scrambler(Ref<SceneObject> object = nullptr) : m_Object(std::move(object)) {}

    void Scramble(const TypeInfo& type, void* self, int depth = 0)
    {
        for (const Property* field : GetStoredProperties(type)) {
            try {
                field->Set(self, Change(*field->type, field->Get(self), depth));
            } catch (const Fault&) {
            }
        }
        type.RunAfterLoad(self);
    }

private:
    static constexpr int kDeepest = 6;

    Value Change(const TypeInfo& type, const Value& present, int depth)
    {
        switch (type.kind) {
        case TypeKind::Bool:
            return !present.AsBool();
        case TypeKind::Integer:
            return present == Value(1) ? 0 : 1;
        case TypeKind::Enum:
            return (present == type.enumerators.back().value ? type.enumerators.front() : type.enumerators.back())
                .value;
        case TypeKind::Real:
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
        if (!m_Object || type.IsA(ObjectType<Asset>()))
            return present;
        SceneObject& child = SceneObject::Create("Target", m_Object->GetTransform());
        if (!type.IsA(ObjectType<Component>()))
            return Ref<SceneObject>(child);
        return type.create && !child.GetComponent(type) ? Ref<Component>(child.AddComponent(type))
                                                        : child.GetComponent(type);
    }

    Ref<SceneObject> m_Object;
    int m_Count = 0;
};

class RoundTrip : public WorldTest {
protected:
    RoundTrip() { host::RegisterAllTypes(registry); }

    template<class Base, class Check>
    void ForEachKindOf(Check check)
    {
        for (const TypeInfo* type : registry.GetTypes()) {
            if (type->create && type->IsA(ObjectType<Base>()) && type != &ObjectType<Transform>())
                Guard(type->name, [&] { check(*type); });
        }
    }

    /// Raises, with the differences, unless the two are the same.
    static void Compare(const Json& stored, const Json& again)
    {
        if (stored != again)
            throw Fault("changed by {}", Json::diff(stored, again).dump());
    }
};

TEST_F(RoundTrip, EveryComponentLoadsAndCopiesAsItWasStored)
{
    ForEachKindOf<Component>([](const TypeInfo& type) {
        SceneObject& original = SceneObject::CreateDormant("Original");
        Scrambler(original).Scramble(type, static_cast<Object*>(&original.AddComponent(type)));
        const Json stored = WriteTemplate(original);

        SceneObject& loaded = SceneObject::CreateDormant("Loaded");
        ReadTemplate(loaded, ParseJson(WriteJson(stored)), "Stored.json", nullptr);
        Compare(stored, WriteTemplate(loaded));

        SceneObject& copy = CopyDormant(original);
        copy.SetName(original.GetName());
        Compare(stored, WriteTemplate(copy));
    });
}

TEST_F(RoundTrip, EveryDataAssetLoadsAsItWasStored)
{
    ForEachKindOf<Asset>([](const TypeInfo& type) {
        const Ref<Asset> original = type.create().As<Asset>();
        Scrambler().Scramble(type, original.GetObject());
        const Json stored = WriteAsset(*original);
        WriteResource(type.name + ".json", WriteJson(stored));
        Compare(stored, WriteAsset(*Resources::Load<Asset>(type.name + ".json")));
    });
}

} // namespace
} // namespace test
