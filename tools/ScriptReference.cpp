// Prints docs/reference.md: everything that scripts and scene files can reach, from the types' own descriptions.

#include "app/AllTypes.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/Table.h"
#include "engine/reflect/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using namespace engine;

constexpr std::string_view kIntroduction = R"(# Script reference

Made from the type registry by `./dev reference`; do not edit it. [scripting.md](scripting.md) has the rules.

`.name` is a field or property and `:Name()` a method; a static member begins with its type's name. A *stored* field can be
set in a scene file, and a *private* one only there. A type also has the members of its base. A *private* type is named
only in scene files: to scripts, one of its objects is one of its base. A callback says what the host passes it and
what it gives back, as `function(isSuccess: boolean, text: string)` or `function(number) -> number`; a bare `function`
takes whatever the event sends.
)";

std::string NameOf(const TypeInfo& type, const CallbackSignature* callback = nullptr);

/// As in "function(isSuccess: boolean, text: string)", with the names where the callback's type gives them.
std::string NameOf(const CallbackSignature& callback)
{
    std::vector<std::string> parameters;
    for (std::size_t i = 0; i < callback.parameters.size(); ++i) {
        const Parameter& parameter = callback.parameters[i];
        const std::string type = NameOf(parameter.type(), parameter.callback);
        parameters.push_back(callback.names.empty() ? type : fmt::format("{}: {}", callback.names[i], type));
    }
    const TypeInfo& result = callback.result();
    return fmt::format("function({}){}", fmt::join(parameters, ", "),
                       result.kind == TypeKind::Void ? "" : " -> " + NameOf(result));
}

std::string NameOf(const TypeInfo& type, const CallbackSignature* callback)
{
    if (callback)
        return NameOf(*callback);
    if (&type == &ObjectType<Callable>())
        return "function";
    if (&type == &ObjectType<Table>())
        return "table";
    if (type.kind == TypeKind::Optional)
        return NameOf(*type.element) + "?";
    if (type.key)
        return fmt::format("Map<{}, {}>", NameOf(*type.key), NameOf(*type.element));
    if (type.element)
        return fmt::format("List<{}>", NameOf(*type.element));
    return type.name.substr(type.name.find('.') + 1);
}

std::string AsLiteral(const Value& value)
{
    switch (value.GetKind()) {
    case Value::Kind::Nil:
        return "nil";
    case Value::Kind::Bool:
        return value.AsBool() ? "true" : "false";
    case Value::Kind::String:
        return '"' + value.AsString() + '"';
    default:
        return value.ToString();
    }
}

std::string ListInputs(const Overload& overload)
{
    std::vector<std::string> inputs;
    for (const Parameter& parameter : overload.function.parameters) {
        if (!parameter.output)
            inputs.push_back(NameOf(parameter.type(), parameter.callback));
    }
    for (std::size_t i = 0; i < overload.defaults.size(); ++i)
        inputs[inputs.size() - overload.defaults.size() + i] += " = " + AsLiteral(overload.defaults[i]);
    return fmt::to_string(fmt::join(inputs, ", "));
}

std::string ListResults(const Function& function)
{
    std::vector<std::string> results;
    if (function.result().kind != TypeKind::Void)
        results.push_back(NameOf(function.result(), function.resultCallback));
    for (const Parameter& parameter : function.parameters) {
        if (parameter.output)
            results.push_back(NameOf(parameter.type()));
    }
    return results.empty() ? "" : fmt::format(" -> {}", fmt::join(results, ", "));
}

std::string CalledAs(const Method& method)
{
    const std::string owner(method.owner->GetShortName());
    if (method.name == TypeInfo::kConstructor)
        return owner;
    if (!std::isalpha(static_cast<unsigned char>(method.name[0])))
        return "operator " + method.name + " ";
    return (method.isStatic ? owner + "." : ":") + method.name;
}

void Print(const Property& property, bool scriptable)
{
    if (!scriptable && !property.stored)
        return;
    fmt::print("    {}.{}: {}{}{}\n", property.isStatic ? property.owner->GetShortName() : "", property.name,
               NameOf(*property.type, property.getter.resultCallback), property.stored ? ", stored" : "",
               !scriptable                ? ", private"
               : property.scriptsMayWrite ? ""
                                          : ", read-only");
}

void Print(const TypeInfo& type)
{
    const bool hasBase = type.base && type.base != &ObjectType<Object>();
    fmt::print("\n### {}{}{}\n\n", type.name, hasBase ? " : " + NameOf(*type.base) : "",
               type.scriptable ? "" : ", private");
    if (!type.summary.empty())
        fmt::print("{}\n\n", type.summary);
    for (const Enumerator& enumerator : type.enumerators)
        fmt::print("    {} = {}\n", enumerator.name, enumerator.value);
    for (const Property& property : type.properties)
        Print(property, type.scriptable && property.scriptable);
    for (const Method& method : type.methods) {
        for (const Overload& overload : method.overloads) {
            if (type.scriptable && overload.scriptable)
                fmt::print("    {}({}){}\n", CalledAs(method), ListInputs(overload), ListResults(overload.function));
        }
    }
}

} // namespace

int main()
{
    Registry registry;
    host::RegisterAllTypes(registry);
    std::vector<const TypeInfo*> types = registry.GetTypes();
    std::ranges::sort(types, {}, &TypeInfo::name);

    fmt::print("{}", kIntroduction);
    for (const TypeInfo* type : types)
        Print(*type);
}
