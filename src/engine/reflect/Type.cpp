/*
 * Fills in a TypeInfo while its type is being described. The TypeBuilder constructor names the
 * type and marks it described, and later calls add properties, methods, enumerators and nested
 * types. AddProperty and AddMethod return options that refer to the new entry itself, so chained
 * calls change it in place. Several mistakes in a description raise a Fault at once, naming the
 * type.
 */
#include "engine/reflect/Type.h"

#include "engine/core/Fault.h"

#include <algorithm>

namespace engine {

PropertyOptions PropertyOptions::Stored()
{
    // A stored value is written back into an instance, which takes a setter and rules out statics.
    if (!m_Property.setter || m_Property.isStatic)
        throw Fault("{}.{} cannot be stored", m_Property.owner->name, m_Property.name);
    m_Property.stored = true;
    return *this;
}

PropertyOptions PropertyOptions::NotStored()
{
    m_Property.stored = false;
    return *this;
}

PropertyOptions PropertyOptions::Private()
{
    m_Property.scriptable = false;
    return *this;
}

PropertyOptions PropertyOptions::ReadOnly()
{
    // The setter stays in place, so a read-only property can still be stored.
    m_Property.scriptsMayWrite = false;
    return *this;
}

PropertyOptions PropertyOptions::Label(std::string_view text)
{
    m_Property.editor.label = text;
    return *this;
}

PropertyOptions PropertyOptions::Tooltip(std::string_view text)
{
    m_Property.editor.tooltip = text;
    return *this;
}

PropertyOptions PropertyOptions::Header(std::string_view text)
{
    m_Property.editor.header = text;
    return *this;
}

PropertyOptions PropertyOptions::Range(float min, float max)
{
    m_Property.editor.range = {min, max};
    return *this;
}

PropertyOptions PropertyOptions::HideInEditor()
{
    m_Property.editor.hidden = true;
    return *this;
}

MethodOptions MethodOptions::Private()
{
    m_Overload.scriptable = false;
    return *this;
}

MethodOptions MethodOptions::ContextMenu(std::string_view label)
{
    m_Overload.contextMenuLabel = label;
    return *this;
}

TypeBuilder::TypeBuilder(TypeInfo& info, std::string_view name) : m_Info(info)
{
    info.name = name;
    // Registry::Add tests this flag, so a second Add of the type does not describe it again.
    info.described = true;
    // A class counts as derived straight from Object until SetBase moves it. Types without a base
    // are not listed.
    if (info.base)
        ObjectType<Object>().derived.push_back(&info);
}

void TypeBuilder::SetBase(TypeInfo& base)
{
    // Without this the type would stay listed under Object as well as under its base. Only
    // Object's list is cleaned, so call this once per type. When the base is Object itself, the
    // type is removed and listed again.
    std::erase(ObjectType<Object>().derived, &m_Info);
    m_Info.base = &base;
    base.derived.push_back(&m_Info);
}

void TypeBuilder::Summary(std::string_view text)
{
    m_Info.summary = text;
}

void TypeBuilder::OnePerObject()
{
    m_Info.onePerObject = true;
}

void TypeBuilder::Private()
{
    // Scripts see an object of a private class as one of its base, so there must be a base.
    if (m_Info.kind != TypeKind::Object || !m_Info.base)
        throw Fault("{} is not a derived class, and so cannot be kept from scripts", m_Info.name);
    m_Info.scriptable = false;
}

void TypeBuilder::Menu(std::string_view path, int order)
{
    m_Info.menuPath = path;
    m_Info.menuOrder = order;
}

void TypeBuilder::AssetMenu(std::string_view path, std::string_view defaultFileName, int order)
{
    Menu(path, order);
    m_Info.defaultFileName = defaultFileName;
}

void TypeBuilder::LabelEnumerators(std::initializer_list<const char*> labels)
{
    // Counts the enumerators added so far, so call it after they are described: two labels for
    // three enumerators raise a Fault.
    if (labels.size() != m_Info.enumerators.size())
        throw Fault("{} needs one label for each enumerator", m_Info.name);
    for (std::size_t i = 0; i < labels.size(); ++i)
        m_Info.enumerators[i].label = labels.begin()[i];
}

PropertyOptions TypeBuilder::AddProperty(std::string_view name, Scope scope, const Function& getter,
                                         const Function& setter)
{
    // The instance is not among the parameters, so a setter method taking one float passes. An
    // empty setter passes too and leaves the property closed to scripts' writes.
    if (!getter.parameters.empty() || (setter && setter.parameters.size() != 1))
        throw Fault("{}.{}: a getter takes no argument and a setter takes one", m_Info.name, name);
    return PropertyOptions(m_Info.properties.emplace_back(Property{.name = std::string(name),
                                                                   .owner = &m_Info,
                                                                   .type = &getter.result(),
                                                                   .getter = getter,
                                                                   .setter = setter,
                                                                   .isStatic = scope == Scope::Static,
                                                                   .scriptsMayWrite = static_cast<bool>(setter)}));
}

MethodOptions TypeBuilder::AddMethod(std::string_view name, Scope scope, const Function& function)
{
    const bool isStatic = scope == Scope::Static;
    // Overloads are grouped by name and by scope, so a static and an instance method of one name
    // stay two entries.
    auto method = std::find_if(m_Info.methods.begin(), m_Info.methods.end(),
                               [&](const Method& known) { return known.name == name && known.isStatic == isStatic; });
    if (method == m_Info.methods.end())
        method = m_Info.methods.insert(method, Method{std::string(name), &m_Info, isStatic});
    Overload& overload = method->overloads.emplace_back(Overload{function});
    // Inputs leaves out the outputs: for parameters (int, float&) it holds int alone.
    for (const Parameter& parameter : function.parameters) {
        if (!parameter.output)
            overload.inputs.push_back(&parameter.type());
    }
    return MethodOptions(overload);
}

void TypeBuilder::AddEnumerator(std::string_view name, std::int64_t value)
{
    m_Info.enumerators.push_back({std::string(name), value});
}

std::string TypeBuilder::AddNested(const TypeInfo& nested, std::string_view name)
{
    // The nested type has no name yet. Its own builder sets it from the string returned here:
    // "Host.NewBook" and "Paper" give "Host.NewBook.Paper".
    m_Info.nested.push_back(&nested);
    return fmt::format("{}.{}", m_Info.name, name);
}

} // namespace engine
