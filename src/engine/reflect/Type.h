#pragma once

#include "engine/reflect/List.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/Thunks.h"

#include <initializer_list>

// How a type is described, once, in its own .cpp:
//
//     void Describe(Type<Lamp>& type)             // a friend of Lamp, which also lets it name private members
//     {
//         type.Base<Component>();
//         type.Enum<Lamp::Mode>("Mode", {{"Steady", Lamp::Mode::Steady}, {"Blink", Lamp::Mode::Blink}});
//         type.Field("mode", &Lamp::mode);
//         type.Field("m_Lit", &Lamp::m_Lit).Private();
//         type.Property("brightness", &Lamp::GetBrightness, &Lamp::SetBrightness).Stored().Range(0, 1);
//         type.Method("Flash", &Lamp::Flash).Defaults(0.5f);
//     }
//
// Members may use bool, numbers, enumerations, std::string, std::string_view, std::optional, records (plain structs,
// copied), Ref<T>, T& for an object that must be there, List, Map, std::vector (copied), Callback, Event, Routine,
// `const TypeInfo&`, and Value for anything at all. A parameter that is a non-const reference to anything but an
// object is an output. Wherever a member function is taken, so is a function or a lambda without captures whose first
// parameter is the instance.

namespace engine {

class PropertyOptions {
public:
    explicit PropertyOptions(Property& property) : m_Property(property) {}

    /// A stored property is set before OnCreate, and on templates, which never wake.
    PropertyOptions Stored();
    PropertyOptions NotStored();
    /// Out of the scripts' reach. Scene files, copies and animation still see it.
    PropertyOptions Private();
    /// Scripts may read it but not write it.
    PropertyOptions ReadOnly();

    PropertyOptions Label(std::string_view text);
    PropertyOptions Tooltip(std::string_view text);
    PropertyOptions Header(std::string_view text);
    PropertyOptions Range(float min, float max);
    PropertyOptions HideInEditor();

private:
    Property& m_Property;
};

class MethodOptions {
public:
    explicit MethodOptions(Overload& overload) : m_Overload(overload) {}

    /// Out of the scripts' reach. Delayed calls, animation events and wired listeners still find it by name.
    MethodOptions Private();
    MethodOptions ContextMenu(std::string_view label);

    /// For the last parameters.
    template<class... Args>
    MethodOptions Defaults(const Args&... values)
    {
        (m_Overload.defaults.push_back(ToValue(values)), ...);
        return *this;
    }

private:
    Overload& m_Overload;
};

/// Picks one of several overloads by its parameters: `Taking<int, bool>(&Book::ShowPage)`.
template<class... Args>
constexpr detail::OverloadPicker<Args...> Taking;

/// The part of Type that does not depend on the described class, and so is compiled once.
class TypeBuilder {
public:
    /// One sentence on what the type is for, for the script reference.
    void Summary(std::string_view text);
    /// At most one such component on an object.
    void OnePerObject();
    /// Out of the scripts' reach: they cannot name the class, and to them an object of it is one of its nearest base
    /// that they can. Scene files, copies and calls by name still see it.
    void Private();
    void Menu(std::string_view path, int order = 0);
    void AssetMenu(std::string_view path, std::string_view defaultFileName, int order = 0);
    /// One for each enumerator, in the order described.
    void LabelEnumerators(std::initializer_list<const char*> labels);

protected:
    TypeBuilder(TypeInfo& info, std::string_view name);

    enum class Scope { Instance, Static };

    void SetBase(TypeInfo& base);
    PropertyOptions AddProperty(std::string_view name, Scope scope, const Function& getter, const Function& setter);
    MethodOptions AddMethod(std::string_view name, Scope scope, const Function& function);
    void AddEnumerator(std::string_view name, std::int64_t value);
    /// Returns the nested type's full name.
    std::string AddNested(const TypeInfo& nested, std::string_view name);

    TypeInfo& m_Info;
};

template<class T>
class Type : public TypeBuilder {
public:
    explicit Type(std::string_view name) : TypeBuilder(Marshal<T>::GetType(), name)
    {
        if constexpr (std::derived_from<T, Object> && !std::same_as<T, Object>) {
            m_Info.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
            if constexpr (std::is_default_constructible_v<T>)
                m_Info.create = []() -> Ref<Object> { return New<T>(); };
        }
    }

    /// The nearest described base class. Without this call a class derives from Object.
    template<class B>
    void Base()
    {
        static_assert(std::derived_from<T, B> && std::derived_from<B, Object>);
        SetBase(ObjectType<B>());
    }

    /// Stored, unless it is a callback.
    template<class F, class C>
    PropertyOptions Field(std::string_view name, F C::*field)
    {
        using Access = detail::FieldAccess<detail::Holder<T>, F>;
        const auto pointer = static_cast<F detail::Holder<T>::*>(static_cast<F T::*>(field));
        PropertyOptions options = AddProperty(name, Scope::Instance, Access::Getter(pointer), Access::Setter(pointer));
        return detail::kIsStorable<F> ? options.Stored() : options;
    }

    /// Not stored unless it says so.
    template<class Getter>
    PropertyOptions Property(std::string_view name, Getter getter)
    {
        return AddProperty(name, Scope::Instance, detail::BindMember<T>(getter), {});
    }

    template<class Getter, class Setter>
    PropertyOptions Property(std::string_view name, Getter getter, Setter setter)
    {
        return AddProperty(name, Scope::Instance, detail::BindMember<T>(getter), detail::BindMember<T>(setter));
    }

    /// Describe each overload under the same name.
    template<class F>
    MethodOptions Method(std::string_view name, F method)
    {
        return AddMethod(name, Scope::Instance, detail::BindMember<T>(method));
    }

    /// A constant is read-only.
    template<class F>
    PropertyOptions StaticField(std::string_view name, F* field)
    {
        using Access = detail::StaticAccess<F>;
        return AddProperty(name, Scope::Static, Access::Getter(field), Access::Setter(field));
    }

    template<class Getter>
    PropertyOptions StaticProperty(std::string_view name, Getter getter)
    {
        return AddProperty(name, Scope::Static, detail::BindStatic(+getter), {});
    }

    template<class Getter, class Setter>
    PropertyOptions StaticProperty(std::string_view name, Getter getter, Setter setter)
    {
        return AddProperty(name, Scope::Static, detail::BindStatic(+getter), detail::BindStatic(+setter));
    }

    /// Under the name "+", "-", "*" or "/" it is that operator.
    template<class F>
    MethodOptions StaticMethod(std::string_view name, F function)
    {
        return AddMethod(name, Scope::Static, detail::BindStatic(+function));
    }

    /// Lets a script make one by calling the type.
    template<class... Args>
    MethodOptions Constructor()
    {
        return Constructor([](Args... args) {
            if constexpr (std::derived_from<T, Object>)
                return New<T>(std::move(args)...);
            else
                return T(std::move(args)...);
        });
    }

    template<class Factory>
    MethodOptions Constructor(Factory factory)
    {
        return StaticMethod(TypeInfo::kConstructor, factory);
    }

    template<class Getter>
    void Indexer(Getter getter)
    {
        Method(TypeInfo::kIndexGetter, getter);
    }

    template<class Getter, class Setter>
    void Indexer(Getter getter, Setter setter)
    {
        Indexer(getter);
        Method(TypeInfo::kIndexSetter, setter);
    }

    /// Lets the function's one argument stand wherever a T is expected.
    template<class F>
    void Conversion(F function)
    {
        m_Info.conversions.push_back(detail::BindStatic(+function));
    }

    /// For a working form that cannot be stored as it is: the first hook builds the stored fields from it, and the
    /// second rebuilds it from them. Both also run when the instance is copied. While the second runs, other objects
    /// that the instance refers to may not be filled in yet.
    template<class F>
    void BeforeStore(F hook)
    {
        m_Info.beforeStore = detail::BindMember<T>(hook);
    }

    template<class F>
    void AfterLoad(F hook)
    {
        m_Info.afterLoad = detail::BindMember<T>(hook);
    }

    /// Adding this component to an object that has no C adds one first.
    template<class C>
    void Requires()
    {
        m_Info.requiredComponents.push_back(&ObjectType<C>());
    }

    /// Describe the nested type through the result.
    template<class N>
    Type<N> Nested(std::string_view name)
    {
        return Type<N>(AddNested(TypeOf<N>(), name));
    }

    template<class E>
    void Enum(std::string_view name, std::initializer_list<std::pair<const char*, E>> enumerators,
              std::string_view summary = {})
    {
        Type<E> nested = Nested<E>(name);
        nested.Summary(summary);
        nested.Enumerators(enumerators);
    }

    template<class E = T>
    void Enumerators(std::initializer_list<std::pair<const char*, E>> enumerators)
    {
        for (const auto& [name, value] : enumerators)
            AddEnumerator(name, static_cast<std::int64_t>(value));
    }
};

template<class T>
void Registry::Add(std::string_view name)
{
    Add<T>(name, [](Type<T>& type) { Describe(type); });
}

template<class T>
void Registry::Add(std::string_view name, void (*describe)(Type<T>&))
{
    if (!TypeOf<T>().described) {
        Type<T> type(name);
        describe(type);
    }
    Index(TypeOf<T>());
}

template<class T>
void Registry::Add(std::string_view name, void (*describe)(Type<T>&), std::string_view summary)
{
    if (!TypeOf<T>().described) {
        Type<T> type(name);
        type.Summary(summary);
        describe(type);
    }
    Index(TypeOf<T>());
}

template<class E>
void Registry::AddEnum(std::string_view name, std::initializer_list<std::pair<const char*, E>> enumerators,
                       std::string_view summary)
{
    if (!TypeOf<E>().described) {
        Type<E> type(name);
        type.Summary(summary);
        type.Enumerators(enumerators);
    }
    Index(TypeOf<E>());
}

} // namespace engine
