/*
 * Turns reflected objects and single values into JSON, guided by the type each field was declared
 * with. WriteObject starts from an object's stored members and WriteValue from one value; both
 * then go through Write, which is entered again for every member, list element and map entry. A
 * runtime type equal to the declared one is left out below the top level, so a reader needs the
 * same declared type to make sense of the output. Entities are not written out here: the
 * ReferenceWriter gives a type, path and index for them.
 */
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Place.h"
#include "engine/assets/StoredFields.h"
#include "engine/reflect/Map.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

Json WriteReal(double real)
{
    // JSON has no number for NaN or the infinities: infinity goes out as a string, while NaN stops
    // the write.
    if (std::isnan(real))
        throw Fault("not a number");
    if (std::isinf(real))
        return real > 0 ? "Infinity" : "-Infinity";
    return real;
}

Json WriteInteger(std::int64_t integer, const TypeInfo& type)
{
    // A value with no enumerator stays a number; where two share a value, the first one listed
    // gives the name.
    const auto named = std::ranges::find(type.enumerators, integer, &Enumerator::value);
    return named == type.enumerators.end() ? Json(integer) : Json(named->name);
}

bool IsWrittenAsArray(const TypeInfo& type)
{
    const std::array types{&TypeOf<Vector2>(),    &TypeOf<Vector3>(),    &TypeOf<Vector4>(),
                           &TypeOf<Vector2Int>(), &TypeOf<Quaternion>(), &TypeOf<Color>(),
                           &TypeOf<Color32>(),    &TypeOf<Rect>(),       &TypeOf<AnyEvent>()};
    return std::ranges::count(types, &type) > 0;
}

class FieldWriter {
public:
    explicit FieldWriter(const ReferenceWriter& references) : m_References(references) {}

    Json Write(Value value, const TypeInfo& declared)
    {
        // Held until this call returns, so a nested value is written while its parents' limits are
        // still alive. An Optional takes one for itself and one for its element.
        const DepthLimit limit = GetSystem<AssetLibrary>().Descend();
        if (declared.kind == TypeKind::Optional)
            return Write(std::move(value), *declared.element);
        switch (value.GetKind()) {
        case Value::Kind::Nil:
            return nullptr;
        case Value::Kind::Bool:
            return value.AsBool();
        case Value::Kind::Integer:
            return WriteInteger(value.AsInteger(), declared);
        case Value::Kind::Real:
            return WriteReal(value.AsReal());
        case Value::Kind::String:
            return value.AsString();
        case Value::Kind::Record:
            return WriteRecord(value, declared);
        case Value::Kind::Object:
            return value.AsObject() ? WriteHeld(*value.AsObject(), declared) : Json();
        default:
            throw Fault("{} cannot be stored", DescribeKind(value));
        }
    }

    Json WriteMembers(const TypeInfo& type, void* self, TypeMember typeMember)
    {
        const bool namesClass = typeMember == TypeMember::NamesClass;
        Json json = Json::object();
        if (namesClass)
            json["type"] = type.name;
        // Must precede the loop, so that whatever it changes in the object is what gets read.
        type.RunBeforeStore(self);
        for (const Property* field : GetStoredProperties(type)) {
            Json member = At(field->name, [&] { return Write(field->Get(self), *field->type); });
            // With the class named, a field called "type" moves to ".type", or it would overwrite
            // the class name put in above.
            json[namesClass && field->name == "type" ? ".type" : field->name] = std::move(member);
        }
        return json;
    }

private:
    Json WriteInPlace(const TypeInfo& type, void* self)
    {
        Json members = WriteMembers(type, self, TypeMember::IsField);
        if (!IsWrittenAsArray(type))
            return members;
        // Only the values are kept, in the object's order. A lone member stands without brackets:
        // 5, not [5].
        return members.size() == 1 ? members.front() : Json(Json::array_t(members.begin(), members.end()));
    }

    Json WriteRecord(Value& record, const TypeInfo& declared)
    {
        const TypeInfo& type = *record.GetInstanceType();
        Json json = WriteInPlace(type, record.GetInstance());
        // The type goes round the value and not into it, because an array or a bare member has no
        // room for a key.
        return &type == &declared ? json : Json{{"type", type.name}, {"value", json}};
    }

    Json WriteHeld(Object& object, const TypeInfo& declared)
    {
        const TypeInfo& type = object.GetType();
        if (auto* entity = dynamic_cast<Entity*>(&object))
            return WriteReference(m_References(*entity), declared);
        // Lists and maps are written without their type's name, so a reader could not tell a
        // differing type from the declared one.
        if (type.element && &type != &declared)
            throw Fault("a list or a map can be stored only in a field of its own type");
        if (const auto* map = dynamic_cast<AnyMap*>(&object))
            return WriteMap(*map, type);
        if (const auto* list = dynamic_cast<AnyList*>(&object))
            return WriteList(*list, type);
        return &type == &declared ? WriteInPlace(type, &object) : WriteMembers(type, &object, TypeMember::NamesClass);
    }

    static Json WriteReference(const Reference& reference, const TypeInfo& declared)
    {
        if (reference.type == &declared && reference.index == 0)
            return reference.path;
        Json json{{"type", reference.type->name}, {"path", reference.path}};
        if (reference.index != 0)
            json["index"] = reference.index;
        return json;
    }

    Json WriteList(const AnyList& list, const TypeInfo& type)
    {
        Json json = Json::array();
        for (int i = 0; i < list.Count(); ++i)
            json.push_back(At(fmt::format("[{}]", i), [&] { return Write(list.Get(i), *type.element); }));
        return json;
    }

    Json WriteMap(const AnyMap& map, const TypeInfo& type)
    {
        // Only string keys can be JSON member names. Other maps become pairs: 3 mapped to true
        // gives [[3,true]].
        Json json = type.key->kind == TypeKind::String ? Json::object() : Json::array();
        for (int i = 0; i < map.Count(); ++i) {
            const std::pair<Value, Value> entry = map.GetEntry(i);
            At(fmt::format("[{}]", entry.first.ToString()), [&] {
                const Json value = Write(entry.second, *type.element);
                if (json.is_object())
                    json[entry.first.AsString()] = value;
                else
                    json.push_back(Json::array({Write(entry.first, *type.key), value}));
            });
        }
        return json;
    }

    // Not owned, so the callable must outlive the writer. Both entry points build and use the
    // writer within one expression, which keeps even a temporary callable alive long enough.
    const ReferenceWriter& m_References;
};

} // namespace

Json WriteObject(Object& object, const ReferenceWriter& references)
{
    return FieldWriter(references).WriteMembers(object.GetType(), &object, TypeMember::NamesClass);
}

Json WriteValue(const Value& value, const TypeInfo& type)
{
    return FieldWriter(ReferToAsset).Write(value, type);
}

} // namespace engine
