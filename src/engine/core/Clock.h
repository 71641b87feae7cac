#pragma once

namespace engine {

/// Every clock of the engine, in seconds. They move only in Advance, so a run is a function of the steps it is fed.
class Clock {
public:
    static constexpr double kFixedStep = 0.02;
    /// A longer frame counts as this long in game time, so that a stall does not turn into a burst of fixed steps.
    static constexpr double kLongestFrame = 1.0 / 3;

    /// Starts a frame. While paused only real time and the frame count move.
    void Advance(double realSeconds, bool paused);

    /// Enters the next fixed step if one is due; otherwise leaves the fixed steps and returns false.
    bool NextFixedStep();

    /// Inside a fixed step, that step's time and length.
    double GetTime() const { return m_InFixedStep ? GetFixedTime() : m_Time; }
    double GetDelta() const { return m_InFixedStep ? kFixedStep : m_Delta; }
    double GetFixedTime() const { return static_cast<double>(m_FixedSteps) * kFixedStep; }
    double GetUnscaledTime() const { return m_UnscaledTime; }
    double GetUnscaledDelta() const { return m_UnscaledDelta; }
    double GetRealTime() const { return m_RealTime; }
    /// 1 in the first frame.
    int GetFrameCount() const { return m_FrameCount; }

    double GetTimeScale() const { return m_TimeScale; }
    /// Raises outside 0 to 100.
    void SetTimeScale(double scale);

    /// Whether `now` has reached `due`, forgiving the rounding that a sum of frame times collects.
    static bool HasReached(double now, double due) { return now >= due - 1e-6; }

private:
    double m_Time = 0;
    double m_Delta = 0;
    double m_UnscaledTime = 0;
    double m_UnscaledDelta = 0;
    double m_RealTime = 0;
    double m_TimeScale = 1;
    long m_FixedSteps = 0;
    int m_FrameCount = 0;
    bool m_InFixedStep = false;
};

} // namespace engine
