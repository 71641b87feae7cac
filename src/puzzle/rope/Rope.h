#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/LineRenderer.h"
#include "puzzle/rope/RopeChain.h"
#include "support/Host.h"

namespace host {

/// Only BasedPointLineRender has a kind of rope.
enum class LineDrawType { BasedHingeJointLineRender, BasedPointLineRender, Template };

class RopeConfig final : public Asset {
public:
    LineDrawType drawType = LineDrawType::BasedPointLineRender;

    Ref<Material> lineMat;
    std::string sortingLayerName = "GameStageWindow";
    int sortingOrder = 3;
    std::string layer = "GameStageWindow";
    LineTextureMode lineTextureMode = LineTextureMode::Tile;
    float lineWidth = 0.25f;

    bool isFixedL = true;
    bool isFixedR = true;
    /// Points are taken away when the ends come closer.
    bool shouldDecrease = true;
    bool shouldCheckError = false;
    // These two are only kept for scripts.
    float errorMax = 0.5f;
    float segmentSize = 0.5f;

    float buoyancy = 8;
    float gravity = 9.8f;
    /// The fraction of its last move that a point loses in each step.
    float dampingFactor = 0.00005f;
    /// The rope has one point for each such distance between its ends.
    float pointGap = 1;
    /// Spacing passes in each step.
    int updateCnt = 10;
    /// The distance that neighbouring points settle at.
    float baseLen = 1;

private:
    friend void Describe(Type<RopeConfig>&);
};

/// The base of the kinds of rope between two transforms. While it lacks `config`, `st` or `ed` it stands still, after
/// one error.
class Rope : public Component {
public:
    void Init(const Ref<RopeConfig>& newConfig) { config = newConfig; }
    /// What it does in every frame.
    void UpdateGen();

    virtual void GenerateRopeRoot() {}
    virtual void ProcessLineRender() {}
    virtual void ProcessDrawDynamicLine() {}
    virtual void ProcessFixedUpdate(float /*fixedDeltaTime*/) {}
    virtual void CheckError() {}

    void OnStart() override { GenerateRopeRoot(); }
    void OnFixedStep() override;
    void OnFrame() override;

    /// The next rebuild works from the left end, and clears this.
    bool isChangeL = false;
    Ref<RopeConfig> config;
    // The left end and the right.
    Ref<Transform> st;
    Ref<Transform> ed;
    /// The object that carries the line.
    Ref<SceneObject> ropeRoot;
    // Where the ends were at the last rebuild.
    Vector2 leftP;
    Vector2 rightP;
    // These two are only kept for scripts.
    float speed = 0;
    bool couldCreateNew = true;

private:
    friend void Describe(Type<Rope>&);

    bool CheckComplete();

    bool m_WasComplete = true;
};

/// A rope that is a chain of points, drawn as one line at z = 0. The number of points follows the distance between the
/// ends. Where that gives no usable number, it is its two end points only, after one error.
class RopeBasePoint final : public Rope {
public:
    using RopePoint = rope::Point;

    /// Takes up the line's settings again, and has the next frame lay every point anew.
    void RebuildBtn();
    /// 0 for a rope without points.
    int GetClosePoint(Vector2 pos) const { return rope::FindNearest(pointList.Items(), pos); }

    void InitLineRenderer();
    /// Adds and removes points, if an end has moved.
    void DrawDynamicLineByPointBasedPhy();
    void ProcessPhyPointsUpdate(float deltaTime);
    void VerletIntegrationUpdate(float deltaTime);
    void HookeLawUpdate(float deltaTime);

    void GenerateRopeRoot() override;
    void ProcessLineRender() override;
    void ProcessDrawDynamicLine() override { DrawDynamicLineByPointBasedPhy(); }
    void ProcessFixedUpdate(float fixedDeltaTime) override { ProcessPhyPointsUpdate(fixedDeltaTime); }

    void OnDestroy() override;
    void OnDrawGizmos() override;

    /// What its object is put under when it starts. Without one it makes its own.
    Ref<SceneObject> root;
    // These two are only kept for scripts.
    float baseLenL = 0;
    float baseLenR = 0;
    List<RopePoint> pointList;
    Ref<LineRenderer> lineRenderer;

private:
    friend void Describe(Type<RopeBasePoint>&);

    rope::Pins GetPins() const { return {config->isFixedL, config->isFixedR}; }
    void FollowCourse(const rope::Course& course);
    void KeepEndsOnly();

    bool m_HasEndsOnly = false;
};

class RopeMgr final : public Object {
public:
    static RopeMgr& Instance();

    /// On a new object, and still without its ends. Empty, after an error, for a draw type that has no kind of rope.
    Ref<Rope> CreatRope(RopeConfig& config);
    /// Only forgets it.
    void RemoveRope(const Ref<Rope>& rope) { ropeList.Remove(rope); }

    List<Ref<Rope>> ropeList;

private:
    friend void Describe(Type<RopeMgr>&);
};

} // namespace host
