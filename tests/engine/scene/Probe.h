/*
 * Gives scene tests a component that writes down its hooks in the order they are called and can
 * act from inside them. SceneTest registers it by name and empties the shared trace, and Trace()
 * hands over the notes and clears them, so successive checks see only what is new.
 */
#pragma once

#include "engine/reflect/Type.h"
#include "support/WorldTest.h"

namespace test {

/// Notes each hook as "<object>.<hook>", and then does what the test has set for it.
struct Probe : engine::Component {
    void Note(const std::string& hook)
    {
        // Noted before the action runs, so hooks that the action sets off appear after this one.
        trace.push_back(GetName() + "." + hook);
        // Looking first avoids operator[] adding an empty function, which would throw when called.
        if (actions.contains(hook))
            actions[hook]();
    }

    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnFixedStep() override { Note("Fixed"); }
    void OnFrame() override { Note("Frame"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnChildrenChanged() override { Note("Children"); }
    void OnParentChanged() override { Note("Parent"); }

    std::map<std::string, std::function<void()>> actions;
    // Shared by all probes, so the notes of a destroyed one, its "Destroy" included, can still be
    // read.
    static inline std::vector<std::string> trace;
};

class SceneTest : public WorldTest {
protected:
    SceneTest()
    {
        registry.Add<Probe>("Host.Probe", [](engine::Type<Probe>& type) {
            type.Base<engine::Component>();
            type.Method("Ring", [](Probe& probe) { probe.Note("Ring"); }).Private();
        });
        // The trace is static and would otherwise carry over notes from an earlier test.
        Probe::trace.clear();
    }

    /// What has been noted since the last call.
    static std::string Trace() { return fmt::format("{}", fmt::join(std::exchange(Probe::trace, {}), " ")); }
};

} // namespace test
