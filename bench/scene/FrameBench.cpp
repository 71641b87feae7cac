/*
 * Compares a world step with 10,000 components that hold only data against a step of a world
 * without them; the limit of 1.2 leaves almost no room for a cost per component.
 */
#include "engine/reflect/Registry.h"
#include "engine/scene/World.h"
#include "support/Ratio.h"

namespace {

using namespace engine;

// It adds no methods of its own, so a frame has nothing of it to run.
struct FieldsOnly : Component {
    int count = 0;
    std::string text;
};

void Frame(benchmark::State& state)
{
    Registry registry;
    World world(registry);
    for (int i = 0; i < state.range(0); ++i)
        SceneObject::Create("Holder").AddComponent<FieldsOnly>();
    for (auto _ : state)
        world.Step(1.0 / 60);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::Compare(
        argc, argv,
        {{{"A frame with 10,000 field-only components", Frame, 10'000}, {"A frame with none", Frame}, 1.2}});
}
