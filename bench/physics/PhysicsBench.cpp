/*
 * Times a point query among 10,000 box colliders against one among 100, with a limit of three
 * times. A search that visited all boxes would have to do a hundred times the work, so the limit
 * holds only if most of them are skipped.
 */
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/World.h"
#include "support/Ratio.h"

using namespace engine;

namespace {

/// Boxes on a square grid, asked about at a hundred places spread over all of it.
void PointQuery(benchmark::State& state)
{
    const Registry registry;
    World world(registry);
    const int count = static_cast<int>(state.range(0));
    const int side = RoundToInt(std::sqrt(count));
    // With a side of 100, index 250 is column 50, row 2, and so lies at (75, 3).
    const auto placeOf = [side](int index) { return Vector3(index % side, index / side, 0) * 1.5f; };
    for (int index = 0; index < count; ++index)
        SceneObject::Create("Box").AddComponent<BoxCollider2D>().GetTransform().SetPosition(placeOf(index));

    std::vector<Vector2> points;
    // 7919 shares no factor with 100 or 10,000, so the hundred indices are all different: 0, 7919,
    // 5838 and so on for 10,000.
    for (int i = 0; i < 100; ++i)
        points.emplace_back(placeOf(i * 7919 % count));
    std::vector<RaycastHit2D> hits;
    // An untimed first query, so that work done once after the boxes are created stays out of the
    // loop.
    Physics2D::RaycastInto(hits, {}, {});

    std::size_t next = 0;
    for ([[maybe_unused]] auto round : state) {
        Physics2D::RaycastInto(hits, points[next++ % points.size()], {});
        if (hits.size() != 1)
            state.SkipWithError("the query missed its box");
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bench::Compare(
        argc, argv, {{{"point query among 10,000 colliders", PointQuery, 10000}, {"among 100", PointQuery, 100}, 3}});
}
