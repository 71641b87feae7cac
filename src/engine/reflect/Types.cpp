/*
 * Registers the basic object, function, container and event types under their "Engine." names,
 * then hands over to the maths types. Two empty structs serve only as types to hang static
 * functions on, which gives JSON parsing and digests a described type without any instance data.
 */
#include "engine/reflect/Types.h"

#include "engine/core/Digest.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Map.h"
#include "engine/reflect/MathTypes.h"
#include "engine/reflect/Table.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

// Never given a member: what matters is that it is a distinct type for Describe to overload on.
struct JsonFunctions {};
struct DigestFunctions {};

void Describe(Type<JsonFunctions>& type)
{
    type.Summary("Reads JSON into maps, lists and plain values.");
    type.StaticMethod("Parse", &ParseJsonValue);
}

void Describe(Type<DigestFunctions>& type)
{
    type.Summary("Digests of bytes.");
    // The digest is returned as hexadecimal text rather than as raw bytes.
    type.StaticMethod("Md5", [](std::string_view bytes) { return ToHex(Md5(bytes)); });
}

} // namespace

void RegisterReflectTypes(Registry& registry)
{
    registry.Add<Object>("Engine.Object");
    registry.Add<Callable>("Engine.Function", [](Type<Callable>& type) {
        type.Summary("A function of either side: a script's, or one written in C++.");
    });
    registry.Add<Table>("Engine.Table",
                        [](Type<Table>& type) { type.Summary("A script's table, as the host holds it."); });
    registry.Add<AnyList>("Engine.List");
    registry.Add<AnyMap>("Engine.Map");
    registry.Add<AnyEvent>("Engine.Event");
    registry.Add<JsonFunctions>("Engine.Json");
    registry.Add<DigestFunctions>("Engine.Digest");
    RegisterMathTypes(registry);
}

} // namespace engine
