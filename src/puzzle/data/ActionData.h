/*
 * Holds the settings of the lighting, shooting and runner games as plain components with public
 * members. The initial values apply until data or a script sets others, and no member checks its
 * range. RevivePlane alone has behaviour, an event raised on collision.
 */
#pragma once

#include "engine/physics/ContactHandlers.h"
#include "support/Host.h"

// What the scripts read of the lighting, shooting and runner games.

namespace engine {
// The name is enough for the Ref member below; the source file includes the full type.
class AudioClip;
}

namespace host {

// The members are public, so the friend line gives Describe no extra access to them; it serves as
// its declaration, here and in the other structs.
struct ClickNodeState final : Component {
    bool InitState = false;
    bool CurrentState = false;
    bool TargetState = false;

    friend void Describe(Type<ClickNodeState>&);
};

struct GunEditor final : Component {
    float StartDelay = 0;
    float SecondDelay = 0;
    int BulletCnt = 0;
    Vector2 Speed;
    Vector2 Accelerate;
    float LiveTime = 5;
    bool Grouped = false;
    int GroupBulletCnt = 1;
    float BulletInterval = 0.5f;
    float GroupInterval = 1;

    friend void Describe(Type<GunEditor>&);
};

// ContactHandler2D supplies the collision callback that this type overrides.
struct RevivePlane final : Component, ContactHandler2D {
    void OnCollisionEnter2D(const Collision2D& collision) override;

    /// With the other object.
    Event<Ref<SceneObject>> ColliderEnter;

    friend void Describe(Type<RevivePlane>&);
};

struct ShootTargetComp final : Component {
    float delayShowTime = 0;
    float moveDuration = 1;
    float ringOriRadius = 1;
    float innerRadius = 0.1f;
    float outerRadius = 0.2f;
    float contractionSpeed = 0.1f;
    float circleDelayShowTime = 0;

    friend void Describe(Type<ShootTargetComp>&);
};

struct BlockConfig final : Component {
    float StTime = 0;
    int Track = 1;
    float VerticalSpeed = 1;
    float VerticalAcceleration = 1;

    friend void Describe(Type<BlockConfig>&);
};

// The two intervals are independent values; nothing here puts them in order.
struct DecorateConfig final : Component {
    float MinInterval = 0;
    float MaxInterval = 1;
    int Track = 1;
    float VerticalSpeed = 1;

    friend void Describe(Type<DecorateConfig>&);
};

struct HitAudio final : Component {
    Ref<AudioClip> audio;

    friend void Describe(Type<HitAudio>&);
};

struct LevelConfig final : Component {
    float StTime = 0;
    float SpeedFactor = 0;
    float SpeedupTime = 0;

    friend void Describe(Type<LevelConfig>&);
};

struct LevelEnd final : Component {
    float EndTime = 0;
    float TotTime = 0;

    friend void Describe(Type<LevelEnd>&);
};

struct LevelSave final : Component {
    float StTime = 0;

    friend void Describe(Type<LevelSave>&);
};

struct test final : Component {
    Color color1 = Color::Clear();
    Color color2 = Color::Clear();

    friend void Describe(Type<test>&);
};

} // namespace host
