/*
 * Passes each request on to the random source of the current world, so scripts and engine code
 * draw from one sequence, and a draw by either shifts what the other gets next.
 */
#include "engine/scene/Random.h"

#include "engine/reflect/Type.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Draws a point in the square or cube around the ball and tries again while it lies outside: (0.9,
// 0.8) has a squared length of 1.45 and is redrawn. The count of numbers used therefore varies
// from call to call.
template<class Vector>
Vector InsideUnitBall()
{
    Vector point;
    do {
        for (int axis = 0; axis < Vector::length(); ++axis)
            point[axis] = Random::Range(-1.0f, 1.0f);
    } while (glm::dot(point, point) > 1);
    return point;
}

} // namespace

float Random::Next()
{
    return World::Current().GetRandom().Next();
}

int Random::Range(int from, int to)
{
    return World::Current().GetRandom().Range(from, to);
}

float Random::Range(float from, float to)
{
    return World::Current().GetRandom().Range(from, to);
}

Vector2 Random::InsideUnitCircle()
{
    return InsideUnitBall<Vector2>();
}

Vector3 Random::InsideUnitSphere()
{
    return InsideUnitBall<Vector3>();
}

void Describe(Type<Random>& type)
{
    type.Summary("The current world's random numbers, which --seed makes repeatable.");
    type.StaticProperty("value", &Random::Next);
    type.StaticProperty("insideUnitCircle", &Random::InsideUnitCircle);
    type.StaticProperty("insideUnitSphere", &Random::InsideUnitSphere);
    type.StaticMethod("Range", Taking<int, int>(&Random::Range));
    type.StaticMethod("Range", Taking<float, float>(&Random::Range));
    type.StaticMethod("Seed", [](int seed) { World::Current().GetRandom().Seed(seed); });
}

} // namespace engine
