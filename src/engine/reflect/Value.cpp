/*
 * Implements a tagged union that holds plain numbers, strings, object references and copies of
 * records. The kind says which member of the union is alive, and construction, copying, moving and
 * release each branch on it, so they must agree. Small trivial records live inside the value and
 * others on the heap, which StoreRecord decides through IsSmallRecord and Release undoes by the
 * same test.
 */
#include "engine/reflect/Value.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/reflect/TypeInfo.h"

#include <memory>

namespace engine {

Value::Value(std::string text) : m_Kind(Kind::String), m_String(std::move(text)) {}

Value::Value(const char* text) : Value(std::string(text)) {}

// Tests the identity rather than whether the object is alive, so a reference to a destroyed object
// keeps the kind Object.
Value::Value(const RefBase& object) : Value()
{
    if (object.GetIdentity()) {
        m_Kind = Kind::Object;
        std::construct_at(&m_Object, Ref<Object>::Unchecked(object));
    }
}

Value::Value(const TypeInfo& recordType, const void* source) : m_Kind(Kind::Record), m_Type(&recordType)
{
    StoreRecord(source);
}

Value::Value(const Value& other) : m_Kind(other.m_Kind), m_Type(other.m_Type)
{
    switch (m_Kind) {
    case Kind::String:
        std::construct_at(&m_String, other.m_String);
        break;
    case Kind::Object:
        std::construct_at(&m_Object, other.m_Object);
        break;
    case Kind::Record:
        StoreRecord(other.GetInstance());
        break;
    default:
        // Copies eight bytes, enough for the integer, boolean or real. A Type value needs only
        // m_Type, which is already copied.
        std::memcpy(&m_Integer, &other.m_Integer, sizeof m_Integer);
    }
}

Value::Value(Value&& other) noexcept
{
    TakeFrom(other);
}

// The parameter is already a finished copy, so a copy that throws leaves this value untouched, and
// assigning a value to itself works.
Value& Value::operator=(Value other) noexcept
{
    Release();
    TakeFrom(other);
    return *this;
}

// Both conditions matter: TakeFrom moves an inline record as bare bytes and Release never destroys
// one, which suits only trivial types. Three floats, 12 bytes, fit inline; sixteen floats, 64
// bytes, go to the heap.
bool Value::IsSmallRecord() const
{
    return m_Type->layout.trivial && m_Type->layout.size <= kSmallRecord;
}

void Value::StoreRecord(const void* source)
{
    const RecordLayout& layout = m_Type->layout;
    if (!layout.copy)
        throw Fault("a {} cannot be copied", m_Type->name);
    if (IsSmallRecord()) {
        layout.copy(m_SmallRecord, source);
    } else {
        // Owns the bytes until the copy has succeeded, so they are not leaked if it throws.
        std::unique_ptr<std::byte[]> storage(new std::byte[layout.size]);
        layout.copy(storage.get(), source);
        m_LargeRecord = storage.release();
    }
}

// Expects that nothing in this value's union still needs destroying. A moved-from string or object
// keeps its kind, and the destructor of `other` ends it as usual.
void Value::TakeFrom(Value& other) noexcept
{
    m_Kind = other.m_Kind;
    m_Type = other.m_Type;
    if (m_Kind == Kind::String) {
        std::construct_at(&m_String, std::move(other.m_String));
    } else if (m_Kind == Kind::Object) {
        std::construct_at(&m_Object, std::move(other.m_Object));
    } else {
        std::memcpy(m_SmallRecord, other.m_SmallRecord, kSmallRecord);
        // The bytes may include the pointer to a heap record. Making the source nil leaves a
        // single owner to free it.
        other.m_Kind = Kind::Nil;
    }
}

// Leaves m_Kind as it was, so the value must be refilled or end its life straight after. The
// destructor calls this only for kinds from Record on, so a kind that owns something must not come
// earlier in the enumeration.
void Value::Release() noexcept
{
    if (m_Kind == Kind::String) {
        std::destroy_at(&m_String);
    } else if (m_Kind == Kind::Object) {
        std::destroy_at(&m_Object);
    } else if (m_Kind == Kind::Record && !IsSmallRecord()) {
        m_Type->layout.destroy(m_LargeRecord);
        delete[] static_cast<std::byte*>(m_LargeRecord);
    }
}

const Ref<Object>& Value::AsObject() const
{
    static const Ref<Object> none;
    return m_Kind == Kind::Object ? m_Object : none;
}

const TypeInfo* Value::GetInstanceType() const
{
    if (m_Kind == Kind::Record)
        return m_Type;
    return AsObject() ? &m_Object->GetType() : nullptr;
}

// For a small record the address lies inside this Value and is good only while the Value stays
// where it is.
void* Value::GetInstance()
{
    if (m_Kind == Kind::Record)
        return IsSmallRecord() ? m_SmallRecord : m_LargeRecord;
    return AsObject().Get();
}

std::string Value::ToString() const
{
    switch (m_Kind) {
    case Kind::Nil:
        return {};
    case Kind::Bool:
        return ToText(AsBool());
    case Kind::Integer:
        return std::to_string(m_Integer);
    case Kind::Real:
        // A float that was widened on its way here reads 0.1, not 0.10000000149011612.
        if (const auto narrow = static_cast<float>(m_Real); narrow == m_Real)
            return fmt::to_string(narrow);
        return fmt::to_string(m_Real);
    case Kind::Type:
        return m_Type->name;
    case Kind::Record:
        // Runs the method on a temporary copy, which lives until the whole expression is done, so
        // the method cannot change this const value.
        if (const Method* method = m_Type->FindMethod("ToString"))
            return method->Choose({}, Caller::Engine).Call(Value(*this).GetInstance(), {}).ToString();
        return m_Type->name;
    case Kind::String:
        return m_String;
    case Kind::Object:
        break;
    }
    return m_Object ? m_Object->ToString() : "null";
}

bool operator==(const Value& a, const Value& b)
{
    using Kind = Value::Kind;
    // Integer 1 equals real 1.0, but the boolean true equals neither, as it is not a number.
    if (a.m_Kind != b.m_Kind)
        return a.IsNumber() && b.IsNumber() && a.AsReal() == b.AsReal();
    switch (a.m_Kind) {
    case Kind::Nil:
        return true;
    case Kind::Bool:
    case Kind::Integer:
        return a.m_Integer == b.m_Integer;
    case Kind::Real:
        return a.m_Real == b.m_Real;
    case Kind::Type:
        return a.m_Type == b.m_Type;
    case Kind::Record:
        // A record type without an equality function makes two values unequal, even when one is a
        // copy of the other.
        return a.m_Type == b.m_Type && a.m_Type->layout.equal &&
               a.m_Type->layout.equal(a.GetInstance(), b.GetInstance());
    case Kind::String:
        return a.m_String == b.m_String;
    case Kind::Object:
        break;
    }
    return a.m_Object == b.m_Object;
}

} // namespace engine
