#pragma once

#include "engine/reflect/Object.h"

#include <vector>

namespace engine {

class AnimationClip;
class SceneObject;
struct ClipEvent;
struct ClipTrack;
struct Property;

/// The object at that path below `root`, or for no path the root itself.
Ref<SceneObject> FindAnimated(SceneObject& root, std::string_view path);

/// One run of a clip on an object and those below it. Without a clip it is an empty run of no length.
/// Whatever goes wrong in a track or an event is logged, and the rest plays on.
class ClipPlayback final : public Object {
public:
    /// The events before `time` are skipped.
    ClipPlayback(Ref<AnimationClip> clip, SceneObject& root, double time = 0);

    /// Poses, and then fires every event that was reached, even if one of them ends this run.
    void Advance(double seconds);
    /// Writes each track's value for the present time.
    void Pose();

    /// Seconds since the clip's start, counting on past its end.
    double GetTime() const { return m_Time; }
    double GetLength() const { return m_Length; }
    bool IsLooping() const { return m_Looping; }

private:
    struct Binding {
        Ref<Object> target;
        const Property* property = nullptr;
        /// The fields of the property's value that the track's curves drive; none when it drives the whole.
        std::vector<const Property*> channels;
        bool failed = false;
    };

    /// The very end of a loop still belongs to it.
    double GetLoop() const;
    void PoseTrack(const ClipTrack& track, Binding& binding, float time);
    Binding Bind(const ClipTrack& track) const;
    std::vector<const ClipEvent*> TakeDueEvents();
    void Fire(const ClipEvent& event) const;

    Ref<AnimationClip> m_Clip;
    std::string m_ClipName; // For messages, which may outlast the clip.
    Ref<SceneObject> m_Root;
    std::vector<Binding> m_Bindings; // One for each track.
    double m_Length = 0;
    double m_Time;
    double m_EventLoop = 0;
    std::size_t m_NextEvent = 0;
    bool m_Looping = false;
};

} // namespace engine
