/*
 * Checks the components that let animation clips steer animators through events with text
 * arguments. Each row of a table is a list of such calls, turned into a clip that plays on "Own"
 * in a scene of its own. After a few frames the states and parameters of all animators are written
 * out as one string and compared, together with the logged errors and infos. A row without errors
 * or infos therefore also asserts that nothing was logged.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Types.h"
#include "engine/assets/Types.h"
#include "puzzle/drivers/Types.h"
#include "support/scene_text/SceneText.h"

namespace {

using namespace engine;
using namespace host;
using namespace test;

using Texts = std::vector<std::string>;

/// "Own" has the driver and an animator, "A" and "B" have animators, and "Bare" has none.
class DriversTest : public WorldTest {
protected:
    struct Case {
        const char* events; // As in a clip, less the times.
        std::string_view outcome;
        Texts errors = {};
        Texts infos = {};
    };

    DriversTest()
    {
        RegisterAssetsTypes(registry);
        RegisterAnimationTypes(registry);
        RegisterDriversTypes(registry);
    }

    void Check(std::string_view driver, std::initializer_list<Case> cases)
    {
        for (const Case& row : cases) {
            SCOPED_TRACE(row.events);
            // The roots come in the order of the text, so an outcome lists Own before A and A
            // before B.
            const std::vector<Ref<SceneObject>> roots = Load(driver, row.events);
            Step(3);
            std::string outcome;
            for (const Ref<SceneObject>& root : roots) {
                if (const Ref<Animator> animator = root->GetComponent<Animator>())
                    outcome += ListChanges(*animator);
                // The objects go at once, because the next row loads others with the same names
                // and finds them by name.
                DestroyImmediate(root);
            }
            EXPECT_EQ(Trim(outcome), row.outcome);
            EXPECT_EQ(log.TakeErrors(), row.errors);
            EXPECT_EQ(log.TakeInfos(), row.infos);
        }
    }

private:
    // Builds one scene for a driver. A call such as "SetTrigger", "T" becomes the event [0,
    // "SetTrigger", "T"], so the calls run in order at time zero. The semicolon separates calls
    // and cannot appear within one.
    std::vector<Ref<SceneObject>> Load(std::string_view driver, std::string_view calls)
    {
        Texts events;
        for (const std::string& call : Split(calls, ';'))
            events.push_back(fmt::format("[0, {}]", call));
        // The counter gives each scene a clip and a controller of its own, so a row cannot pick up
        // those of an earlier row.
        const std::string clip = fmt::format("Clip{}.json", ++m_Scenes);
        WriteResource(clip, fmt::format(R"({{"type": "AnimationClip", "events": [{}]}})", fmt::join(events, ",")));
        WriteController("Own" + clip, '"' + clip + '"');
        // A and B get no clip and so fire no events. What changes on them was caused by the driver
        // on Own.
        WriteController("Other.json", "null");
        return LoadSceneText(fmt::format(R"({{"objects": [
            {{"name": "Own", "components": [{{"type": "Animator", "controller": "Own{}"}}, {{{}}}]}},
            {{"name": "A", "components": [{{"type": "Animator", "controller": "Other.json"}}]}},
            {{"name": "B", "components": [{{"type": "Animator", "controller": "Other.json"}}]}},
            {{"name": "Bare"}}]}})",
                                         clip, driver));
    }

    // The clip is pasted in as JSON, so a path must arrive with its quotes and null without them.
    static void WriteController(const std::string& path, const std::string& firstClip)
    {
        WriteResource(path, R"({"type": "AnimatorController",
            "parameters": [{"name": "T"}, {"name": "B", "kind": "Bool"}, {"name": "I", "kind": "Integer"},
                           {"name": "F", "kind": "Float"}],
            "states": [{"name": "Idle", "behaviours": [{"type": "idle"}], "clip": )" +
                                firstClip + R"(}, {"name": "Open"}, {"name": "BellShake"}]})");
    }

    // Describes how an animator differs from its start, as in "A.Open A.T=1". A value of zero is
    // left out, so a cleared bool or a reset trigger looks like one that was never set. Reading as
    // float covers all four kinds, with 1 for a set bool or trigger.
    static std::string ListChanges(const Animator& animator)
    {
        std::string changes;
        if (const std::string state = animator.GetCurrentState().name; state != "Idle")
            changes += fmt::format("{}.{} ", animator.GetName(), state);
        for (const char* parameter : {"T", "B", "I", "F"}) {
            if (const float value = animator.GetFloat(parameter); value != 0)
                changes += fmt::format("{}.{}={} ", animator.GetName(), parameter, value);
        }
        return changes;
    }

    int m_Scenes = 0;
};

// Preset 0 is A, 1 is B and 2 is an empty slot. Index 3 is therefore the first invalid one, while
// 2 is valid but has no animator.
constexpr const char* kGeneral = R"("type": "AniInAni", "presetAnimators": ["/A", "/B", null])";
const std::string kEmptyState = "Animation name is null or empty. / animationName: ";
const std::string kNoAnimator = "Animator component not found on SceneObject: Bare";
const std::string kNoObject = "SceneObject not found: X";
const std::string kBadIndex = "Invalid index or ani array is null.";
const std::string kEmptyPreset = "Animator component not found on SceneObject at index: 2";
const std::string kBadFormat = "Invalid parameter format. Expected format: ";

TEST_F(DriversTest, ChoosesAnAnimatorByNameAndKeepsIt)
{
    // A name after the comma chooses an animator that later calls keep using. "This", or nothing
    // after the comma, goes back to Own. An unknown object leaves the choice as it was, but an
    // object without an animator resets it to Own. The Try variant reports its failed lookup as an
    // info, and there an unknown object leaves no animator at all, even with A chosen before.
    Check(kGeneral, {
                        {R"("SetTrigger", "T")", "Own.T=1"},
                        {R"("PlayAnimation", "Open,A,ignored"; "SetTrigger", "T")", "A.Open A.T=1"},
                        {R"("SetAnimator", "A"; "SetTrigger", "T,This"; "PlayAnimation", "Open,")", "Own.Open Own.T=1"},
                        {R"("SetAnimator", "A"; "ResetAnimator"; "SetTrigger", "T")", "Own.T=1"},
                        {R"("SetAnimator", "A"; "SetTrigger", "T,X")", "A.T=1", {kNoObject}},
                        {R"("SetAnimator", "A"; "SetTrigger", "T,Bare")", "Own.T=1", {kNoAnimator}},
                        {R"("PlayAnimation", ",A")", "", {kEmptyState}},
                        {R"("TryPlayAnimation", "Open,B"; "TryPlayAnimation", "")", "B.Open", {}, {kEmptyState}},
                        {R"("SetAnimator", "A"; "TryPlayAnimation", "Open,X")",
                         "",
                         {"Animator component is not assigned22."},
                         {kNoObject}},
                    });
}

TEST_F(DriversTest, SetsParametersOfEveryKind)
{
    // The parts are type, name, value and an optional object. Three parts address Own even after A
    // was chosen, and an unknown object again keeps the last choice, so the 7 reaches A. A trigger
    // needs no value, but its comma must be there to make three parts. In the second row "yes"
    // does not count as true and clears the bool.
    Check(kGeneral,
          {
              {R"("SetAnimator", "A"; "SetParameter", "Bool,B,1"; "SetParameter", "int,I,3,self")", "Own.B=1 Own.I=3"},
              {R"("SetParameter", "boolean,B,True"; "SetParameter", "bool,B,yes")", ""},
              {R"("SetParameter", "FLOAT,F,-2.5,A"; "SetParameter", "Integer,I,7,X")", "A.I=7 A.F=-2.5", {kNoObject}},
              {R"("SetParameter", "trigger,T,,A"; "SetParameter", "trigger,T,"; "SetParameter", "ResetTrigger,T,")",
               "A.T=1"},
              {R"("SetParameter", "int,I,3,Bare")", "", {kNoAnimator}},
              {R"("SetParameter", "int,I,1.5")", "", {R"("1.5" is not an integer, in "int,I,1.5")"}},
              {R"("SetParameter", "float,F,")", "", {R"("" is not a number, in "float,F,")"}},
              {R"("SetParameter", "string,S,x")", "", {"Animator does not support String parameters directly."}},
              {R"("SetParameter", "Colour,C,x")", "", {"Unknown parameter type: Colour"}},
              {R"("SetParameter", "bool,B")", "", {kBadFormat + "TYPE_NAME_VALUE"}},
          });
}

TEST_F(DriversTest, AddressesPresetsByIndex)
{
    // Calls by index leave the chosen animator alone, so the trigger in the first row still
    // reaches Own. ExSetAnimator stores an animator in a slot, here B in the empty one. Checks run
    // in a fixed order: the number is parsed first, then the object is looked up, then the index
    // is tested, so "X,one" complains about the number and "X,9" about the object. The count of
    // parts must match exactly, unlike in PlayAnimation, which ignores extra ones.
    Check(
        kGeneral,
        {
            {R"("ExSetParameter", "1,float,F,2.5"; "ExPlayAnimation", "0,Open"; "SetTrigger", "T")",
             "Own.T=1 A.Open B.F=2.5"},
            {R"("ExSetAnimator", "B,2"; "ExPlayAnimation", "2,Open")", "B.Open"},
            {R"("SetExsistingAnimator", 1; "SetExsistingAnimator", 3; "SetTrigger", "T")", "B.T=1", {kBadIndex}},
            {R"("SetAnimator", "A"; "SetExsistingAnimator", 2; "SetTrigger", "T")", "Own.T=1", {kEmptyPreset}},
            {R"("ExSetParameter", "5,int,I,1"; "ExPlayAnimation", "-1,Open")", "", {kBadIndex, kBadIndex}},
            {R"("ExPlayAnimation", "2,Open"; "ExPlayAnimation", "0,")", "", {kEmptyPreset, kEmptyState}},
            {R"("ExSetAnimator", "X,9"; "ExSetAnimator", "A,9"; "ExSetAnimator", "Bare,0")",
             "",
             {kNoObject, kBadIndex, kNoAnimator}},
            {R"("ExPlayAnimation", "A,Open"; "ExSetAnimator", "X,one")",
             "",
             {R"("A" is not an integer, in "A,Open")", R"("one" is not an integer, in "X,one")"}},
            {R"("ExSetAnimator", "A"; "ExPlayAnimation", "0,Open,"; "ExSetParameter", "0,int,I")",
             "",
             {kBadFormat + "OBJECTNAME_NUM", kBadFormat + "INDEX_ANIMTIONNAME", kBadFormat + "INDEX_TYPE_NAME_VALUE"}},
        });
}

TEST_F(DriversTest, FixedDriversDoTheirOneThing)
{
    Check(R"("type": "InAnimationPlay", "animator": "/A")",
          {{R"("PlayAnimation", "Open"; "PreSetObj", "B"; "PlayObjAnimation", "Open")", "A.Open B.Open"}});
    // With no animator set, each call fails in its own way. PreSetObj with an unknown name also
    // forgets the object chosen before, so the last error speaks of a missing object and not of
    // Bare.
    Check(R"("type": "InAnimationPlay")",
          {{R"("PlayAnimation", "Open"; "PreSetObj", "Bare"; "PlayObjAnimation", "Open";
               "PreSetObj", "X"; "PlayObjAnimation", "Open")",
            "",
            {"Animation component is not assigned.", "Animation component is not found on the specified SceneObject.",
             "SceneObject is not assigned."}}});
    Check(R"("type": "InAnimationSet", "animator": "/B")", {{R"("SetTrigger", "T")", "B.T=1"}});
    Check(R"("type": "InAnimationSet")", {{R"("SetTrigger", "T")", "", {"Animator component is not assigned."}}});
    Check(R"("type": "ShakeBellAni", "bellAnimator": "/A")", {{R"("BellShake")", "A.BellShake"}});
}

} // namespace
