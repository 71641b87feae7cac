#pragma once

#include "support/Host.h"

// For laying out a gear-chain puzzle. A gear's radius is in hundredths of a world unit.

namespace host {

struct Gear final : Component {
    /// The radius of a circle that the teeth and the gaps between them just fill.
    float GetStarndardRad() const;

    float RotateSpeed = 0;
    float ToothHeight = 10;
    int ToothCount = 10;
    float ToothSpaceFactor = 2.5f;
    float ToothThicknessFactor = 0.5f;
    float scaleFactor = 1;
    Ref<Transform> answerBase;

    friend void Describe(Type<Gear>&);
};

/// A socket that a gear can sit on.
struct GearBase final : Component {
    /// Keeps that very list.
    void UpdateGearData(const List<float>& gearRads);

    /// An empty socket also sorts `lstGearRads` here.
    void OnDrawGizmos() override;

    List<float> lstGearRads;
    bool ShowCircle = true;
    bool ShowNets = false;
    List<bool> LstShowCircle;
    List<Ref<Transform>> LstLinkedBases;
    float GearRad = 0;

    friend void Describe(Type<GearBase>&);
};

/// Works on the active gears and sockets on its object and below.
struct GearManager final : Component {
    /// Gives all the sockets one list of the distinct radii.
    void UpdateGearData();
    /// Links each socket to those where two of the largest gear would mesh.
    void UpdateGearNets();
    void SetAllBaseCircleVisible(bool visible);
    void SetAllBaseNetsVisible(bool visible);

    bool ShowAllCircle = true;
    bool ShowAllNets = true;

    friend void Describe(Type<GearManager>&);
};

struct GearTeeth final : Component {
    /// Replaces the children with teeth, clockwise from the top.
    void OnValidate() override;

    int teethCnt = 3;
    float rad = 1;
    float teethScale = 1;
    Ref<SceneObject> toothTemplate;

    friend void Describe(Type<GearTeeth>&);
};

} // namespace host
