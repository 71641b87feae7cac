#pragma once

#include "support/Host.h"

namespace engine {
class PointLight2D;
}

namespace host {

/// An enemy's cone of sight. The setters also shape the light at "enemy_ctr/light", if there is one.
class InfiltrateSchoolEnemyData final : public Component {
public:
    void SetSightFieldAngle(float degrees);
    void SetSightDistance(float distance);
    void SetStartAngle(float degrees);

    void OnDrawGizmos() override;

    float sightFieldAngle = 30;
    /// How much narrower the fully lit part is.
    float angleDiff = 20;
    float sightDistance = 5;
    /// How much shorter the fully lit part is.
    float radiusDiff = 10;
    float startAngle = 0;
    float sightRotateSpeed = 10;

private:
    friend void Describe(Type<InfiltrateSchoolEnemyData>&);

    void SetAngleDiff(float degrees);
    void SetRadiusDiff(float distance);
    Ref<PointLight2D> FindLight() const;
};

struct InfiltrateSchoolPersonData final : Component {
    float move_speed = 0;

    friend void Describe(Type<InfiltrateSchoolPersonData>&);
};

} // namespace host
