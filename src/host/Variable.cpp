/*
 * Keeps a named value for scripts in one of two fields: references in objectValue, and everything
 * else as encoded text in dataValue. The variable type selects an entry in a table, and that entry
 * supplies the type check and the functions that decode on reading and encode on writing.
 * VariableArray looks such variables up by name and returns their decoded values.
 */
#include "host/Variable.h"

#include "engine/reflect/Type.h"
#include "host/DataConverter.h"

namespace host {
namespace {

/// How one VariableType is kept. A reference has neither function.
struct Storage {
    const TypeInfo& (*type)();
    Value::Kind kind;
    // GetValue and SetValue test these pointers to choose the field: null means objectValue, set
    // means dataValue.
    Value (*decode)(std::string_view text) = nullptr;
    std::string (*encode)(const Value& value) = nullptr;
};

template<class T>
constexpr Storage Reference()
{
    return {&TypeOf<Ref<T>>, Value::Kind::Object};
}

template<class T>
constexpr Storage Plain(Value::Kind kind = Value::Kind::Record)
{
    return {&TypeOf<T>, kind, [](std::string_view text) { return ToValue(DataConverter::Decode<T>(text)); },
            [](const Value& value) { return DataConverter::Encode(FromValue<T>(value)); }};
}

const Storage& GetStorage(VariableType type)
{
    using Kind = Value::Kind;
    // The number of the VariableType is the index, so the order here must match the enumeration;
    // int, for example, must have the number 4.
    static constexpr Storage kStorages[] = {Reference<Entity>(),
                                            Reference<SceneObject>(),
                                            Reference<Component>(),
                                            Plain<bool>(Kind::Bool),
                                            Plain<int>(Kind::Integer),
                                            Plain<float>(Kind::Real),
                                            Plain<std::string>(Kind::String),
                                            Plain<Color>(),
                                            Plain<Vector2>(),
                                            Plain<Vector3>(),
                                            Plain<Vector4>()};
    // A negative number turns into a very large unsigned one, so the single comparison below
    // rejects both ends.
    const auto index = static_cast<std::size_t>(type);
    if (index >= std::size(kStorages))
        throw Fault("the variable type {} is not supported", static_cast<int>(type));
    return kStorages[index];
}

// No conversion between kinds takes place, so an integer is refused for a float variable. An
// instance may be of the declared type or one derived from it.
bool IsExactly(const Value& value, const Storage& storage)
{
    const TypeInfo* instanceType = value.GetInstanceType();
    return value.GetKind() == storage.kind && (!instanceType || instanceType->IsA(storage.type()));
}

} // namespace

// Text is decoded again on each call, so a change to dataValue shows in the next read. An empty
// reference gives nil.
Value Variable::GetValue() const
{
    if (const auto decode = GetStorage(variableType).decode)
        return decode(dataValue);
    return objectValue ? objectValue : Value();
}

void Variable::SetValue(const Value& value)
{
    const Storage& storage = GetStorage(variableType);
    const bool mayBeNil = storage.kind == Value::Kind::Object || storage.kind == Value::Kind::String;
    // Nil is accepted for references and strings only. The check comes before the writes, so a
    // refused value leaves the variable as it was.
    if (value.IsNil() ? !mayBeNil : !IsExactly(value, storage))
        throw Fault("invalid cast from {} to {}", DescribeKind(value), storage.type().name);
    if (storage.encode)
        dataValue = value.IsNil() ? "" : storage.encode(value);
    else
        objectValue = value.AsObject().As<Entity>();
}

// A reference that is set reports the type of its object, which may be derived from the declared
// type; an empty one reports the declared type.
const TypeInfo& Variable::GetValueType() const
{
    const Storage& storage = GetStorage(variableType);
    return storage.kind == Value::Kind::Object && objectValue ? objectValue->GetType() : storage.type();
}

void Describe(Type<Variable>& type)
{
    type.Summary("A named value that a scene hands to a script.");
    type.Constructor();
    type.Field("name", &Variable::name);
    type.Field("objectValue", &Variable::objectValue);
    type.Field("dataValue", &Variable::dataValue);
    type.Field("variableType", &Variable::variableType);
    // Second names for the same two fields, not stored, so each value is saved only once.
    type.Field("Name", &Variable::name).NotStored();
    type.Field("VariableType", &Variable::variableType).NotStored().ReadOnly();
    type.Property("ValueType", &Variable::GetValueType);
    type.Method("SetValue", [](Variable& variable, const Value& value) { variable.SetValue(value); });
    type.Method("GetValue", [](Variable& variable) { return variable.GetValue(); });
}

// The first match in list order wins, which hides later variables of the same name. An unknown
// name gives nil, just as an empty reference does. The list must not hold null entries.
Value VariableArray::Get(std::string_view name) const
{
    for (const Ref<Variable>& variable : variables) {
        if (variable->name == name)
            return variable->GetValue();
    }
    return {};
}

void Describe(Type<VariableArray>& type)
{
    type.Summary("The named values that a scene hands to a script.");
    using Variables = List<Ref<Variable>>;
    type.Constructor();
    type.Constructor<Variables>();
    type.Conversion([](const Variables& list) { return New<VariableArray>(list); });
    type.Field("variables", &VariableArray::variables).Private();
    type.Property("Variables", &VariableArray::GetVariables);
    // Indexes count from 0 and go to the list as given.
    type.Indexer([](VariableArray& array, int index) -> Ref<Variable> { return array.variables[index]; });
    type.Method("Get", &VariableArray::Get);
}

} // namespace host
