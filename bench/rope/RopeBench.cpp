/*
 * Times one fixed update of a rope hung between two transforms, for 1,000 points against 100. Ten
 * times the points may take twelve times as long, which is little more than linear growth.
 */
#include "engine/reflect/Registry.h"
#include "engine/scene/World.h"
#include "puzzle/rope/Rope.h"
#include "support/Ratio.h"

using namespace host;

namespace {

void Step(benchmark::State& state)
{
    const Registry registry;
    World world(registry);
    const Ref<Rope> rope = RopeMgr::Instance().CreatRope(*New<RopeConfig>());
    rope->st = SceneObject::Create("Left").GetTransform();
    rope->ed = SceneObject::Create("Right").GetTransform();
    // Sets the distance between the ends: 998 units for 1,000 points, 98 for 100.
    rope->ed->SetPosition({static_cast<float>(state.range(0) - 2), 0, 0});
    rope->ProcessDrawDynamicLine();
    for (auto _ : state)
        rope->ProcessFixedUpdate(0.02f);
}

} // namespace

int main(int argc, char** argv)
{
    SetLogLevel(LogLevel::Error);
    return bench::Compare(argc, argv, {{{"a rope step of 1,000 points", Step, 1'000}, {"one of 100", Step, 100}, 12}});
}
