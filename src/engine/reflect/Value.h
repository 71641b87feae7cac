#pragma once

#include "engine/reflect/Object.h"

#include <cstdint>
#include <string>

namespace engine {

/// Any value that a described member takes or gives: what passes between C++, scripts and scene files.
/// The As functions do not check; Coerce (Marshal.h) does.
class Value {
public:
    enum class Kind : std::uint8_t { Nil, Bool, Integer, Real, Type, Record, String, Object };

    Value() : m_Integer(0) {}
    Value(std::nullptr_t) : Value() {}
    Value(std::same_as<bool> auto flag) : m_Kind(Kind::Bool), m_Integer(flag) {}
    Value(int integer) : m_Kind(Kind::Integer), m_Integer(integer) {}
    Value(std::int64_t integer) : m_Kind(Kind::Integer), m_Integer(integer) {}
    Value(double real) : m_Kind(Kind::Real), m_Real(real) {}
    Value(std::string text);
    Value(const char* text);
    /// A Ref that was never set gives nil; one to something destroyed stays an object.
    Value(const RefBase& object);
    explicit Value(const TypeInfo& type) : m_Kind(Kind::Type), m_Type(&type), m_Integer(0) {}
    /// A copy of the record at `source`.
    Value(const TypeInfo& recordType, const void* source);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value()
    {
        if (m_Kind >= Kind::Record)
            Release();
    }

    Kind GetKind() const { return m_Kind; }
    bool IsNil() const { return m_Kind == Kind::Nil; }
    bool IsNumber() const { return m_Kind == Kind::Integer || m_Kind == Kind::Real; }

    bool AsBool() const { return m_Integer != 0; }
    std::int64_t AsInteger() const { return m_Integer; }
    /// Takes an integer too.
    double AsReal() const { return m_Kind == Kind::Integer ? static_cast<double>(m_Integer) : m_Real; }
    const std::string& AsString() const { return m_String; }
    const TypeInfo& AsType() const { return *m_Type; }
    /// Empty for anything but an object.
    const Ref<Object>& AsObject() const;

    /// The record's type or the object's; null for the other kinds and for a destroyed object.
    const TypeInfo* GetInstanceType() const;
    /// What the members of that type take as `self`.
    void* GetInstance();
    const void* GetInstance() const { return const_cast<Value*>(this)->GetInstance(); }

    /// Nil is the empty text, and booleans are "True" and "False".
    std::string ToString() const;

    /// Numbers compare by value, objects by identity, and records by their own operator if they have one.
    friend bool operator==(const Value& a, const Value& b);

private:
    static constexpr std::size_t kSmallRecord = 32;

    bool IsSmallRecord() const;
    void StoreRecord(const void* source);
    void TakeFrom(Value& other) noexcept;
    void Release() noexcept;

    Kind m_Kind = Kind::Nil;
    const TypeInfo* m_Type = nullptr;
    union {
        std::int64_t m_Integer;
        double m_Real;
        std::string m_String;
        Ref<Object> m_Object;
        void* m_LargeRecord;
        std::byte m_SmallRecord[kSmallRecord];
    };
};

} // namespace engine
