/*
 * Describes the components of the lighting, shooting and runner games to the reflection layer, and
 * forwards collisions for one of them. Each Describe function names its base and then ties a
 * string to each member, so scripts and the editor reach the data by that string. Apart from
 * RevivePlane, the components only hold values and act on nothing themselves.
 */
#include "puzzle/data/ActionData.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "engine/sound/AudioClip.h"

namespace host {

// Runs when the engine reports the start of a collision, and passes on the other object, not the
// collision itself, so listeners get no contact details.
void RevivePlane::OnCollisionEnter2D(const Collision2D& collision)
{
    ColliderEnter.Invoke(collision.GetOtherObject());
}

void Describe(Type<ClickNodeState>& type)
{
    type.Summary("Whether a node of the click-node game is lit, and whether it should be.");
    type.Base<Component>();
    type.Field("InitState", &ClickNodeState::InitState).Header("----按钮状态----").Tooltip("初始是否点亮");
    // Kept out of the editor, unlike the initial and target states, but still a described field.
    // Nothing here copies InitState into it.
    type.Field("CurrentState", &ClickNodeState::CurrentState).HideInEditor();
    type.Field("TargetState", &ClickNodeState::TargetState).Tooltip("是否期望点亮");
}

// The strings match the member names exactly; a renamed member needs its old string kept if
// scripts still use it.
void Describe(Type<GunEditor>& type)
{
    type.Summary("When and how a gun of the shooting game fires.");
    type.Base<Component>();
    type.Field("StartDelay", &GunEditor::StartDelay);
    type.Field("SecondDelay", &GunEditor::SecondDelay);
    type.Field("BulletCnt", &GunEditor::BulletCnt);
    type.Field("Speed", &GunEditor::Speed);
    type.Field("Accelerate", &GunEditor::Accelerate);
    type.Field("LiveTime", &GunEditor::LiveTime);
    type.Field("Grouped", &GunEditor::Grouped);
    type.Field("GroupBulletCnt", &GunEditor::GroupBulletCnt);
    type.Field("BulletInterval", &GunEditor::BulletInterval);
    type.Field("GroupInterval", &GunEditor::GroupInterval);
}

void Describe(Type<RevivePlane>& type)
{
    type.Summary("Raises an event with what runs into its object.");
    type.Base<Component>();
    // The event is exposed as a field, so listeners attach to it by name and the component needs
    // no knowledge of them.
    type.Field("ColliderEnter", &RevivePlane::ColliderEnter);
}

void Describe(Type<ShootTargetComp>& type)
{
    type.Summary("A target of the shooting game: when it shows, and its rings.");
    type.Base<Component>();
    // A Header opens a titled group in the editor: this one, for the target itself, covers its
    // delay before showing and the time it takes to move to its goal. The next one opens the ring
    // settings.
    type.Field("delayShowTime", &ShootTargetComp::delayShowTime).Header("射击对象设置").Tooltip("出现延时");
    type.Field("moveDuration", &ShootTargetComp::moveDuration).Tooltip("移动到目标点耗时");
    type.Field("ringOriRadius", &ShootTargetComp::ringOriRadius).Header("射击环设置").Tooltip("收缩速度");
    type.Field("innerRadius", &ShootTargetComp::innerRadius);
    type.Field("outerRadius", &ShootTargetComp::outerRadius);
    type.Field("contractionSpeed", &ShootTargetComp::contractionSpeed);
    type.Field("circleDelayShowTime", &ShootTargetComp::circleDelayShowTime);
}

// Track is a plain integer and is not checked against a number of tracks.
void Describe(Type<BlockConfig>& type)
{
    type.Summary("When and how fast an obstacle of the runner game comes, and on which track.");
    type.Base<Component>();
    type.Field("StTime", &BlockConfig::StTime);
    type.Field("Track", &BlockConfig::Track);
    type.Field("VerticalSpeed", &BlockConfig::VerticalSpeed);
    type.Field("VerticalAcceleration", &BlockConfig::VerticalAcceleration);
}

void Describe(Type<DecorateConfig>& type)
{
    type.Summary("How often and how fast the runner game's decorations come, and on which track.");
    type.Base<Component>();
    type.Field("MinInterval", &DecorateConfig::MinInterval);
    type.Field("MaxInterval", &DecorateConfig::MaxInterval);
    type.Field("Track", &DecorateConfig::Track);
    type.Field("VerticalSpeed", &DecorateConfig::VerticalSpeed);
}

void Describe(Type<HitAudio>& type)
{
    type.Summary("The sound of a hit.");
    type.Base<Component>();
    type.Field("audio", &HitAudio::audio);
}

// The three values are only carried; the time at which a speed-up applies is decided by whoever
// reads them.
void Describe(Type<LevelConfig>& type)
{
    type.Summary("When the runner game speeds up, and by how much.");
    type.Base<Component>();
    type.Field("StTime", &LevelConfig::StTime);
    type.Field("SpeedFactor", &LevelConfig::SpeedFactor);
    type.Field("SpeedupTime", &LevelConfig::SpeedupTime);
}

void Describe(Type<LevelEnd>& type)
{
    type.Summary("When a level of the runner game ends.");
    type.Base<Component>();
    type.Field("EndTime", &LevelEnd::EndTime);
    type.Field("TotTime", &LevelEnd::TotTime);
}

void Describe(Type<LevelSave>& type)
{
    type.Summary("A save point of the runner game, by its time.");
    type.Base<Component>();
    type.Field("StTime", &LevelSave::StTime);
}

// Registers both colours so that they can be set from data, although no code here reads them.
void Describe(Type<test>& type)
{
    type.Summary("Two colours, with no behaviour.");
    type.Base<Component>();
    type.Field("color1", &test::color1);
    type.Field("color2", &test::color2);
}

} // namespace host
