/*
 * Holds the parts of a list that do not depend on its element type: the type description, the
 * search and the script members. DescribeList fills in the TypeInfo of one List<T> and points its
 * base at AnyList, whose single description reaches the elements through virtual methods.
 */
#include "engine/reflect/List.h"

#include "engine/reflect/Type.h"

namespace engine {

TypeInfo& detail::DescribeList(TypeInfo& type, const TypeInfo& element, Ref<Object> (*create)())
{
    type.name = fmt::format("List<{}>", element.GetShortName());
    type.described = true;
    type.base = &ObjectType<AnyList>();
    type.element = &element;
    type.create = create;
    return type;
}

int AnyList::IndexOf(Value value) const
{
    const TypeInfo& element = *GetType().element;
    // A value that cannot become an element is simply not in the list.
    if (!GetDistance(value, element))
        return -1;
    Coerce(value, element);
    // A script's 0.1 has to find the float that an earlier 0.1 was stored as.
    const bool real = element.kind == TypeKind::Real;
    // 0.1 stored as a float reads back as about 0.100000001, which is not equal to the real 0.1.
    // Both forms are tried, so a list of doubles matches as well.
    const Value narrowed = real ? Value(static_cast<float>(value.AsReal())) : value;
    for (int index = 0; index < Count(); ++index) {
        if (const Value item = Get(index); item == value || item == narrowed)
            return index;
    }
    return -1;
}

void Describe(Type<AnyList>& type)
{
    type.Summary("A host list as scripts and scene files see it, whatever its elements are.");
    type.Property("Count", &AnyList::Count);
    type.Indexer(&AnyList::Get, &AnyList::Set);
    type.Method("Add", &AnyList::Add);
    type.Method("Insert", &AnyList::Insert);
    type.Method("RemoveAt", &AnyList::RemoveAt);
    type.Method("Clear", &AnyList::Clear);
    type.Method("IndexOf", &AnyList::IndexOf);
    type.Method("Contains", [](const AnyList& list, const Value& item) { return list.IndexOf(item) >= 0; });
    type.Method("Remove", [](AnyList& list, const Value& item) {
        const int index = list.IndexOf(item);
        // Without this test -1 would reach RemoveAt, which raises for a bad index.
        if (index >= 0)
            list.RemoveAt(index);
        return index >= 0;
    });
}

} // namespace engine
