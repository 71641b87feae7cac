/*
 * Lets Lua scripts load protocol buffer types at run time, and turn tables into messages and back.
 * Load adds file descriptors to the Schema, of which each Lua state has one. Encode has the Schema
 * make an empty message, which Encoder fills from the table by reflection before Serialize turns
 * it into bytes. Decode parses bytes into such a message, and PushMessage builds tables from it. A
 * type must be loaded before it is named, and a Fault is thrown inside CallHost.
 */
#include "engine/script/ProtobufModule.h"

#include "engine/core/Fault.h"
#include "engine/script/Interpreter.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

namespace engine {
namespace {

namespace proto = google::protobuf;
using namespace script;
using Field = proto::FieldDescriptor;
using proto::Message;

constexpr int kDeepest = 100; // As deep as the library's parser goes.
constexpr std::size_t kMostBytes = 16 << 20;
constexpr std::size_t kMostValues = 1 << 20;
// Decoding a map holds four at once: the message's table, the map's table, a key and a value. Code
// that holds more than eight at one level has to raise this.
constexpr int kSlotsPerLevel = 8;

void Parse(Message& message, std::string_view bytes)
{
    // The limit also keeps the size within an int for the cast below.
    if (bytes.size() > kMostBytes)
        throw Fault("more than {} bytes", kMostBytes);
    if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw Fault("the bytes are no valid {}", message.GetTypeName());
}

/// A map's entries come in the order of their keys, not of the table's hashes.
std::string Serialize(const Message& message)
{
    // Checked first, so that the error can name the required fields that are missing.
    if (!message.IsInitialized())
        throw Fault("{} lacks {}", message.GetTypeName(), message.InitializationErrorString());
    std::string bytes;
    proto::io::StringOutputStream sink(&bytes);
    proto::io::CodedOutputStream stream(&sink);
    stream.SetSerializationDeterministic(true);
    message.SerializeToCodedStream(&stream);
    // The stream writes into space that it has taken in advance at the end of the string. Trim
    // cuts off what is unused while `bytes` is still here, whereas the stream's destructor would
    // run only after the return value is made.
    stream.Trim();
    return bytes;
}

/// The message types that have been loaded.
class Schema {
public:
    // A file's imports must already be in the pool, so the set has to list them before the file
    // that needs them. If one fails, those before it stay loaded. An identical file may be loaded
    // again.
    void Load(std::string_view bytes)
    {
        proto::FileDescriptorSet files;
        Parse(files, bytes);
        for (const proto::FileDescriptorProto& file : files.file()) {
            if (Errors errors; !m_Pool.BuildFileCollectingErrors(file, &errors))
                throw Fault("{}: {}", file.name(), errors.first);
        }
    }

    std::unique_ptr<Message> NewMessage(std::string_view typeName)
    {
        // Descriptors write full names with a leading dot, the pool looks them up without:
        // `.game.Item` becomes `game.Item`.
        if (typeName.starts_with('.'))
            typeName.remove_prefix(1);
        const proto::Descriptor* type = m_Pool.FindMessageTypeByName(std::string(typeName));
        if (!type)
            throw Fault("no message type '{}' has been loaded", typeName);
        return std::unique_ptr<Message>(m_Factory.GetPrototype(type)->New());
    }

private:
    // Keeps the first reason, which Load puts in its Fault; later ones are dropped.
    struct Errors : proto::DescriptorPool::ErrorCollector {
        void AddError(const std::string&, const std::string&, const Message*, ErrorLocation,
                      const std::string& reason) override
        {
            if (first.empty())
                first = reason;
        }

        std::string first;
    };

    // Stands before the factory, so that it is destroyed after it: the factory's message types
    // refer to descriptors in the pool.
    proto::DescriptorPool m_Pool;
    proto::DynamicMessageFactory m_Factory;
};

/// Fills a message from a table. Every function takes its Lua value from the top of the stack and leaves it there.
/// Tables are read raw, so no script runs meanwhile.
class Encoder {
public:
    explicit Encoder(lua_State* lua) : m_Lua(lua) {}

    void Fill(Message& message)
    {
        // Also ends the recursion for a table that contains itself.
        const DepthLimit limit(m_Depth, kDeepest, "a message");
        luaL_checkstack(m_Lua, kSlotsPerLevel, nullptr);
        const proto::Descriptor& type = *message.GetDescriptor();
        // Goes by the type's fields, not by the table's keys, so a key that names no field is
        // ignored. `number` is the place in the declaration, not the field number on the wire.
        for (int number = 0; number < type.field_count(); ++number) {
            const Field& field = *type.field(number);
            PushText(m_Lua, field.name());
            if (lua_rawget(m_Lua, -2) != LUA_TNIL)
                FillField(message, field);
            lua_pop(m_Lua, 1);
        }
    }

private:
    void FillField(Message& message, const Field& field)
    {
        // The library also wraps a proto3 `optional` field in a oneof of its own, which this call
        // leaves out.
        const proto::OneofDescriptor* oneOf = field.real_containing_oneof();
        // Setting a second field would silently clear the first, and which one came last would
        // depend on the declaration, not on the script.
        if (oneOf && message.GetReflection()->HasOneof(message, oneOf))
            throw Fault("{}: more than one of its fields is set", oneOf->full_name());
        // A map counts as repeated too, so it has to be asked for first.
        if (field.is_map())
            FillMap(message, field);
        else if (field.is_repeated())
            FillList(message, field);
        else
            Store(message, field);
    }

    void FillList(Message& message, const Field& field)
    {
        Expect(field, LUA_TTABLE);
        // A hole within this length is read as nil, which Store refuses.
        const auto length = static_cast<lua_Integer>(lua_rawlen(m_Lua, -1));
        for (lua_Integer index = 1; index <= length; ++index) {
            lua_rawgeti(m_Lua, -1, index);
            Store(message, field);
            lua_pop(m_Lua, 1);
        }
    }

    void FillMap(Message& message, const Field& field)
    {
        Expect(field, LUA_TTABLE);
        for (lua_pushnil(m_Lua); lua_next(m_Lua, -2);) {
            Message& entry = *message.GetReflection()->AddMessage(&message, &field);
            // lua_next leaves the value above the key. So the value is stored and popped first,
            // and the key is then on top for Store and stays there for the next lua_next.
            Store(entry, *field.message_type()->map_value());
            lua_pop(m_Lua, 1);
            Store(entry, *field.message_type()->map_key());
        }
    }

    /// Sets the field, or appends to one that is repeated.
    void Store(Message& message, const Field& field)
    {
        // Tables that share their parts can stand for a message far larger than they are.
        m_Bytes += lua_type(m_Lua, -1) == LUA_TSTRING ? lua_rawlen(m_Lua, -1) : 0;
        // Twenty tables, each holding the next one twice, stand for 2 + 4 + ... + 2^20 values. The
        // throw comes at value 1,048,577, about halfway.
        if (++m_Values > kMostValues || m_Bytes > kMostBytes)
            throw Fault("the message is too large");

        using R = proto::Reflection;
        const R& access = *message.GetReflection();
        const auto put = [&](auto set, auto add, auto value) {
            (access.*(field.is_repeated() ? add : set))(&message, &field, std::move(value));
        };
        switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32:
            return put(&R::SetInt32, &R::AddInt32, GetInteger<std::int32_t>(field));
        case Field::CPPTYPE_UINT32:
            return put(&R::SetUInt32, &R::AddUInt32, GetInteger<std::uint32_t>(field));
        case Field::CPPTYPE_INT64:
            return put(&R::SetInt64, &R::AddInt64, GetInteger<std::int64_t>(field));
        case Field::CPPTYPE_UINT64:
            // Lua's integers are signed, so the upper half of the range is given as negative
            // numbers: -1 is stored as 2^64 - 1. PushValue turns it back.
            return put(&R::SetUInt64, &R::AddUInt64, static_cast<std::uint64_t>(GetInteger<std::int64_t>(field)));
        case Field::CPPTYPE_FLOAT:
            return put(&R::SetFloat, &R::AddFloat, static_cast<float>(GetNumber(field)));
        case Field::CPPTYPE_DOUBLE:
            return put(&R::SetDouble, &R::AddDouble, GetNumber(field));
        case Field::CPPTYPE_BOOL:
            Expect(field, LUA_TBOOLEAN);
            return put(&R::SetBool, &R::AddBool, lua_toboolean(m_Lua, -1) != 0);
        case Field::CPPTYPE_ENUM:
            return put(&R::SetEnumValue, &R::AddEnumValue, GetEnumerator(field, access.SupportsUnknownEnumValues()));
        case Field::CPPTYPE_STRING:
            return put(&R::SetString, &R::AddString, GetString(field));
        case Field::CPPTYPE_MESSAGE:
            Expect(field, LUA_TTABLE);
            // An empty table still creates the submessage, so the field counts as present.
            return Fill(field.is_repeated() ? *access.AddMessage(&message, &field)
                                            : *access.MutableMessage(&message, &field));
        }
    }

    // Compares the type itself, so Lua's conversions between numbers and texts do not apply: the
    // text "5" is no number here.
    void Expect(const Field& field, int type) const
    {
        if (lua_type(m_Lua, -1) != type)
            throw Fault("{}: expected {}, got {}", field.full_name(), lua_typename(m_Lua, type),
                        luaL_typename(m_Lua, -1));
    }

    double GetNumber(const Field& field) const
    {
        Expect(field, LUA_TNUMBER);
        return lua_tonumber(m_Lua, -1);
    }

    template<class Integer>
    Integer GetInteger(const Field& field) const
    {
        const double number = GetNumber(field);
        int isWhole = 0;
        // A float counts if it is whole: 3.0 gives 3, while 3.5 fails. The range check then
        // refuses -1 for a uint32 and 2147483648 for an int32.
        const lua_Integer integer = lua_tointegerx(m_Lua, -1, &isWhole);
        if (!isWhole || !std::in_range<Integer>(integer))
            throw Fault("{}: {} is no {}", field.full_name(), number, field.type_name());
        return static_cast<Integer>(integer);
    }

    std::string GetString(const Field& field) const
    {
        Expect(field, LUA_TSTRING);
        std::string text(GetText(m_Lua, -1));
        // The library would write it all the same, and no reader would accept the message.
        if (field.type() == Field::TYPE_STRING && !proto::internal::IsStructurallyValidUTF8(text))
            throw Fault("{}: the text is not UTF-8", field.full_name());
        return text;
    }

    // Takes a name or a number. Decoded tables hold numbers, so they can be encoded again as they
    // are.
    int GetEnumerator(const Field& field, bool isOpen) const
    {
        if (lua_type(m_Lua, -1) != LUA_TSTRING) {
            const auto number = GetInteger<std::int32_t>(field);
            // A closed enumeration would keep the number beside the field, which would then read as its default.
            if (!isOpen && !field.enum_type()->FindValueByNumber(number))
                throw Fault("{}: {} has no value {}", field.full_name(), field.enum_type()->full_name(), number);
            return number;
        }
        const std::string name(GetText(m_Lua, -1));
        const proto::EnumValueDescriptor* enumerator = field.enum_type()->FindValueByName(name);
        if (!enumerator)
            throw Fault("{}: {} has no value '{}'", field.full_name(), field.enum_type()->full_name(), name);
        return enumerator->number();
    }

    lua_State* m_Lua;
    int m_Depth = 0;
    // Totals for the whole message with all its submessages, so an Encoder serves one message.
    std::size_t m_Values = 0;
    std::size_t m_Bytes = 0;
};

void PushMessage(lua_State* lua, const Message& message);

/// `index` counts only for a repeated field.
void PushValue(lua_State* lua, const Message& message, const Field& field, int index = 0)
{
    using R = proto::Reflection;
    const R& access = *message.GetReflection();
    const auto get = [&](auto single, auto repeated) {
        return field.is_repeated() ? (access.*repeated)(message, &field, index) : (access.*single)(message, &field);
    };
    switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32:
        return lua_pushinteger(lua, get(&R::GetInt32, &R::GetRepeatedInt32));
    case Field::CPPTYPE_UINT32:
        return lua_pushinteger(lua, get(&R::GetUInt32, &R::GetRepeatedUInt32));
    case Field::CPPTYPE_INT64:
        return lua_pushinteger(lua, get(&R::GetInt64, &R::GetRepeatedInt64));
    case Field::CPPTYPE_UINT64:
        return lua_pushinteger(lua, static_cast<lua_Integer>(get(&R::GetUInt64, &R::GetRepeatedUInt64)));
    case Field::CPPTYPE_FLOAT:
        return lua_pushnumber(lua, get(&R::GetFloat, &R::GetRepeatedFloat));
    case Field::CPPTYPE_DOUBLE:
        return lua_pushnumber(lua, get(&R::GetDouble, &R::GetRepeatedDouble));
    case Field::CPPTYPE_BOOL:
        return lua_pushboolean(lua, get(&R::GetBool, &R::GetRepeatedBool));
    case Field::CPPTYPE_ENUM:
        return lua_pushinteger(lua, get(&R::GetEnumValue, &R::GetRepeatedEnumValue));
    case Field::CPPTYPE_STRING:
        return PushText(lua, get(&R::GetString, &R::GetRepeatedString));
    case Field::CPPTYPE_MESSAGE:
        return PushMessage(lua, field.is_repeated() ? access.GetRepeatedMessage(message, &field, index)
                                                    : access.GetMessage(message, &field));
    }
}

// An empty field gives an empty table, not nil. Elements move from index 0 to Lua's 1; a map's
// entries go under their own keys.
void PushRepeated(lua_State* lua, const Message& message, const Field& field)
{
    const proto::Reflection& access = *message.GetReflection();
    const int count = access.FieldSize(message, &field);
    lua_newtable(lua);
    for (int index = 0; index < count; ++index) {
        if (field.is_map()) {
            const Message& entry = access.GetRepeatedMessage(message, &field, index);
            PushValue(lua, entry, *field.message_type()->map_key());
            PushValue(lua, entry, *field.message_type()->map_value());
        } else {
            lua_pushinteger(lua, index + 1);
            PushValue(lua, message, field, index);
        }
        lua_rawset(lua, -3);
    }
}

/// An absent field with a declared default reads as that through the metatable, so that encoding the table again
/// leaves it absent.
void PushDefaults(lua_State* lua, const Message& message)
{
    const proto::Descriptor& type = *message.GetDescriptor();
    bool any = false;
    for (int number = 0; number < type.field_count(); ++number) {
        const Field& field = *type.field(number);
        if (!field.has_default_value() || message.GetReflection()->HasField(message, &field))
            continue;
        if (!std::exchange(any, true))
            lua_createtable(lua, 0, 1);
        PushValue(lua, message, field);
        lua_setfield(lua, -2, field.name().c_str());
    }
    if (!any)
        return;
    lua_createtable(lua, 0, 1);
    lua_insert(lua, -2);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
}

// Recursion needs no limit here, since Parse has already refused what is nested deeper than the
// parser allows.
void PushMessage(lua_State* lua, const Message& message)
{
    luaL_checkstack(lua, kSlotsPerLevel, nullptr);
    lua_newtable(lua);
    const proto::Descriptor& type = *message.GetDescriptor();
    for (int number = 0; number < type.field_count(); ++number) {
        const Field& field = *type.field(number);
        // Fields without presence, such as plain proto3 numbers, are always written, with zero if
        // unset. Absent fields that have presence are left out and read as nil or as their
        // declared default.
        if (field.is_repeated())
            PushRepeated(lua, message, field);
        else if (!field.has_presence() || message.GetReflection()->HasField(message, &field))
            PushValue(lua, message, field);
        else
            continue;
        lua_setfield(lua, -2, field.name().c_str());
    }
    PushDefaults(lua, message);
}

// The schema is a userdata that the registry keeps until the state is closed, under this key.
const char kSchema = 0;

Schema& GetSchema(lua_State* lua)
{
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &kSchema);
    auto* schema = static_cast<Schema*>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    if (schema)
        return *schema;

    lua_newtable(lua);
    // Lua frees the memory but knows nothing of the C++ object in it, so the destructor has to be
    // called here.
    lua_pushcfunction(lua, [](lua_State* closing) {
        std::destroy_at(static_cast<Schema*>(lua_touserdata(closing, 1)));
        return 0;
    });
    lua_setfield(lua, -2, "__gc");
    schema = new (lua_newuserdata(lua, sizeof(Schema))) Schema;
    lua_insert(lua, -2);
    // Set only after construction, so that the finalizer cannot meet a Schema that was never
    // built.
    lua_setmetatable(lua, -2);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &kSchema);
    return *schema;
}

// The body must leave its one result on top of the stack.
template<class Body>
int CallWithSchema(lua_State* lua, std::string_view function, const Body& body)
{
    return CallHost(lua, "pb", function, [&] {
        const proto::LogSilencer faultsAreRaisedInstead;
        body(GetSchema(lua));
        return 1;
    });
}

int Load(lua_State* lua)
{
    return CallWithSchema(lua, "load", [lua](Schema& schema) {
        schema.Load(CheckText(lua, 1));
        lua_pushboolean(lua, true);
    });
}

int Encode(lua_State* lua)
{
    return CallWithSchema(lua, "encode", [lua](Schema& schema) {
        const std::unique_ptr<Message> message = schema.NewMessage(CheckText(lua, 1));
        luaL_checktype(lua, 2, LUA_TTABLE);
        // Drops extra arguments, because Encoder expects the table on top.
        lua_settop(lua, 2);
        Encoder(lua).Fill(*message);
        PushText(lua, Serialize(*message));
    });
}

int Decode(lua_State* lua)
{
    return CallWithSchema(lua, "decode", [lua](Schema& schema) {
        const std::unique_ptr<Message> message = schema.NewMessage(CheckText(lua, 1));
        Parse(*message, CheckText(lua, 2));
        PushMessage(lua, *message);
    });
}

} // namespace

int OpenProtobufModule(lua_State* lua)
{
    constexpr luaL_Reg kFunctions[] = {{"load", &Load}, {"encode", &Encode}, {"decode", &Decode}, {}};
    lua_newtable(lua);
    luaL_setfuncs(lua, kFunctions, 0);
    return 1;
}

} // namespace engine
