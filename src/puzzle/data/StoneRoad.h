#pragma once

#include "support/Host.h"

namespace host {
class SpriteButton;
}

// The graph that the scripts of the stone-road game walk.
namespace host::StoneRoad {

struct BasePoint : Component {
    virtual List<Ref<BasePoint>> GetConnectedPoints() const { return connected; }

    void OnDrawGizmos() override;

    List<Ref<BasePoint>> connected;

    friend void Describe(Type<BasePoint>&);
};

struct Point final : BasePoint {
    friend void Describe(Type<Point>&);
};

struct SwitchPoint final : BasePoint {
    List<Ref<BasePoint>> GetConnectedPoints() const override { return isHorizontal ? horizontal : vertical; }

    Ref<SpriteButton> spriteButton;
    Ref<Transform> rotatedTransform;
    bool isHorizontal = true;
    List<Ref<BasePoint>> horizontal;
    List<Ref<BasePoint>> vertical;

    friend void Describe(Type<SwitchPoint>&);
};

class GraphDataContainer final : public Component {
public:
    /// Collects the two fathers' children, on top of what is listed already, and finds each switch's parts.
    void InitData();

    Ref<SceneObject> switchPointsFather;
    Ref<SceneObject> pointsFather;
    Ref<BasePoint> startPoint;
    Ref<BasePoint> endPoint;

private:
    friend void Describe(Type<GraphDataContainer>&);

    List<Ref<Point>> points;
    List<Ref<SwitchPoint>> switchPoints;
};

} // namespace host::StoneRoad
