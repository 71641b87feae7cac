#include "app/AllTypes.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Instantiate.h"
#include "support/scene_text/SceneText.h"
#include "support/scene_text/Scramble.h"

#include <nlohmann/json.hpp>

namespace test {
namespace {

using namespace engine;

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
        Scramble(original.AddComponent(type));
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
        Scramble(*original);
        const Json stored = WriteAsset(*original);
        WriteResource(type.name + ".json", WriteJson(stored));
        Compare(stored, WriteAsset(*Resources::Load<Asset>(type.name + ".json")));
    });
}

} // namespace
} // namespace test
