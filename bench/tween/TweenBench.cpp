/*
 * Times World::Step over a set of looping tweens, and has bench::Compare run the same body with
 * 10,000 and with 1,000 of them.
 */
#include "engine/reflect/Registry.h"
#include "engine/scene/World.h"
#include "kits/tween/TransformTweens.h"
#include "support/Ratio.h"

using namespace engine;

namespace {

void Frame(benchmark::State& state)
{
    const Registry registry;
    World world(registry);
    for (long i = 0; i < state.range(0); ++i) {
        // Looping forever keeps the movers busy however many steps are timed.
        TransformTweens::LocalMove(SceneObject::Create("Mover").GetTransform(), {1, 2, 0}, 1)
            .SetLoops(Tween::kForever, LoopType::Yoyo);
    }
    for (auto _ : state)
        world.Step(1.0 / 60);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::Compare(argc, argv,
                          {{{"a frame of 10,000 tweens", Frame, 10'000}, {"one of 1,000", Frame, 1'000}, 12}});
}
