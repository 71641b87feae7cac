/*
 * Reads JSON into values of reflected types, for the fields of an object that exists (ReadFields)
 * or for a single value (ReadValue). Both go through FieldReader::Read, which chooses by the kind
 * of the type and is called again for nested fields, items and keys. Entities are not built here:
 * their path and class go to the ReferenceReader, which may load another file and so come back to
 * this code. What is wrong raises a Fault, and the At calls on the way say in which field or item.
 */
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Place.h"
#include "engine/assets/StoredFields.h"
#include "engine/core/Strings.h"
#include "engine/reflect/Map.h"
#include "engine/reflect/Registry.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace engine {
namespace {

[[noreturn]] void RaiseExpected(std::string_view expected, const Json& json)
{
    // Only the kind of an array or object is named, as its content could be of any length.
    throw Fault("expected {}, got {}", expected, json.is_structured() ? json.type_name() : WriteJson(json));
}

bool IsEntity(const TypeInfo& type)
{
    return type.IsA(ObjectType<Entity>());
}

const TypeInfo& FindType(const std::string& name)
{
    const TypeInfo* type = World::Current().GetRegistry().Find(name);
    if (!type)
        throw Fault("unknown type \"{}\"", name);
    return *type;
}

Value ReadScalar(const Json& json, const TypeInfo& type)
{
    Value value;
    if (json.is_structured())
        RaiseExpected(type.name, json);
    // An unsigned number above INT64_MAX does not fit the signed integer and becomes a double:
    // 9223372036854775808 is read as a real, 7 as an integer. A null leaves the value empty.
    if (json.is_boolean())
        value = json.get<bool>();
    else if (json.is_string())
        value = json.get<std::string>();
    else if (json.is_number_float() || (json.is_number_unsigned() && json.get<std::uint64_t>() > INT64_MAX))
        value = json.get<double>();
    else if (json.is_number())
        value = json.get<std::int64_t>();
    // Until here the value has the type that the JSON gave it, whatever the field's is.
    Coerce(value, type);
    return value;
}

Value ReadReal(const Json& json, const TypeInfo& type)
{
    // JSON has no number for infinity, so these two texts stand for it.
    if (json == "Infinity")
        return HUGE_VAL;
    if (json == "-Infinity")
        return -HUGE_VAL;
    return ReadScalar(json, type);
}

Value ReadEnumerator(const Json& json, const TypeInfo& type)
{
    // A number is taken as the enumerator's value; only texts are looked up by name, in their
    // exact letter case.
    if (!json.is_string())
        return ReadScalar(json, type);
    std::vector<std::string_view> names;
    for (const Enumerator& enumerator : type.enumerators) {
        if (json == enumerator.name)
            return enumerator.value;
        names.push_back(enumerator.name);
    }
    RaiseExpected(fmt::format("one of {}", fmt::join(names, ", ")), json);
}

Color32 ReadHexColor(const Json& json)
{
    std::string text = json.get<std::string>();
    // Without an alpha the color is opaque: "#ff8000" becomes "#ff8000ff".
    if (text.size() == 7)
        text += "ff";
    std::uint32_t bits = 0;
    // Taken after the append, which may move the text.
    const char* end = text.data() + text.size();
    // The size is checked first, so that the characters exist. The parse stops at the first
    // character that is no hex digit, so "#12g456" does not reach the end.
    if (text.size() != 9 || text[0] != '#' || std::from_chars(&text[1], end, bits, 16).ptr != end)
        RaiseExpected("\"#rrggbb\" or \"#rrggbbaa\"", json);
    // The cast keeps the lowest 8 bits: "#ff800040" gives 255, 128, 0 and 64.
    const auto channel = [&](int shift) { return static_cast<std::uint8_t>(bits >> shift); };
    return {channel(24), channel(16), channel(8), channel(0)};
}

/// JSON has only texts for the keys of an object.
Json ToKey(const std::string& text, const TypeInfo& type)
{
    const bool numeric = type.kind == TypeKind::Integer || type.kind == TypeKind::Enum;
    // A text that is no number stays a text, so a key of an enum may be "3" or an enumerator's
    // name.
    const std::optional<int> number = numeric ? ParseInt(text) : std::nullopt;
    return number ? Json(*number) : Json(text);
}

bool HasField(const std::vector<const Property*>& fields, std::string_view name)
{
    return std::ranges::any_of(fields, [&](const Property* field) { return field->name == name; });
}

/// A misspelt name would otherwise show only when the event is raised.
void CheckWiring(const WiredListener& listener)
{
    // A listener without a target has nothing to check its method against.
    const TypeInfo* type = listener.target ? &listener.target->GetType() : nullptr;
    if (type && !type->FindMethod(listener.method) && !type->FindProperty(listener.method))
        throw Fault("{} has no method or property \"{}\"", type->name, listener.method);
}

class FieldReader {
public:
    // Only refers to the function, which must outlive the reader.
    explicit FieldReader(const ReferenceReader& references) : m_References(references) {}

    // `present` is what the field holds now; records and plain objects are filled in over it, so
    // that members the JSON leaves out keep their values.
    Value Read(const Json& json, const TypeInfo& type, const Value& present = {})
    {
        // Held until the call returns, so that it counts the values that are open around this one.
        const DepthLimit limit = GetSystem<AssetLibrary>().Descend();
        switch (type.kind) {
        case TypeKind::Any:
            return ReadAny(json);
        case TypeKind::Optional:
            return json.is_null() ? Value() : Read(json, *type.element, present);
        case TypeKind::Real:
            return ReadReal(json, type);
        case TypeKind::Enum:
            return ReadEnumerator(json, type);
        case TypeKind::Record:
            return ReadRecord(json, type, present);
        case TypeKind::Object:
            return ReadObject(json, type, present);
        default:
            return ReadScalar(json, type);
        }
    }

    void ReadMembers(const Json& json, const TypeInfo& type, void* self, TypeMember typeMember)
    {
        if (!json.is_object())
            RaiseExpected(fmt::format("the fields of {}", type.name), json);
        const std::vector<const Property*> fields = GetStoredProperties(type);
        const bool namesClass = typeMember == TypeMember::NamesClass;
        // Every name is checked before the first field is set, so a misspelt one leaves the fields
        // as they were.
        for (const auto& [key, member] : json.items()) {
            if (!(namesClass && key == "type") && !HasField(fields, key == ".type" ? "type" : key))
                throw Fault("{} has no stored field \"{}\"", type.name, key);
        }
        // Goes by the type's fields, not by the JSON, so the order in the file has no effect on
        // the order in which they are set.
        for (const Property* field : fields) {
            // Where "type" names the class, a field of that name is read from ".type" alone;
            // elsewhere ".type" goes first if it is there, and plain "type" does as well.
            const bool dotted = field->name == "type" && (namesClass || json.contains(".type"));
            if (const auto member = json.find(dotted ? ".type" : field->name); member != json.end())
                ReadField(*member, *field, self);
        }
    }

private:
    void ReadField(const Json& json, const Property& field, void* self)
    {
        At(field.name, [&] {
            // An entity is referred to and never filled in, so its present value is not asked for.
            const bool filledIn = json.is_structured() && !IsEntity(*field.type);
            const Value present = filledIn ? field.Get(self) : Value();
            const Value value = Read(json, *field.type, present);
            // An object that was filled in is already in the field, and is set again only where a
            // setter may have work to do. A record is no object, so it is always stored back.
            const bool changedInPlace = value.AsObject() && value.AsObject() == present.AsObject();
            if (field.setter || !changedInPlace)
                field.Set(self, value);
        });
    }

    Value ReadAny(const Json& json)
    {
        if (json.is_array()) {
            const std::array vectors{&TypeOf<Vector2>(), &TypeOf<Vector3>(), &TypeOf<Vector4>()};
            if (json.size() < 2 || json.size() > 4)
                throw Fault("a vector has 2, 3 or 4 numbers");
            // The size picks the type: 3 numbers give index 1, a Vector3.
            return Read(json, *vectors[json.size() - 2]);
        }
        if (!json.is_object())
            return ReadScalar(json, TypeOf<Value>());
        const TypeInfo& type = ReadClass(json);
        // The fields of an object stand beside "type"; a value of another kind stands under
        // "value", with nothing else allowed.
        if (type.kind == TypeKind::Object)
            return ReadObjectOfClass(json, type, {}, TypeMember::NamesClass);
        if (json.size() != 2 || !json.contains("value"))
            throw Fault("expected \"type\" and \"value\"");
        return Read(json["value"], type);
    }

    Value ReadRecord(const Json& json, const TypeInfo& type, const Value& present)
    {
        if (&type == &TypeOf<Color>() && json.is_string())
            return ToValue(ToColor(ReadHexColor(json)));
        if (&type == &TypeOf<Color32>() && json.is_string())
            return ToValue(ReadHexColor(json));
        // Starts from black, so that a list of three numbers leaves the fourth channel as black
        // has it.
        if (&type == &TypeOf<Color>() && json.is_array())
            return Fill(json, ToValue(Color::Black()), TypeMember::IsField);
        if (&type == &TypeOf<Color32>() && json.is_array())
            return Fill(json, ToValue(ToColor32(Color::Black())), TypeMember::IsField);
        // Three numbers are Euler angles; four go on to Fill as the quaternion's own fields.
        if (&type == &TypeOf<Quaternion>() && json.is_array() && json.size() == 3)
            return ToValue(FromEuler(ReadValue<Vector3>(json)));
        if (!json.is_structured())
            return ReadScalar(json, type);
        Value record = Fill(json, present.IsNil() ? type.Create() : present, TypeMember::IsField);
        // Checked once filled, since it takes both the target and the method.
        if (&type == &TypeOf<WiredListener>())
            CheckWiring(FromValue<WiredListener>(record));
        return record;
    }

    Value ReadObject(const Json& json, const TypeInfo& type, const Value& present)
    {
        if (json.is_null())
            return ReadScalar(json, type);
        // Must come before the test for a list, since a map type has an element as well as a key.
        if (type.key)
            return ReadMap(json, type);
        if (type.element)
            return ReadList(json, type);
        // A text is the path of an asset. A field of class Object may hold one too, so it takes
        // the same form.
        if (json.is_string() && (IsEntity(type) || &type == &ObjectType<Object>()))
            return m_References({json.get<std::string>(), &type});

        // Decides whether "type" names a class or is a field. For a class that stores a field
        // "type", {"type": 2} sets that field; once ".type" is there too, "type" names the class.
        const bool namesClass = json.contains("type") && (IsEntity(type) || json.contains(".type") ||
                                                          !HasField(GetStoredProperties(type), "type"));
        if (!namesClass)
            return ReadObjectOfClass(json, type, present, TypeMember::IsField);
        const TypeInfo& named = ReadClass(json);
        if (!named.IsA(type))
            throw Fault("expected {}, got {}", type.name, named.name);
        return ReadObjectOfClass(json, named, present, TypeMember::NamesClass);
    }

    Value ReadObjectOfClass(const Json& json, const TypeInfo& type, const Value& present, TypeMember typeMember)
    {
        if (IsEntity(type))
            return m_References(ReadReference(json, type));
        if (&type == &ObjectType<Object>())
            throw Fault("\"type\" is missing");
        // The present object is filled in only if it is of exactly this class; otherwise a new one
        // takes its place.
        return Fill(json, present.GetInstanceType() == &type ? present : type.Create(), typeMember);
    }

    static Reference ReadReference(const Json& json, const TypeInfo& type)
    {
        if (!json.contains("path"))
            RaiseExpected(fmt::format("the path of a {}", type.name), json);
        Reference reference{.type = &type};
        for (const auto& [key, member] : json.items()) {
            // A "type" is let through unread, since the caller has already settled the class.
            if (key == "path")
                reference.path = ReadValue<std::string>(member);
            else if (key == "index")
                reference.index = ReadValue<int>(member);
            else if (key != "type")
                throw Fault("a reference has no member \"{}\"", key);
        }
        return reference;
    }

    // Runs the type's callbacks around the reading; when the reading raises, RunAfterLoad is not
    // run.
    Value Fill(const Json& json, Value instance, TypeMember typeMember)
    {
        const TypeInfo& type = *instance.GetInstanceType();
        void* self = instance.GetInstance();
        type.RunBeforeStore(self);
        if (json.is_array())
            ReadInOrder(json, type, self);
        else
            ReadMembers(json, type, self, typeMember);
        type.RunAfterLoad(self);
        return instance;
    }

    void ReadInOrder(const Json& json, const TypeInfo& type, void* self)
    {
        const std::vector<const Property*> fields = GetStoredProperties(type);
        // A type that stores nothing but one list or map takes the whole array for it, so [1, 2,
        // 3] is three items and not three fields.
        if (fields.size() == 1 && fields[0]->type->kind == TypeKind::Object && fields[0]->type->element)
            return fields[0]->Set(self, Read(json, *fields[0]->type));
        // Fewer values than fields are allowed, and the remaining fields keep what they have.
        if (json.size() > fields.size())
            throw Fault("{} takes {} values, not {}", type.name, fields.size(), json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
            ReadField(json[i], *fields[i], self);
    }

    Value ReadList(const Json& json, const TypeInfo& type)
    {
        if (!json.is_array())
            RaiseExpected("a list", json);
        // A new list each time, so the JSON replaces the items that the field held and does not
        // add to them.
        const Ref<AnyList> list = type.Create().AsObject().As<AnyList>();
        // Each item is added before the next is read, so the count is the index of the current
        // one: the third is "[2]".
        for (const Json& item : json)
            At(fmt::format("[{}]", list->Count()), [&] { list->Add(Read(item, *type.element)); });
        return list;
    }

    Value ReadMap(const Json& json, const TypeInfo& type)
    {
        if (!json.is_structured())
            RaiseExpected("a map", json);
        const Ref<AnyMap> map = type.Create().AsObject().As<AnyMap>();
        const auto add = [&](const Json& keyJson, const Json& valueJson) {
            const Value key = Read(keyJson, *type.key);
            // Looked up before the value is read: [[1, "a"], [1, "b"]] raises at the second pair,
            // where Set alone would not tell.
            if (map->Find(key))
                throw Fault("the key is there twice");
            map->Set(key, Read(valueJson, *type.element));
        };
        // An object has texts for keys; an array of [key, value] pairs allows any key that Read
        // can make. For an array, entry.key() is the index as a text.
        for (const auto& entry : json.items()) {
            At(fmt::format("[{}]", entry.key()), [&] {
                if (json.is_object())
                    add(ToKey(entry.key(), *type.key), entry.value());
                else if (entry.value().is_array() && entry.value().size() == 2)
                    add(entry.value()[0], entry.value()[1]);
                else
                    RaiseExpected("[key, value]", entry.value());
            });
        }
        return map;
    }

    const ReferenceReader& m_References;
};

} // namespace

// The order is that of ForEachStored, and it decides which field each value of an array goes to.
std::vector<const Property*> GetStoredProperties(const TypeInfo& type)
{
    std::vector<const Property*> properties;
    type.ForEachStored([&](const Property& property) { properties.push_back(&property); });
    return properties;
}

const TypeInfo& ReadClass(const Json& json)
{
    // Tested first because a const Json may not be indexed by a key that it lacks. What is no
    // object has no "type" either and ends here.
    if (!json.contains("type"))
        throw Fault("\"type\" is missing");
    if (!json["type"].is_string())
        RaiseExpected("a class under \"type\" (a field of that name is written \".type\")", json["type"]);
    return FindType(json["type"].get<std::string>());
}

void ReadFields(Object& object, const Json& json, TypeMember typeMember, const ReferenceReader& references)
{
    // Runs no callbacks of the object's type; the caller does so around this, as
    // AssetStore::LoadJson does.
    FieldReader(references).ReadMembers(json, object.GetType(), &object, typeMember);
}

Value ReadValue(const Json& json, const TypeInfo& type, const Value& present)
{
    // The temporary function lives until the end of this statement, and so as long as the reader
    // that refers to it. No store is near, so paths are looked up in the library's own order.
    return FieldReader(AssetsNear(nullptr)).Read(json, type, present);
}

} // namespace engine
