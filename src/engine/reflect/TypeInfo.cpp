/*
 * Looks up described members along a type's chain of bases, picks the overload that best fits a
 * list of dynamic values, and calls it through its thunk. A call by name goes from FindMethod to
 * Choose, which ranks overloads by distance, and then to Call, which coerces the arguments and
 * fills in what was left out. Ranking and calling share the helpers for defaults and placeholders,
 * so an overload is judged on the same values it would be called with. Failures are raised as
 * Fault.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/core/Fault.h"

#include <memory>

namespace engine {
namespace {

/// Makes an overload that takes exactly what was passed win over one that has to fill something in.
constexpr int kLeftOut = 1;

// Positions count from 0 here and from 1 in the message, so a failure at position 0 reads
// "argument 1: " followed by the reason Coerce gave.
void CoerceArgument(Value& argument, const TypeInfo& type, std::size_t position)
{
    if (HoldsPlainly(type, argument))
        return;
    try {
        Coerce(argument, type);
    } catch (const Fault& fault) {
        throw Fault("argument {}: {}", position + 1, fault.what());
    }
}

// Defaults line up with the end of the inputs. With three inputs, two defaults and one argument,
// position 1 is 2 from the end and takes defaults[0], and position 2 takes defaults[1]. The result
// refers into the overload, the arguments or the static nil, so it must not outlive them.
const Value& ArgumentOrDefault(const Overload& overload, std::span<const Value> arguments, std::size_t position)
{
    static const Value nil;
    const std::size_t fromEnd = overload.inputs.size() - position;
    const bool leftOut = position >= arguments.size();
    if (fromEnd <= overload.defaults.size() && leftOut)
        return overload.defaults[overload.defaults.size() - fromEnd];
    return leftOut ? nil : arguments[position];
}

/// A caller that passes every parameter may hold the place of each output with nil. That tells an overload with
/// outputs from one that takes the same inputs without them. The inputs alone, or nothing when no place is held.
std::optional<std::vector<Value>> TakeOutPlaceholders(const Overload& overload, std::span<const Value> arguments)
{
    const std::span<const Parameter> parameters = overload.function.parameters;
    // With as many arguments as inputs there is no place to hold. Past this check the list that
    // comes back is shorter than the arguments, so Call and GetDistance recurse only once.
    if (arguments.size() != parameters.size() || arguments.size() == overload.inputs.size())
        return std::nullopt;
    std::vector<Value> inputs;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (!parameters[i].output)
            inputs.push_back(arguments[i]);
        else if (!arguments[i].IsNil())
            return std::nullopt;
    }
    return inputs;
}

template<class Member>
const Member* FindMember(const TypeInfo* type, std::vector<Member> TypeInfo::*members, std::string_view name,
                         bool isStatic)
{
    // A constructor is looked for in the first type alone. For other names a static member does
    // not hide an instance member of the same name in a base, nor the reverse, since both name and
    // isStatic must match.
    for (; type; type = name == TypeInfo::kConstructor ? nullptr : type->base) {
        for (const Member& member : type->*members) {
            if (member.name == name && member.isStatic == isStatic)
                return &member;
        }
    }
    return nullptr;
}

// Recurses before it runs its own hook, so the hook of a base has finished when that of the
// derived type starts.
void RunHook(const TypeInfo& type, Function TypeInfo::*hook, void* self)
{
    if (type.base)
        RunHook(*type.base, hook, self);
    if (const Function& function = type.*hook)
        function.thunk(function.target, self, nullptr);
}

} // namespace

Value Overload::Call(void* self, std::span<Value> arguments, std::vector<Value>* outputs) const
{
    if (arguments.size() > inputs.size()) {
        // The inputs taken out are copies, so on this path coercion leaves the caller's values as
        // they were.
        if (std::optional<std::vector<Value>> held = TakeOutPlaceholders(*this, arguments))
            return Call(self, *held, outputs);
        throw Fault("expected at most {} arguments, got {}", inputs.size(), arguments.size());
    }
    for (std::size_t i = 0; i < arguments.size(); ++i)
        CoerceArgument(arguments[i], *inputs[i], i);
    // Arguments never outnumber inputs here, so equal counts mean no outputs and nothing left out.
    // The caller's span can then serve as the thunk's array.
    if (arguments.size() == function.parameters.size())
        return function.thunk(function.target, self, arguments.data());

    std::vector<Value> all(function.parameters.size());
    // Two counters, because outputs take a parameter but no input: for (in, out, in) the last
    // parameter has i = 2 and input = 1. Outputs stay nil until the thunk has run.
    for (std::size_t i = 0, input = 0; i < all.size(); ++i) {
        if (function.parameters[i].output)
            continue;
        // Assigned as a copy, so coercing it on the next line does not alter the default kept in
        // the overload.
        all[i] = ArgumentOrDefault(*this, arguments, input);
        CoerceArgument(all[i], *inputs[input], input);
        ++input;
    }
    Value result = function.thunk(function.target, self, all.data());
    for (std::size_t i = 0; outputs && i < all.size(); ++i) {
        if (function.parameters[i].output)
            outputs->push_back(std::move(all[i]));
    }
    return result;
}

std::optional<int> Overload::GetDistance(std::span<const Value> arguments) const
{
    if (arguments.size() > inputs.size()) {
        const std::optional<std::vector<Value>> held = TakeOutPlaceholders(*this, arguments);
        return held ? GetDistance(*held) : std::nullopt;
    }
    // For two arguments that fit exactly, an overload with two inputs scores 0 and one with a
    // third, defaulted input scores at least 1, so the shorter one wins.
    int total = kLeftOut * static_cast<int>(inputs.size() - arguments.size());
    std::size_t input = 0;
    for (const Parameter& parameter : function.parameters) {
        if (parameter.output)
            continue;
        const Value& argument = ArgumentOrDefault(*this, arguments, input);
        const std::optional<int> distance = engine::GetDistance(argument, *inputs[input++]);
        // A required object that is nil or destroyed rules the overload out here, before a call
        // could be made with it.
        if (!distance || (parameter.required && !argument.AsObject()))
            return std::nullopt;
        total += *distance;
    }
    return total;
}

const Overload* Method::Find(std::span<const Value> arguments, Caller caller) const
{
    const Overload* best = nullptr;
    int bestDistance = 0;
    for (const Overload& overload : overloads) {
        if (caller == Caller::Script && !(overload.scriptable && owner->scriptable))
            continue;
        const std::optional<int> distance = overload.GetDistance(arguments);
        // Strictly less, so that an equal distance keeps the overload found earlier.
        if (distance && (!best || *distance < bestDistance)) {
            best = &overload;
            bestDistance = *distance;
        }
    }
    return best;
}

const Overload& Method::Choose(std::span<const Value> arguments, Caller caller) const
{
    // With nothing to choose from, the call itself says best which argument is wrong.
    if (overloads.size() == 1 && (caller == Caller::Engine || (overloads[0].scriptable && owner->scriptable)))
        return overloads[0];
    if (const Overload* best = Find(arguments, caller))
        return *best;
    std::vector<std::string> kinds;
    for (const Value& argument : arguments)
        kinds.push_back(DescribeKind(argument));
    throw Fault("no overload takes ({})", fmt::join(kinds, ", "));
}

void Property::Set(void* self, Value value) const
{
    if (!setter)
        throw Fault("{} is read-only", name);
    // The setter's own parameter decides the coercion. `value` is a copy that belongs to this
    // call, so the thunk can be given its address as an array of one.
    const TypeInfo& taken = setter.parameters[0].type();
    if (!HoldsPlainly(taken, value))
        Coerce(value, taken);
    setter.thunk(setter.target, self, &value);
}

bool TypeInfo::IsA(const TypeInfo& other) const
{
    return this == &other || (base && base->IsA(other));
}

std::string_view TypeInfo::GetShortName() const
{
    // Without a dot, rfind gives npos and adding 1 wraps to 0, which keeps the whole name. The
    // view points into `name`.
    return std::string_view(name).substr(name.rfind('.') + 1);
}

const TypeInfo& TypeInfo::GetScriptView() const
{
    return scriptable || !base ? *this : base->GetScriptView();
}

const Property* TypeInfo::FindProperty(std::string_view name, bool isStatic) const
{
    return FindMember(this, &TypeInfo::properties, name, isStatic);
}

const Method* TypeInfo::FindMethod(std::string_view name, bool isStatic) const
{
    return FindMember(this, &TypeInfo::methods, name, isStatic);
}

void TypeInfo::ForEachStored(const std::function<void(const Property&)>& visit) const
{
    if (base)
        base->ForEachStored(visit);
    for (const Property& property : properties) {
        if (property.stored)
            visit(property);
    }
}

void TypeInfo::RunBeforeStore(void* self) const
{
    RunHook(*this, &TypeInfo::beforeStore, self);
}

void TypeInfo::RunAfterLoad(void* self) const
{
    RunHook(*this, &TypeInfo::afterLoad, self);
}

Value TypeInfo::Create() const
{
    if (create)
        return create();
    if (!layout.construct)
        throw Fault("a {} cannot be made without arguments", name);
    // Declared before `record`, so it is released after it: the record is destroyed first and its
    // bytes are freed next. If construct throws, the bytes are freed and destroy is not run. The
    // returned Value holds its own copy.
    const std::unique_ptr<std::byte[]> storage(new std::byte[layout.size]);
    layout.construct(storage.get());
    const std::unique_ptr<void, void (*)(void*)> record(storage.get(), layout.destroy);
    return {*this, record.get()};
}

Value CallByName(Object& object, std::string_view name, std::span<Value> arguments)
{
    // Stops at the nearest type that has the name, so overloads of that name in its bases are not
    // considered.
    const Method* method = object.GetType().FindMethod(name);
    if (!method)
        throw Fault("{} has no method {}", object.GetType().name, name);
    return method->Choose(arguments, Caller::Engine).Call(&object, arguments);
}

} // namespace engine
