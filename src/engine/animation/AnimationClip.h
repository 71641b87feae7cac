#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/Asset.h"
#include "engine/reflect/Value.h"

namespace engine {

class Sprite;

/// A number, a vector or a colour is a point on a curve, as a CurveKey is. Any other value, and a sprite, holds until
/// the next key.
struct ClipKey {
    float time = 0;
    Value value = {};
    Ref<Sprite> sprite = {};
    std::optional<float> inTangent = {};
    std::optional<float> outTangent = {};
    bool hold = false;
};

struct ClipTrack {
    /// From the animated object down; empty for itself.
    std::string path;
    /// Empty for a property of the object.
    std::string component;
    /// "color", or for one channel "color.a".
    std::string property;
    std::vector<ClipKey> keys;
    /// One for each number of a key, made by the clip. None when the keys are not numbers.
    std::vector<Ref<AnimationCurve>> curves = {};
};

/// Calls the method on every component of the animated object that has it, with the argument if it takes one.
struct ClipEvent {
    float time = 0;
    std::string method;
    Value argument = "";
};

/// Properties over time, and events along the way. Tracks and events must not change once it is playing.
class AnimationClip final : public Asset {
public:
    const std::vector<ClipTrack>& GetTracks() const { return m_Tracks; }
    /// Raises for a track without keys, or with keys of different kinds.
    void SetTracks(std::vector<ClipTrack> tracks);
    /// In order of time.
    const std::vector<ClipEvent>& GetEvents() const { return m_Events; }
    void SetEvents(std::vector<ClipEvent> events);

    /// Up to its last key or event, unless it was set to more.
    float GetLength() const;
    void SetLength(float seconds);

    bool loop = false;

private:
    friend void Describe(Type<AnimationClip>&);

    std::vector<ClipTrack> m_Tracks;
    std::vector<ClipEvent> m_Events;
    float m_LeastLength = 0;
};

} // namespace engine
