#pragma once

#include "engine/render/Sprite.h"
#include "support/Host.h"

// Components that adapt a scene to the screen. All but WidthDrivenScaler do so once, and do not follow a resize.

namespace engine {
class SpriteRenderer;
class UIRect;
} // namespace engine

namespace host {

/// Pins a point of its sprite at a distance from a point of the screen, when it is enabled.
class SpriteLayout : public Component {
public:
    /// Measures the sprite, at scale 1. Raises without one.
    void InitSpriteLayoutComp();
    void ApplyLayout();

    void OnEnable() override;

    /// In fractions of the sprite, whose own pivot is taken to be its centre.
    Vector2 pivot{0.5f, 0.5f};
    SpriteAlignment alignmentToScreen = SpriteAlignment::Center;
    Vector2 distanceToScreenAnchor;
    /// The distance is in screen pixels, not in world units.
    bool editByPixel = false;

private:
    friend void Describe(Type<SpriteLayout>&);

    Ref<Sprite> sprite;
    float spriteWidth = 0;
    float spriteHeight = 0;
    float spritePixelWidth = 0;
    float spritePixelHeight = 0;
};

/// With `autoCalc`, puts its object `offset` UI units inside an edge of the screen when it is created. The units are
/// those of the object named "Canvas", without which nothing moves.
class EdgeUI : public Component {
public:
    void OnCreate() override;

    int offset = 0;
    bool autoCalc = false;

protected:
    enum class Edge { Bottom = -1, Top = 1 };

    explicit EdgeUI(Edge edge) : m_Edge(edge) {}

private:
    friend void Describe(Type<EdgeUI>&);

    Edge m_Edge;
};

class TopUI : public EdgeUI {
public:
    TopUI() : EdgeUI(Edge::Top) {}

private:
    friend void Describe(Type<TopUI>&);
};

class BottomUI : public EdgeUI {
public:
    BottomUI() : EdgeUI(Edge::Bottom) {}

private:
    friend void Describe(Type<BottomUI>&);
};

/// Scales its object so that the design fits inside the screen's pixels, at its start and only if there is an object
/// named "Canvas".
class UIRecovery : public Component {
public:
    void OnStart() override;

    float designWidth = 2400;
    float designHeight = 1080;
    Event<> fitFinish;

private:
    friend void Describe(Type<UIRecovery>&);
};

/// Scales its object so that the safe area fits a screen that is as high as the design.
class ComicResolution : public Component {
public:
    void OnCreate() override;

    float designWidth = 2400;
    float designHeight = 1080;
    float safeWidth = 1920;
    float safeHeight = 1080;
    float spritePerScreenPixel = 1;

private:
    friend void Describe(Type<ComicResolution>&);
};

/// Covers what a design as wide as the screen leaves free with the sliced sprites of its children "Top" and "Bottom".
class CGBlackEdge : public Component {
public:
    void OnCreate() override;

    int DesignWidth = 1920;
    int DesignHeight = 1080;

private:
    friend void Describe(Type<CGBlackEdge>&);

    Ref<SpriteRenderer> FindBar(std::string_view name) const;

    Ref<SpriteRenderer> top;
    Ref<SpriteRenderer> bottom;
};

/// Widens the field of view of its object's camera on an upright screen that is narrower than 720 by 1280.
class CameraAdjust : public Component {
public:
    void OnStart() override;

private:
    friend void Describe(Type<CameraAdjust>&);
};

/// Keeps the target's scale at the width of the source divided by `referenceWidth`.
class WidthDrivenScaler : public Component {
public:
    /// An empty source or target becomes the object's own.
    void Reset();

    void OnCreate() override { Reset(); }
    void OnFrame() override;

    Ref<UIRect> sourceRect;
    Ref<Transform> target;
    float referenceWidth = 2120;
    /// Without it the two multipliers apply.
    bool uniformScale = true;
    float xMultiplier = 1;
    float yMultiplier = 1;
    bool useClamp = false;
    float minScale = 0.1f;
    float maxScale = 3;

private:
    friend void Describe(Type<WidthDrivenScaler>&);
};

} // namespace host
