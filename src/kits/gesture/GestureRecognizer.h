#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Event.h"

namespace engine {

struct Hand;

/// EndPending is for a gesture that waits to see whether a longer one follows, which none here needs to.
enum class GestureState { Possible = 1, Began = 2, Executing = 4, Ended = 8, EndPending = 16, Failed = 32 };

/// Watches the whole screen for one kind of gesture, once it has been added to Gestures.
///
/// A gesture that takes time reports Began, then Executing in each frame in which it changes, then Ended, or Failed
/// when the system takes the touch away. Touches that never become the gesture report nothing. Positions are screen
/// points; thresholds are in inches of screen.
class GestureRecognizer : public Object {
public:
    GestureState GetState() const { return m_State; }
    /// The middle of the fingers.
    Vector2 GetFocus() const { return m_Focus; }
    Vector2 GetStartFocus() const { return m_StartFocus; }
    /// The movement that this Executing report brings; zero in every other report.
    Vector2 GetDelta() const { return m_Delta; }
    /// The movement since the fingers landed.
    Vector2 GetOffset() const { return m_Offset; }

    /// A listener may remove any recognizer, this one too.
    Event<Ref<GestureRecognizer>> stateChanged;
    /// With fewer or more fingers than these the gesture does not start, or ends.
    int minTouches = 1;
    int maxTouches = 1;

protected:
    static float ToPixels(float inches);

    bool HasBegun() const { return m_State == GestureState::Began || m_State == GestureState::Executing; }
    float GetSecondsDown() const;
    bool HasMovedOver(float inches) const { return glm::length(m_Offset) > ToPixels(inches); }
    bool HasUnreportedMovement() const { return m_Offset != m_ReportedOffset; }

    void StartTracking(Vector2 focus);
    /// Does nothing once tracking has stopped, which any listener can bring about.
    void Report(GestureState state);
    /// Ends the gesture in that state if it has begun, and waits for new fingers.
    void StopTracking(GestureState state = GestureState::Ended);

private:
    friend class Gestures;
    friend void Describe(Type<GestureRecognizer>&);

    /// In each frame from the landing of the fingers to their leaving, both included.
    virtual void Track(const Hand& hand) = 0;
    /// In a frame in which no finger is down.
    virtual void Idle() {}

    void Process(const Hand& hand);
    void Reset();

    GestureState m_State = GestureState::Possible;
    bool m_Tracking = false;
    double m_StartTime = 0;
    Vector2 m_Focus;
    Vector2 m_StartFocus;
    Vector2 m_Delta;
    Vector2 m_Offset;
    Vector2 m_ReportedOffset;
};

/// Reports Ended and nothing else. A touch that has become a long press is no tap.
class TapGestureRecognizer final : public GestureRecognizer {
public:
    float maxDuration = 0.5f;
    float tolerance = 0.2f;

private:
    friend void Describe(Type<TapGestureRecognizer>&);

    void Track(const Hand& hand) override;
};

/// Begins when the fingers have rested long enough; after that they may move freely.
class LongPressGestureRecognizer final : public GestureRecognizer {
public:
    float minDuration = 0.6f;
    float tolerance = 0.2f;

private:
    friend void Describe(Type<LongPressGestureRecognizer>&);

    void Track(const Hand& hand) override;
};

class PanGestureRecognizer final : public GestureRecognizer {
public:
    float threshold = 0.2f;

private:
    friend void Describe(Type<PanGestureRecognizer>&);

    void Track(const Hand& hand) override;
};

/// A pinch. A turn of the mouse wheel is a whole pinch round the pointer.
class ScaleGestureRecognizer final : public GestureRecognizer {
public:
    ScaleGestureRecognizer() { minTouches = maxTouches = 2; }

    /// The growth that this Executing report brings, to multiply a size by; 1 in every other report.
    float GetScaleFactor() const { return GetState() == GestureState::Executing ? m_Factor : 1; }
    /// The growth since the fingers landed.
    float GetTotalScale() const { return m_Total; }

    /// How much each finger must close in or draw away.
    float threshold = 0.05f;

private:
    friend void Describe(Type<ScaleGestureRecognizer>&);

    void Track(const Hand& hand) override;
    void Idle() override;
    void ReportGrowth();

    float m_Total = 1;
    float m_Reported = 1;
    float m_Factor = 1;
};

} // namespace engine
