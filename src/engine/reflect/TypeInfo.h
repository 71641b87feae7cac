#pragma once

#include "engine/reflect/Marshal.h"

#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A type's description as its readers see it: the script binding, the scene loader, copies, calls by name and
// animation. Type.h is how one is written.
//
// `self` is always Value::GetInstance(): the Object* of an object, the address of a record, null for a static member.

namespace engine {

struct CallbackSignature;

struct Parameter {
    const TypeInfo& (*type)();
    /// An output is not passed by the caller; it comes back as a further result. A caller that passes every other
    /// parameter may pass nil in its place, which chooses it over an overload that takes the same without outputs.
    bool output;
    /// An object taken by reference, which may be neither nil nor destroyed.
    bool required;
    /// What a callback takes and gives; null for anything else.
    const CallbackSignature* callback = nullptr;
};

/// What a callback takes and gives. The binding needs none of it, since any function passes for any callback; it is
/// for readers of the description, as the script reference.
struct CallbackSignature {
    const TypeInfo& (*result)();
    std::span<const Parameter> parameters;
    /// One for each parameter, or none.
    std::span<const std::string_view> names;
};

/// A C++ function or field behind one signature that all share.
struct Function {
    /// The pointer to the function or member, as bytes.
    struct Target {
        template<class Pointer>
        static Target Of(Pointer pointer)
        {
            static_assert(sizeof pointer <= sizeof bytes);
            Target target;
            std::memcpy(target.bytes, &pointer, sizeof pointer);
            return target;
        }
        template<class Pointer>
        Pointer As() const
        {
            Pointer pointer;
            std::memcpy(&pointer, bytes, sizeof pointer);
            return pointer;
        }

        std::byte bytes[2 * sizeof(void*)] = {};
    };

    /// Trusts that there is one coerced argument for each parameter.
    Value (*thunk)(const Target& target, void* self, Value* arguments) = nullptr;
    Target target;
    const TypeInfo& (*result)() = nullptr;
    std::span<const Parameter> parameters;
    /// For a result that is a callback.
    const CallbackSignature* resultCallback = nullptr;

    explicit operator bool() const { return thunk != nullptr; }
};

struct Overload {
    /// Coerces the arguments, in place, and calls. One left out takes its default, or else nil.
    Value Call(void* self, std::span<Value> arguments, std::vector<Value>* outputs = nullptr) const;
    /// How far the arguments are from what it takes, 0 being exact; nothing when they do not fit.
    std::optional<int> GetDistance(std::span<const Value> arguments) const;

    Function function;
    std::vector<const TypeInfo*> inputs; // The types of the parameters that are not outputs.
    std::vector<Value> defaults;         // For the last of the inputs.
    bool scriptable = true;
    /// What an editor would offer it as, in a component's context menu.
    std::string contextMenuLabel = {};
};

enum class Caller { Engine, Script };

struct Method {
    /// The overload that fits best, the earliest among equals; null when none does.
    const Overload* Find(std::span<const Value> arguments, Caller caller) const;
    /// The same, but raises with the reason.
    const Overload& Choose(std::span<const Value> arguments, Caller caller) const;

    std::string name;
    const TypeInfo* owner = nullptr;
    bool isStatic = false;
    std::vector<Overload> overloads;
};

/// What an editor would show of a field. Players never see it.
struct EditorHints {
    std::string label;
    std::string tooltip;
    std::string header;
    std::optional<std::pair<float, float>> range;
    bool hidden = false;
};

/// A field, or a pair of accessors that reads like one.
struct Property {
    Value Get(const void* self) const { return getter.thunk(getter.target, const_cast<void*>(self), nullptr); }
    /// Coerces the value. Raises when there is no setter.
    void Set(void* self, Value value) const;

    std::string name;
    const TypeInfo* owner = nullptr;
    const TypeInfo* type = nullptr;
    Function getter;
    Function setter;
    bool isStatic = false;
    /// Scene files hold it, and Instantiate copies it.
    bool stored = false;
    bool scriptable = true;
    bool scriptsMayWrite = true;
    EditorHints editor;
};

struct Enumerator {
    std::string name;
    std::int64_t value;
    /// What an editor would show in place of the name.
    std::string label = {};
};

/// One per C++ type, for the life of the process, and fixed once the type is registered.
struct TypeInfo {
    // Methods under names that no C++ method can have. An operator is a static method named by its sign:
    // "+", "-" (with one operand or two), "*", "/".
    static constexpr std::string_view kConstructor = "()";
    static constexpr std::string_view kIndexGetter = "[]";
    static constexpr std::string_view kIndexSetter = "[]=";

    bool IsA(const TypeInfo& other) const;
    /// The last piece of the name: "Transform" for "Engine.Transform".
    std::string_view GetShortName() const;
    /// The type as scripts see it: itself, or for a class kept from them its nearest base that is not.
    const TypeInfo& GetScriptView() const;

    // These look in the bases too; a name in a derived type hides the same name in its base. Constructors are not
    // inherited.
    const Property* FindProperty(std::string_view name, bool isStatic = false) const;
    const Method* FindMethod(std::string_view name, bool isStatic = false) const;

    /// Those of the bases first, each in the order described.
    void ForEachStored(const std::function<void(const Property&)>& visit) const;
    void RunBeforeStore(void* self) const;
    void RunAfterLoad(void* self) const;

    /// A default record, or a new object from the constructor without arguments. Raises when there is none.
    Value Create() const;

    /// With its namespaces and outer types: "Host.SpriteGrid.AlignType". The C++ name until it is described.
    std::string name;
    TypeKind kind = TypeKind::Void;
    /// False for a class, struct or enumeration that no library has registered.
    bool described = false;
    /// False for a class that scripts cannot name: see GetScriptView.
    bool scriptable = true;
    /// One sentence on what the type is for, as the script reference gives it.
    std::string summary;

    std::int64_t min = 0, max = 0;     // Integer and Enum.
    RecordLayout layout;               // Record.
    const TypeInfo* element = nullptr; // Optional, a list, and a map's values.
    const TypeInfo* key = nullptr;     // A map.

    const TypeInfo* base = nullptr;
    std::vector<const TypeInfo*> derived;
    bool (*isInstance)(const Object&) = nullptr;
    Ref<Object> (*create)() = nullptr;

    std::vector<Property> properties;
    std::vector<Method> methods;
    std::vector<Enumerator> enumerators;
    std::vector<const TypeInfo*> nested;
    /// Static functions of one argument, which Coerce applies to a value of that argument's type.
    std::vector<Function> conversions;
    Function beforeStore;
    Function afterLoad;

    // Components.
    std::vector<const TypeInfo*> requiredComponents;
    bool onePerObject = false;

    // Where an editor would offer the component or data asset.
    std::string menuPath;
    int menuOrder = 0;
    std::string defaultFileName;
};

/// Whether Coerce has nothing to do, for the cases that are quick to tell.
inline bool HoldsPlainly(const TypeInfo& type, const Value& value)
{
    switch (value.GetKind()) {
    case Value::Kind::Real:
        return type.kind == TypeKind::Real;
    case Value::Kind::Integer:
        return type.kind == TypeKind::Real || ((type.kind == TypeKind::Integer || type.kind == TypeKind::Enum) &&
                                               value.AsInteger() >= type.min && value.AsInteger() <= type.max);
    case Value::Kind::Bool:
        return type.kind == TypeKind::Bool;
    case Value::Kind::String:
        return type.kind == TypeKind::String;
    default:
        return false;
    }
}

/// How far `value` is from `type`, 0 being exact; nothing when Coerce would refuse it outright.
std::optional<int> GetDistance(const Value& value, const TypeInfo& type);

/// For messages: "nil", "number", "Engine.Vector3", "a destroyed object".
std::string DescribeKind(const Value& value);

/// Calls the method of that name which fits the arguments, private ones too. Raises when there is none.
Value CallByName(Object& object, std::string_view method, std::span<Value> arguments = {});

} // namespace engine
