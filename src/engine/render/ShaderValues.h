#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Marshal.h"

#include <vector>

namespace engine {

class Texture;

/// The name of a shader property as a number, the same for the life of the process. A script passes either form.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    /// Raises for a number that no name has.
    explicit PropertyId(int number);

    int GetNumber() const { return m_Number; }
    const std::string& GetName() const;
    /// Zero, except that "_Color" is white and a "<texture>_ST" is (1, 1, 0, 0).
    Vector4 GetUnsetValue() const;
    bool operator==(const PropertyId&) const = default;

    /// "_MainTex" and "_Color".
    static PropertyId MainTexture();
    static PropertyId MainColor();

private:
    int m_Number;
};

template<>
struct Marshal<PropertyId> : MarshalBasic<TypeKind::Any> {
    static Value To(PropertyId id);
    static PropertyId From(const Value& value);
};

/// Values for shader properties. Numbers, vectors and colours are all four floats, so one may be read as another.
/// What has no value reads as GetUnsetValue, or as no texture.
class ShaderValues {
public:
    struct Entry {
        PropertyId id;
        Vector4 numbers;
        Ref<Texture> texture;
    };

    virtual ~ShaderValues() = default;

    /// Null when there is none. Good until the next change.
    virtual const Entry* Find(PropertyId id) const;
    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    int GetInt(PropertyId id) const { return ToInt(GetFloat(id)); }
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    Vector4 GetVector(PropertyId id) const;
    void SetVector(PropertyId id, Vector4 value);
    Color GetColor(PropertyId id) const;
    void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    Ref<Texture> GetTexture(PropertyId id) const;
    void SetTexture(PropertyId id, const Ref<Texture>& texture);

    /// A texture's scale and offset are the vector "<name>_ST".
    Vector2 GetTextureScale(PropertyId texture) const;
    void SetTextureScale(PropertyId texture, Vector2 scale);
    Vector2 GetTextureOffset(PropertyId texture) const;
    void SetTextureOffset(PropertyId texture, Vector2 offset);

    const std::vector<Entry>& GetEntries() const { return m_Entries; }
    void CopyValuesFrom(const ShaderValues& other);
    void Clear();

    /// Two sets with the same revision hold the same values; 0 is the empty set.
    std::uint64_t GetRevision() const { return m_Revision; }

protected:
    /// The getters and setters, for the description of a derived class.
    template<class T>
    static void DescribeValues(Type<T>& type);

private:
    Entry& Change(PropertyId id);

    std::vector<Entry> m_Entries;
    std::uint64_t m_Revision = 0;
};

/// Values for one renderer, which hold over those of its material.
class PropertyBlock final : public Object, public ShaderValues {
    friend void Describe(Type<PropertyBlock>&);
};

} // namespace engine
