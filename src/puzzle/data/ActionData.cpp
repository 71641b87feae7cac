#include "puzzle/data/ActionData.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "engine/sound/AudioClip.h"

namespace host {

void RevivePlane::OnCollisionEnter2D(const Collision2D& collision)
{
    ColliderEnter.Invoke(collision.GetOtherObject());
}

void Describe(Type<ClickNodeState>& type)
{
    type.Base<Component>();
    type.Field("InitState", &ClickNodeState::InitState).Header("----按钮状态----").Tooltip("初始是否点亮");
    type.Field("CurrentState", &ClickNodeState::CurrentState).HideInEditor();
    type.Field("TargetState", &ClickNodeState::TargetState).Tooltip("是否期望点亮");
}

void Describe(Type<GunEditor>& type)
{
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
    type.Base<Component>();
    type.Field("ColliderEnter", &RevivePlane::ColliderEnter);
}

void Describe(Type<ShootTargetComp>& type)
{
    type.Base<Component>();
    type.Field("delayShowTime", &ShootTargetComp::delayShowTime).Header("射击对象设置").Tooltip("出现延时");
    type.Field("moveDuration", &ShootTargetComp::moveDuration).Tooltip("移动到目标点耗时");
    type.Field("ringOriRadius", &ShootTargetComp::ringOriRadius).Header("射击环设置").Tooltip("收缩速度");
    type.Field("innerRadius", &ShootTargetComp::innerRadius);
    type.Field("outerRadius", &ShootTargetComp::outerRadius);
    type.Field("contractionSpeed", &ShootTargetComp::contractionSpeed);
    type.Field("circleDelayShowTime", &ShootTargetComp::circleDelayShowTime);
}

void Describe(Type<BlockConfig>& type)
{
    type.Base<Component>();
    type.Field("StTime", &BlockConfig::StTime);
    type.Field("Track", &BlockConfig::Track);
    type.Field("VerticalSpeed", &BlockConfig::VerticalSpeed);
    type.Field("VerticalAcceleration", &BlockConfig::VerticalAcceleration);
}

void Describe(Type<DecorateConfig>& type)
{
    type.Base<Component>();
    type.Field("MinInterval", &DecorateConfig::MinInterval);
    type.Field("MaxInterval", &DecorateConfig::MaxInterval);
    type.Field("Track", &DecorateConfig::Track);
    type.Field("VerticalSpeed", &DecorateConfig::VerticalSpeed);
}

void Describe(Type<HitAudio>& type)
{
    type.Base<Component>();
    type.Field("audio", &HitAudio::audio);
}

void Describe(Type<LevelConfig>& type)
{
    type.Base<Component>();
    type.Field("StTime", &LevelConfig::StTime);
    type.Field("SpeedFactor", &LevelConfig::SpeedFactor);
    type.Field("SpeedupTime", &LevelConfig::SpeedupTime);
}

void Describe(Type<LevelEnd>& type)
{
    type.Base<Component>();
    type.Field("EndTime", &LevelEnd::EndTime);
    type.Field("TotTime", &LevelEnd::TotTime);
}

void Describe(Type<LevelSave>& type)
{
    type.Base<Component>();
    type.Field("StTime", &LevelSave::StTime);
}

void Describe(Type<test>& type)
{
    type.Base<Component>();
    type.Field("color1", &test::color1);
    type.Field("color2", &test::color2);
}

} // namespace host
