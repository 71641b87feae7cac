#pragma once

#include "engine/core/Json.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Entity.h"

// Between JSON and the stored fields of any described type. docs/formats.md has the forms.
// Everything here raises a Fault that says where the trouble is.

namespace engine {

/// How a file points at a scene object, a component or an asset.
struct Reference {
    std::string path;
    const TypeInfo* type = nullptr;
    /// Which of an object's components of that type.
    int index = 0;
};

/// Gives what a reference points at, or raises.
using ReferenceReader = std::function<Ref<Entity>(const Reference&)>;
/// The other way round.
using ReferenceWriter = std::function<Reference(Entity&)>;

/// Where the member "type" names the object's class, a field of that name is written ".type".
enum class TypeMember { NamesClass, IsField };

/// The class that the member "type" names.
const TypeInfo& ReadClass(const Json& json);

/// Sets the stored fields that `json` has, in the order described. The object's own hooks are the caller's to run:
/// the before-store hook first, so that a field left out stands for the default, and the after-load hook last.
void ReadFields(Object& object, const Json& json, TypeMember typeMember, const ReferenceReader& references);

/// `present` supplies whatever the JSON leaves out of a record.
Value ReadValue(const Json& json, const TypeInfo& type, const Value& present = {});

template<class T>
T ReadValue(const Json& json, const T& present = {})
{
    return FromValue<T>(ReadValue(json, TypeOf<T>(), ToValue(present)));
}

/// The object's class and all its stored fields, after its before-store hook.
Json WriteObject(Object& object, const ReferenceWriter& references);

Json WriteValue(const Value& value, const TypeInfo& type);

std::vector<const Property*> GetStoredProperties(const TypeInfo& type);

} // namespace engine
