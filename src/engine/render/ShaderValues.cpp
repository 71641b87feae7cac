/*
 * Holds shader values by property, and gives each property name a number that stands for it in the
 * whole process. PropertyId interns names in one shared table. ShaderValues keeps a short list of
 * entries that is searched in order; setters go through Change, which finds or adds the entry and
 * marks the set with a new revision.
 */
#include "engine/render/ShaderValues.h"

#include "engine/core/Fault.h"
#include "engine/render/DescribeValues.h"

#include <deque>

namespace engine {
namespace {

// Not a part of the world, so that a class can keep an id in a constant.
struct PropertyNames {
    // A deque does not move its strings when it grows at the end. The keys of `numbers` are views
    // of them, and GetName returns references to them.
    std::deque<std::string> byNumber;
    std::unordered_map<std::string_view, int> numbers;
};

PropertyNames& GetNames()
{
    // Made at the first call, so that it is ready even for an id that is built before main.
    static PropertyNames names;
    return names;
}

int Intern(std::string_view name)
{
    PropertyNames& names = GetNames();
    if (const auto found = names.numbers.find(name); found != names.numbers.end())
        return found->second;
    const int number = static_cast<int>(names.byNumber.size());
    // The key has to view the stored string, since the caller's `name` may be gone later. The
    // first name gets 0, the next 1.
    names.numbers.emplace(names.byNumber.emplace_back(name), number);
    return number;
}

PropertyId ScaleAndOffsetOf(PropertyId texture)
{
    return texture.GetName() + "_ST";
}

std::uint64_t NextRevision()
{
    // One counter for all sets, so that no two changes share a number. The first is 1, as 0 stands
    // for the empty set.
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

PropertyId::PropertyId(std::string_view name) : m_Number(Intern(name)) {}

PropertyId::PropertyId(int number) : m_Number(number)
{
    // cmp_greater_equal compares signed with unsigned by value. With three names known, 0 to 2
    // pass.
    if (number < 0 || std::cmp_greater_equal(number, GetNames().byNumber.size()))
        throw Fault("no shader property has the id {}", number);
}

const std::string& PropertyId::GetName() const
{
    return GetNames().byNumber[m_Number];
}

Vector4 PropertyId::GetUnsetValue() const
{
    if (*this == MainColor())
        return Vector4(1);
    return GetName().ends_with("_ST") ? Vector4(1, 1, 0, 0) : Vector4();
}

PropertyId PropertyId::MainTexture()
{
    static const PropertyId id("_MainTex");
    return id;
}

PropertyId PropertyId::MainColor()
{
    static const PropertyId id("_Color");
    return id;
}

Value Marshal<PropertyId>::To(PropertyId id)
{
    return id.GetNumber();
}

PropertyId Marshal<PropertyId>::From(const Value& value)
{
    // A new name is interned here and accepted, whereas an unknown number raises.
    if (value.GetKind() == Value::Kind::String)
        return value.AsString();
    if (!value.IsNumber())
        throw Fault("expected the name or the id of a shader property");
    return PropertyId(FromValue<int>(value));
}

const ShaderValues::Entry* ShaderValues::Find(PropertyId id) const
{
    const auto found = std::ranges::find(m_Entries, id, &Entry::id);
    return found == m_Entries.end() ? nullptr : &*found;
}

ShaderValues::Entry& ShaderValues::Change(PropertyId id)
{
    m_Revision = NextRevision();
    // Searches the set's own entries and not through Find, which a derived class can override.
    const auto found = std::ranges::find(m_Entries, id, &Entry::id);
    return found == m_Entries.end() ? m_Entries.emplace_back(Entry{id}) : *found;
}

Vector4 ShaderValues::GetVector(PropertyId id) const
{
    const Entry* entry = Find(id);
    return entry ? entry->numbers : id.GetUnsetValue();
}

void ShaderValues::SetVector(PropertyId id, Vector4 value)
{
    Change(id).numbers = value;
}

Color ShaderValues::GetColor(PropertyId id) const
{
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Ref<Texture> ShaderValues::GetTexture(PropertyId id) const
{
    const Entry* entry = Find(id);
    return entry ? entry->texture : nullptr;
}

void ShaderValues::SetTexture(PropertyId id, const Ref<Texture>& texture)
{
    Ref<Texture> kept = texture; // It may be one of the entries, which are about to move.
    Change(id).texture = std::move(kept);
}

Vector2 ShaderValues::GetTextureScale(PropertyId texture) const
{
    return Vector2(GetVector(ScaleAndOffsetOf(texture)));
}

void ShaderValues::SetTextureScale(PropertyId texture, Vector2 scale)
{
    // Both halves share one vector, so the other is read and written back. On a texture with
    // nothing set, a scale of (2, 2) gives (2, 2, 0, 0).
    SetVector(ScaleAndOffsetOf(texture), {scale, GetTextureOffset(texture)});
}

Vector2 ShaderValues::GetTextureOffset(PropertyId texture) const
{
    const Vector4 both = GetVector(ScaleAndOffsetOf(texture));
    return {both.z, both.w};
}

void ShaderValues::SetTextureOffset(PropertyId texture, Vector2 offset)
{
    SetVector(ScaleAndOffsetOf(texture), {GetTextureScale(texture), offset});
}

void ShaderValues::CopyValuesFrom(const ShaderValues& other)
{
    m_Entries = other.m_Entries;
    // The values are now equal, so the revision is too. The next change to either set gives that
    // one a new number.
    m_Revision = other.m_Revision;
}

void ShaderValues::Clear()
{
    m_Entries.clear();
    m_Revision = 0;
}

void Describe(Type<PropertyBlock>& type)
{
    type.Summary("Values for one renderer, which hold over those of its material.");
    type.Constructor<>();
    PropertyBlock::DescribeValues(type);
    type.Method("Clear", &PropertyBlock::Clear);
}

} // namespace engine
