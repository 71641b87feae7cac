#include "support/Stack.h"

#include "engine/reflect/Type.h"

namespace host {

// Not a container to the engine (no element type), which would otherwise fill it from a table as a list.
TypeInfo& detail::DescribeStack(TypeInfo& type, const TypeInfo& element, Ref<Object> (*create)())
{
    type.name = fmt::format("Stack<{}>", element.GetShortName());
    type.described = true;
    type.base = &ObjectType<AnyStack>();
    type.create = create;
    return type;
}

void detail::RaiseEmptyStack()
{
    throw Fault("the stack is empty");
}

void detail::RaiseNilStack(const TypeInfo& type)
{
    throw Fault("expected {}, got nil", type.name);
}

void Describe(Type<AnyStack>& type)
{
    type.Summary("A host stack as scripts see it, whatever it holds.");
    type.Property("Count", &AnyStack::Count);
    type.Method("Push", &AnyStack::Push);
    type.Method("Pop", &AnyStack::Pop);
    type.Method("Peek", &AnyStack::Peek);
    type.Method("Clear", &AnyStack::Clear);
}

} // namespace host
