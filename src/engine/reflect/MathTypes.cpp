/*
 * Describes the engine's vectors, rotation, colours and shapes to the reflection system, so that
 * scripts can build them, read their parts and calculate with them. RegisterMathTypes is the way
 * in: it pairs each C++ type with its script name and with the function that describes it.
 * DescribeVector and DescribeChannels hold what several types share. Operators are static methods
 * named by their symbol, and overloads with the same name are told apart by their parameters. The
 * conversions registered here are the ones Coerce applies when a script passes one type for
 * another.
 */
#include "engine/reflect/MathTypes.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

/// What the three float vectors have in common.
template<class V>
void DescribeVector(Type<V>& type)
{
    // One number fills all components, which lets the same code serve two, three and four
    // dimensions.
    type.StaticProperty("zero", [] { return V(0); });
    type.StaticProperty("one", [] { return V(1); });
    type.Property("magnitude", [](const V& v) { return glm::length(v); });
    // The dot product with itself saves the square root: (3, 4) gives 25 here and 5 as magnitude.
    // Comparing lengths needs no more than this.
    type.Property("sqrMagnitude", [](const V& v) { return glm::dot(v, v); });
    type.Property("normalized", [](const V& v) { return Normalized(v); });
    type.Method("ToString", [](const V& v) { return ToText(v); });
    type.StaticMethod("Distance", [](V a, V b) { return glm::distance(a, b); });
    type.StaticMethod("Dot", [](V a, V b) { return glm::dot(a, b); });
    type.StaticMethod("Lerp", [](V a, V b, float t) { return Lerp(a, b, t); });
    type.StaticMethod("+", [](V a, V b) { return a + b; });
    type.StaticMethod("-", [](V a, V b) { return a - b; });
    // Negation shares its name with subtraction and differs by having one parameter.
    type.StaticMethod("-", [](V v) { return -v; });
    // Multiplies component by component, so (1, 2) * (3, 4) is (3, 8). For a single number use
    // Dot.
    type.StaticMethod("*", [](V a, V b) { return a * b; });
    type.StaticMethod("*", [](V v, float k) { return v * k; });
    // Scripts may write the number on either side, and each order needs its own overload. No
    // vector converts from a number, so a number cannot match the overload for two vectors.
    type.StaticMethod("*", [](float k, V v) { return v * k; });
    type.StaticMethod("/", [](V v, float k) { return v / k; });
}

void DescribeVector2(Type<Vector2>& type)
{
    type.Summary("A point or direction in two dimensions.");
    type.Field("x", &Vector2::x);
    type.Field("y", &Vector2::y);
    type.Constructor<float, float>().Defaults(0, 0);
    // Drops z, so (1, 2, 3) passes as (1, 2) wherever a Vector2 is expected.
    type.Conversion([](Vector3 v) { return Vector2(v); });
    // Floats hold whole numbers exactly only up to 2^24; 16777217 arrives as 16777216.
    type.Conversion([](Vector2Int v) { return Vector2(v); });
    DescribeVector(type);
}

void DescribeVector3(Type<Vector3>& type)
{
    type.Summary("A point or direction in three dimensions.");
    type.Field("x", &Vector3::x);
    type.Field("y", &Vector3::y);
    type.Field("z", &Vector3::z);
    type.Constructor<float, float, float>().Defaults(0, 0, 0);
    // Vector2 is the one source accepted here. A Vector2Int must be made a Vector2 first, because
    // FindConversion does not chain conversions.
    type.Conversion([](Vector2 v) { return Vector3(v, 0); });
    // Order matters: swapping the arguments flips the sign. The x axis crossed with the y axis
    // gives the z axis.
    type.StaticMethod("Cross", [](Vector3 a, Vector3 b) { return glm::cross(a, b); });
    DescribeVector(type);
}

void DescribeVector4(Type<Vector4>& type)
{
    type.Summary("Four numbers, as shaders and borders use them.");
    type.Field("x", &Vector4::x);
    type.Field("y", &Vector4::y);
    type.Field("z", &Vector4::z);
    type.Field("w", &Vector4::w);
    type.Constructor<float, float, float, float>().Defaults(0, 0, 0, 0);
    // Missing components become 0, w included: (1, 2) passes as (1, 2, 0, 0).
    type.Conversion([](Vector2 v) { return Vector4(v, 0, 0); });
    type.Conversion([](Vector3 v) { return Vector4(v, 0); });
    DescribeVector(type);
}

// Does not use DescribeVector, whose lengths, normalising and blending need floats. It has no
// conversions either, so a Vector2 is refused rather than silently rounded.
void DescribeVector2Int(Type<Vector2Int>& type)
{
    type.Summary("A point in two dimensions, in whole numbers.");
    type.Field("x", &Vector2Int::x);
    type.Field("y", &Vector2Int::y);
    type.Constructor<int, int>().Defaults(0, 0);
    type.StaticProperty("zero", [] { return Vector2Int(0); });
    type.StaticProperty("one", [] { return Vector2Int(1); });
    type.Method("ToString", [](const Vector2Int& v) { return ToText(v); });
    // Unsigned, so that an overflow wraps as Lua's own integers do.
    type.StaticMethod("+", [](Vector2Int a, Vector2Int b) { return Vector2Int(glm::uvec2(a) + glm::uvec2(b)); });
    // Taking 1 from -2147483648 gives 2147483647; in signed arithmetic that would be undefined
    // behaviour.
    type.StaticMethod("-", [](Vector2Int a, Vector2Int b) { return Vector2Int(glm::uvec2(a) - glm::uvec2(b)); });
    // A negative factor works through the same wrapping: -1 becomes 4294967295, and 3 times that,
    // modulo 2^32, reads back as -3.
    type.StaticMethod("*", [](Vector2Int v, int k) { return Vector2Int(glm::uvec2(v) * static_cast<unsigned>(k)); });
}

void DescribeQuaternion(Type<Quaternion>& type)
{
    type.Summary("A rotation.");
    type.Field("x", &Quaternion::x);
    type.Field("y", &Quaternion::y);
    type.Field("z", &Quaternion::z);
    type.Field("w", &Quaternion::w);
    // Scripts give w last, while the C++ constructor takes it first, so the lambda reorders the
    // four. The defaults are the rotation that changes nothing.
    type.Constructor([](float x, float y, float z, float w) { return Quaternion(w, x, y, z); }).Defaults(0, 0, 0, 1);
    type.StaticProperty("identity", [] { return Quaternion(); });
    type.Property("eulerAngles", &ToEuler);
    type.Method("ToString", [](const Quaternion& q) { return ToText(q); });
    type.StaticMethod("Euler", &FromEuler);
    // Packs three separate angles into a vector for the same FromEuler as the overload above.
    type.StaticMethod("Euler", [](float x, float y, float z) { return FromEuler({x, y, z}); });
    // Divides the conjugate by the squared length, so the quaternion need not have unit length.
    type.StaticMethod("Inverse", [](Quaternion q) { return glm::inverse(q); });
    // The right-hand rotation applies first: (a * b) * v equals a * (b * v).
    type.StaticMethod("*", [](Quaternion a, Quaternion b) { return a * b; });
    // Registered only with the rotation on the left; a vector times a rotation has no overload.
    type.StaticMethod("*", [](Quaternion q, Vector3 v) { return q * v; });
}

// The member pointers take their type from C, so one template covers the float channels of Color
// and the bytes of Color32.
template<class C>
void DescribeChannels(Type<C>& type)
{
    type.Field("r", &C::r);
    type.Field("g", &C::g);
    type.Field("b", &C::b);
    type.Field("a", &C::a);
}

void DescribeColor(Type<Color>& type)
{
    type.Summary("A colour of four numbers from 0 to 1.");
    DescribeChannels(type);
    // With all defaults the colour is black with alpha 1, unlike a vector, whose defaults are all
    // zero.
    type.Constructor<float, float, float, float>().Defaults(0, 0, 0, 1);
    type.Conversion(&ToColor);
    type.StaticProperty("white", &Color::White);
    type.StaticProperty("black", &Color::Black);
    type.StaticProperty("clear", &Color::Clear);
    type.Method("ToString", [](const Color& color) { return ToText(color); });
    type.StaticMethod("Lerp", [](Color a, Color b, float t) { return Lerp(a, b, t); });
    type.StaticMethod("+", [](Color a, Color b) { return a + b; });
    type.StaticMethod("-", [](Color a, Color b) { return a - b; });
    type.StaticMethod("*", [](Color a, Color b) { return a * b; });
    type.StaticMethod("*", [](Color color, float k) { return color * k; });
}

void DescribeColor32(Type<Color32>& type)
{
    type.Summary("A colour of four bytes.");
    using Byte = std::uint8_t;
    DescribeChannels(type);
    // Each channel passes through the integer type of a byte, whose range is 0 to 255. A real with
    // a fraction, such as 0.5 from a Color, raises instead of becoming 0.
    type.Constructor<Byte, Byte, Byte, Byte>().Defaults(255);
    type.Conversion(&ToColor32);
}

void DescribeRect(Type<Rect>& type)
{
    type.Summary("A rectangle in two dimensions, by its corner and size.");
    type.Field("x", &Rect::x);
    type.Field("y", &Rect::y);
    type.Field("width", &Rect::width);
    type.Field("height", &Rect::height);
    type.Constructor<float, float, float, float>().Defaults(0, 0, 0, 0);
    // These four take a getter only and are worked out from the stored corner and size on each
    // read.
    type.Property("min", &Rect::Min);
    type.Property("max", &Rect::Max);
    type.Property("size", &Rect::Size);
    type.Property("center", &Rect::Center);
    type.Method("Contains", &Rect::Contains);
    type.Method("Overlaps", &Rect::Overlaps);
    type.Method("ToString", [](const Rect& rect) { return ToText(rect); });
}

void DescribeBounds(Type<Bounds>& type)
{
    type.Summary("An axis-aligned box in three dimensions.");
    type.Field("center", &Bounds::center);
    type.Field("size", &Bounds::size);
    // Has no defaults, so both vectors must be given. The usual conversions apply to them: a
    // Vector2 as size yields a box with no depth.
    type.Constructor<Vector3, Vector3>();
    type.Property("extents", &Bounds::Extents);
    type.Property("min", &Bounds::Min);
    type.Property("max", &Bounds::Max);
}

void DescribeRay(Type<Ray>& type)
{
    type.Summary("A half-line from an origin in a direction.");
    type.Field("origin", &Ray::origin);
    type.Field("direction", &Ray::direction);
    // Normalises whatever direction is passed, so (0, 0, 5) is stored as (0, 0, 1). The direction
    // field is bound straight to the member and does not go through this step.
    type.Constructor([](Vector3 origin, Vector3 direction) { return Ray{origin, Normalized(direction)}; });
    type.Method("GetPoint", &Ray::GetPoint);
}

} // namespace

// A new math type needs a describe function above and a line here; without the line, its
// description is not registered.
void RegisterMathTypes(Registry& registry)
{
    registry.Add<Vector2>("Engine.Vector2", DescribeVector2);
    registry.Add<Vector3>("Engine.Vector3", DescribeVector3);
    registry.Add<Vector4>("Engine.Vector4", DescribeVector4);
    registry.Add<Vector2Int>("Engine.Vector2Int", DescribeVector2Int);
    registry.Add<Quaternion>("Engine.Quaternion", DescribeQuaternion);
    registry.Add<Color>("Engine.Color", DescribeColor);
    registry.Add<Color32>("Engine.Color32", DescribeColor32);
    registry.Add<Rect>("Engine.Rect", DescribeRect);
    registry.Add<Bounds>("Engine.Bounds", DescribeBounds);
    registry.Add<Ray>("Engine.Ray", DescribeRay);
}

} // namespace engine
