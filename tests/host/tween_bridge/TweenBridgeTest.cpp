#include "host/TweenBridge.h"

#include "engine/animation/Types.h"
#include "engine/assets/Types.h"
#include "engine/reflect/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Types.h"
#include "engine/script/ScriptTest.h"
#include "engine/sound/Types.h"
#include "engine/ui/Types.h"
#include "kits/tween/Types.h"

namespace {

using namespace engine;

class TweenBridgeTest : public test::ScriptTest {
protected:
    TweenBridgeTest()
    {
        for (const auto add : {RegisterAssetsTypes, RegisterRenderTypes, RegisterUITypes, RegisterAnimationTypes,
                               RegisterSoundTypes, RegisterTweenTypes})
            add(registry);
        registry.Add<host::TweenBridge>("Host.TweenBridge");
        Open();
        Run(R"(B, V2, V3, Color = Host.TweenBridge, Engine.Vector2, Engine.Vector3, Engine.Color
               function fresh()
                   local object = Engine.SceneObject("Object")
                   t, material = object.transform, Engine.Material(Engine.Shader.Find("Sprite"))
                   rect, image = object:AddComponent(Engine.UIRect), object:AddComponent(Engine.Image)
                   group = object:AddComponent(Engine.CanvasGroup)
                   sprite, source = object:AddComponent(Engine.SpriteRenderer), object:AddComponent(Engine.AudioSource)
                   line = Engine.SceneObject("Line"):AddComponent(Engine.LineRenderer)
                   t:SetParent(Engine.SceneObject("Parent").transform)
                   t.parent.position = V3(10, 10, 0)
                   t.eulerAngles = V3(10, 20, 30)
               end)");
    }
};

TEST_F(TweenBridgeTest, EachStarterChangesItsOwnPropertyAndNoMore)
{
    const std::pair<const char*, const char*> cases[] = {
        {"TweenMove(t, V3(1, 2, 3), 1)", "t.position == V3(1, 2, 3)"},
        {"TweenMoveY(t, 2.4, 1, true)", "t.position == V3(10, 2, 0)"},
        {"TweenLocalMoveX(t, 2, 1)", "t.position == V3(12, 10, 0)"},
        {"TweenLocalRotateMove(t, V3(1, 2, 3), 1)", "t.localPosition == V3(1, 2, 3) and t.eulerAngles.z == 30"},
        {"TweenScaleY(t, 2, 1)", "t.localScale == V3(1, 2, 1)"},
        {"TweenRotate(t, V2(0, 90), 1)", "t.eulerAngles == V3(0, 90, 0)"},
        {"TweenRotateQuaternion(t, t.parent.rotation, 1)", "t.eulerAngles.magnitude < 0.01"},
        {"TweenLocalJump(t, V3(1, 0, 0), 2, 3, 1):AppendInterval(1)", "t.localPosition == V3(1, 0, 0)"},
        {"TweenPath(t, {V3(1, 1, 0), V3(2, 0, 0)}, 1, Engine.PathType.Smooth)", "t.position == V3(2, 0, 0)"},
        {"TweenLocalPath(t, Engine.Waypoints({V3(2, 0, 0)}), 1)", "t.localPosition == V3(2, 0, 0)"},
        {"TweenShakePosition(t, 1, V3(1, 1, 1))", "t.localPosition == V3(0, 0, 0)"},
        {"TweenAnchorPosX(t, 5, 1)", "rect.anchoredPosition == V2(5, 0)"},
        {"TweenAnchorPos3D(rect, V3(1, 2, 3), 1)", "rect.anchoredPosition3D == V3(1, 2, 3)"},
        {"TweenSizeDelta(t, V2(5, 6), 1)", "rect.sizeDelta == V2(5, 6)"},
        {"TweenFillAmount(t, 0.5, 1)", "image.fillAmount == 0.5"},
        {"TweenFade(image, 0.5, 1)", "image.color == Color(1, 1, 1, 0.5)"},
        {"TweenFade(group, 0.5, 1)", "group.alpha == 0.5"},
        {"TweenFade(sprite, 0.5, 1)", "sprite.color == Color(1, 1, 1, 0.5)"},
        {"TweenFade(source, 0.5, 1)", "source.volume == 0.5"},
        {"TweenColor(material, 0.5, 1)", "material.color == Color(1, 1, 1, 0.5)"},
        {"TweenColor(material, Color(1, 0, 0, 1), '_Rim', 1)",
         "material:GetColor('_Rim').r == 1 and material.color.g == 1"},
        {"TweenColor(line, Color(1, 0, 0, 1), Color(0, 1, 0, 1), 1)",
         "line.startColor.r == 0 and line.endColor.r == 0"},
        {"TweenFloat(material, 3, Engine.Shader.PropertyToID('_Glow'), 1)", "material:GetFloat('_Glow') == 3"},
        {"TweenOffset(material, V2(1, 2), 1)", "material:GetTextureOffset('_MainTex') == V2(1, 2)"},
    };
    for (const auto& [start, check] : cases)
        EXPECT_TRUE(Run(fmt::format("fresh() B.{}:Complete() return {}", start, check)).AsBool()) << start;
    Run("raises('UIRect', B.TweenAnchorPos, t.parent, V2(1, 1), 1)");
}

TEST_F(TweenBridgeTest, OnlyAFadeOutReachesTheParticlesInFlight)
{
    auto& system = Spawn<ParticleSystem>("Sparks");
    system.Stop();
    system.startColor.a = 0.8f;
    system.Emit(3);
    Run("sparks = Engine.SceneObject.Find('Sparks'):GetComponent(Engine.ParticleSystem) B.ParticleSystemFade(sparks, "
        "true, 0.1)");
    EXPECT_EQ(system.startColor.a, 0);
    Step(3);
    EXPECT_EQ(system.GetParticles()[0].startColor.a, 204);
    Step(3);
    EXPECT_EQ(system.startColor.a, 0.8f);

    Run("B.ParticleSystemFade(sparks, false, 0.1)");
    Step(3);
    system.Emit(1);
    Step(3);
    EXPECT_EQ(system.startColor.a, 0);
    EXPECT_EQ(system.GetParticles()[2].startColor.a, 0);
    EXPECT_EQ(system.GetParticles()[3].startColor.a, 51);
}

TEST_F(TweenBridgeTest, ScriptsChainSettingsAndTweenTheirOwnValues)
{
    Run(R"(fresh()
           value, done = 0, false
           local curve = Engine.AnimationCurve({Engine.CurveKey(0, 0), Engine.CurveKey(2, 1)})
           Engine.Tweens.NewSequence()
               :Append(B.TweenScaleX(t, 3, 0.2):SetEase(Engine.Ease.Linear):SetLoops(2, Engine.LoopType.Yoyo))
               :Join(Engine.Tweens.To(function() return value end, function(v) value = v end, 8, 0.4):SetEase(curve))
               :Join(B.TweenFade(group, 0, 0.4):SetEase(Engine.Eases.Stepped(2)))
               :Append(Engine.CallbackStep(function() done = true end)))");
    Step(18);
    Run("assert(math.abs(t.localScale.x - 2) < 1e-4 and math.abs(value - 6) < 1e-4 and group.alpha == 0.5 and not "
        "done)");
    Step(6);
    Run("assert(done and t.localScale.x == 1 and value == 8)");
}

} // namespace
