/*
 * Keeps described types by name and in the order added, and reports uses of types that have no
 * description. Index takes in a type and then its nested types; Find and FindUndescribed only read
 * what it gathered.
 */
#include "engine/reflect/Registry.h"

#include "engine/core/Fault.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
namespace {

/// The type itself or one that it contains.
const TypeInfo* FindUndescribedIn(const TypeInfo* type)
{
    // Null means that nothing is missing. For a type with a described key and an undescribed
    // element, the element is returned.
    if (!type || !type->described)
        return type;
    const TypeInfo* inKey = FindUndescribedIn(type->key);
    return inKey ? inKey : FindUndescribedIn(type->element);
}

} // namespace

void Registry::Index(const TypeInfo& type)
{
    const auto [entry, added] = m_ByName.try_emplace(type.name, &type);
    if (entry->second != &type)
        throw Fault("two types are named {}", type.name);
    // The same type may come again and is skipped, nested types included, so these must be
    // attached before the first call.
    if (!added)
        return;
    m_Types.push_back(&type);
    for (const TypeInfo* nested : type.nested)
        Index(*nested);
}

const TypeInfo* Registry::Find(std::string_view name) const
{
    // The name as given is tried first: "Transform", then "Host.Transform", then
    // "Engine.Transform".
    for (const char* prefix : {"", "Host.", "Engine."}) {
        if (const auto found = m_ByName.find(std::string(prefix).append(name)); found != m_ByName.end())
            return found->second;
    }
    return nullptr;
}

std::vector<std::string> Registry::FindUndescribed() const
{
    std::vector<std::string> lines;
    for (const TypeInfo* type : m_Types) {
        const auto check = [&](std::string_view member, const TypeInfo* used) {
            if (const TypeInfo* missing = FindUndescribedIn(used))
                lines.push_back(fmt::format("{}.{} uses {}", type->name, member, missing->name));
        };
        check("(base)", type->base);
        for (const Property& property : type->properties)
            check(property.name, property.type);
        for (const Method& method : type->methods) {
            for (const Overload& overload : method.overloads) {
                check(method.name, &overload.function.result());
                for (const Parameter& parameter : overload.function.parameters)
                    check(method.name, &parameter.type());
            }
        }
    }
    return lines;
}

} // namespace engine
