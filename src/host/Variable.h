#pragma once

#include "support/Host.h"

namespace host {

/// The first three are references, kept in `objectValue`. The rest are encoded in `dataValue`.
enum class VariableType {
    Object,
    SceneObject,
    Component,
    Boolean,
    Integer,
    Float,
    String,
    Color,
    Vector2,
    Vector3,
    Vector4
};

/// A named value that a scene hands to a script. Using one whose type has no name raises.
class Variable final : public Object {
public:
    /// Nil for a reference that is absent or destroyed.
    Value GetValue() const;
    /// Raises unless the value is exactly of the variable's type, so an integer is no float. Nil passes for a
    /// reference and for a text.
    void SetValue(const Value& value);
    /// That of the object, for a reference that has one.
    const TypeInfo& GetValueType() const;

    /// Raises when the value is no T.
    template<class T>
    T GetValue() const
    {
        return FromValue<T>(GetValue());
    }

    template<class T>
    void SetValue(const T& value)
    {
        SetValue(ToValue(value));
    }

    std::string name;
    Ref<Entity> objectValue;
    std::string dataValue;
    VariableType variableType = VariableType::Object;

    friend void Describe(Type<Variable>&);
};

class VariableArray final : public Object {
public:
    VariableArray() = default;
    explicit VariableArray(const List<Ref<Variable>>& list) : variables(list) {}

    /// A copy of the list.
    std::vector<Ref<Variable>> GetVariables() const { return variables.Items(); }
    /// The value of the first with exactly that name, or nil.
    Value Get(std::string_view name) const;

private:
    friend void Describe(Type<VariableArray>&);

    List<Ref<Variable>> variables;
};

} // namespace host
