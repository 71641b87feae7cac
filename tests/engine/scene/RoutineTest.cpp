/*
 * Runs coroutines on a scene component and checks in which frame they go on and what ends them.
 * Runner supplies two bodies: one waits once and records the frame number, the other records one
 * per frame until something stops it. The tests start them with StartRoutine, advance the world
 * with Step, then read the recorded frames, or the RunningRoutine handle where the owner has been
 * destroyed.
 */
#include "Probe.h"
#include "engine/scene/Time.h"

namespace test {
namespace {

using namespace engine;

struct Runner : Component {
    template<class Awaited>
    Routine Await(Awaited awaited)
    {
        co_await awaited;
        frames.push_back(Time::FrameCount());
    }

    // The body comes before the first wait, so starting the routine makes the first call and n
    // steps bring the total to n + 1.
    Routine Count(std::function<void()> each)
    {
        for (;; co_await NextFrame()) {
            frames.push_back(Time::FrameCount());
            each();
        }
    }

    std::vector<int> frames;
};

class Routines : public SceneTest {
protected:
    Runner& runner = Spawn<Runner>("runner");
};

TEST_F(Routines, EachWaitEndsInItsFrame)
{
    // At 60 frames a second and half speed, 0.1 s of game time takes 12 frames, while 0.1 real
    // seconds take 6.
    world.GetClock().SetTimeScale(0.5);
    const std::pair<Wait, int> cases[] = {
        {NextFrame(), 1},
        {Seconds{0}, 1},
        {Seconds{0.1f}, 12},
        {RealSeconds{0.1f}, 6},
        {FixedStep(), 3},
        {EndOfFrame(), 1},
        {Until([] { return Time::FrameCount() >= 4; }), 4},
    };
    std::vector<Ref<Runner>> runners;
    for (const auto& [wait, frame] : cases) {
        runners.emplace_back(Spawn<Runner>());
        runners.back()->StartRoutine(runners.back()->Await(wait));
    }
    Step(20);
    for (std::size_t i = 0; i < runners.size(); ++i)
        EXPECT_THAT(runners[i]->frames, ElementsAre(cases[i].second)) << "case " << i;
}

TEST_F(Routines, OneCanRunInsideAnotherOrBeWaitedFor)
{
    // 0.05 s is three frames. The inner routine, the one around it and the one waiting on the
    // handle all record 3, so passing on the end costs no extra frame.
    const Ref<RunningRoutine> outer = runner.StartRoutine(runner.Await(runner.Await(Seconds{0.05f})));
    runner.StartRoutine(runner.Await(outer));
    Step(5);
    EXPECT_THAT(runner.frames, ElementsAre(3, 3, 3));
}

TEST_F(Routines, WhatIsStartedDuringAFrameWaitsForALaterOne)
{
    Probe& probe = Spawn<Probe>("a");
    probe.actions["Start"] = [&] {
        runner.StartRoutine(runner.Await(NextFrame()));
        probe.Invoke("Ring", 0);
    };
    Step();
    EXPECT_THAT(Trace(), Not(HasSubstr("Ring")));
    Step();
    EXPECT_THAT(Trace(), HasSubstr("Ring"));
    EXPECT_THAT(runner.frames, ElementsAre(2));
}

TEST_F(Routines, TheyEndWithTheirOwnerEvenFromInside)
{
    // The second value tells whether the action ends the routine. Disabling the component does
    // not: one call at the start and three steps make 4. The others act in the second call and
    // stop the count at 2.
    const std::pair<std::function<void(Runner&)>, bool> cases[] = {
        {[](Runner& self) { self.SetEnabled(false); }, false},
        {[](Runner& self) { self.StopAllRoutines(); }, true},
        {[](Runner& self) { self.DestroyNow(); }, true},
        {[](Runner& self) { self.GetSceneObject().SetActive(false), self.GetSceneObject().SetActive(true); }, true},
        {[](Runner&) { throw Fault("broken"); }, true},
    };
    for (const auto& [action, ends] : cases) {
        Runner& owner = Spawn<Runner>();
        // Shared with the routine's function, so use_count shows whether the coroutine's variables
        // still exist: 2 while they do, 1 afterwards.
        const auto steps = std::make_shared<int>();
        const Ref<RunningRoutine> running = owner.StartRoutine(owner.Count([&owner, steps, action = action] {
            if (++*steps == 2)
                action(owner);
        }));
        Step(3);
        EXPECT_EQ(*steps, ends ? 2 : 4);
        EXPECT_EQ(running->IsDone(), ends);
        EXPECT_EQ(steps.use_count(), ends ? 1 : 2) << "an ended routine lets go of its variables";
    }
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("routine: broken")));
}

TEST_F(Routines, AMethodsRoutineEndsWithItsObjectWhoeverRunsIt)
{
    Runner& subject = Spawn<Runner>();
    const Ref<RunningRoutine> running = runner.StartRoutine(subject.Count([] {}));
    subject.DestroyNow();
    Step(2);
    EXPECT_TRUE(running->IsDone());
}

TEST_F(Routines, DelayedCallsIgnoreTheActiveStateButNotCancellingOrDestruction)
{
    Probe &inactive = Spawn<Probe>("inactive"), &cancelled = Spawn<Probe>("cancelled"), &gone = Spawn<Probe>("gone");
    for (Probe* probe : {&inactive, &cancelled, &gone}) {
        probe->Invoke("Ring", 1.5f);
        probe->GetSceneObject().SetActive(false);
    }
    cancelled.CancelInvoke("Ring");
    gone.DestroyNow();
    Step(89);
    // Drops the hooks noted so far. A Ring before the 90th frame (1.5 s) would be lost here too,
    // but then IsInvoking would be false.
    Trace();
    EXPECT_TRUE(inactive.IsInvoking());
    Step();
    EXPECT_EQ(Trace(), "inactive.Ring");
    EXPECT_FALSE(inactive.IsInvoking());
    EXPECT_THAT([&] { inactive.Invoke("Rnig", 0); }, Raises("no method Rnig"));
}

} // namespace
} // namespace test
