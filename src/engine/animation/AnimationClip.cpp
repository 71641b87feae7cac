/*
 * Stores an animation clip's tracks and events in a form ready for playing. SetTracks sorts each
 * track's keys by time and splits their values into one curve for each number, and SetEvents sorts
 * the events. GetLength depends on that order, since it takes the last entry of each list as the
 * latest. Sample hands the clip to a ClipPlayback to pose an object at one time.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/ClipPlayback.h"
#include "engine/animation/SortByTime.h"
#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// A plain number gives one entry and a record one for each stored field, so a record of x, y and z
// gives three. Any other kind gives none, and its track ends up without curves.
std::vector<float> GetNumbers(const Value& value)
{
    if (value.IsNumber())
        return {FromValue<float>(value)};
    std::vector<float> numbers;
    if (value.GetKind() == Value::Kind::Record) {
        value.GetInstanceType()->ForEachStored(
            [&](const Property& field) { numbers.push_back(FromValue<float>(field.Get(value.GetInstance()))); });
    }
    return numbers;
}

std::vector<Ref<AnimationCurve>> MakeCurves(const ClipTrack& track)
{
    // The first key sets the number of channels, so the track must have a key.
    std::vector<std::vector<CurveKey>> channels(GetNumbers(track.keys.front().value).size());
    for (const ClipKey& key : track.keys) {
        const std::vector<float> numbers = GetNumbers(key.value);
        // Only the count is compared, so records of different types with equally many fields pass.
        if (numbers.size() != channels.size())
            throw Fault("the keys of \"{}\" are not all of one kind", track.property);
        for (std::size_t i = 0; i < numbers.size(); ++i)
            channels[i].push_back({key.time, numbers[i], key.inTangent, key.outTangent, key.hold});
    }
    std::vector<Ref<AnimationCurve>> curves;
    for (std::vector<CurveKey>& keys : channels)
        curves.push_back(New<AnimationCurve>(std::move(keys)));
    return curves;
}

} // namespace

void AnimationClip::SetTracks(std::vector<ClipTrack> tracks)
{
    for (ClipTrack& track : tracks) {
        if (track.keys.empty())
            throw Fault("the track of \"{}\" has no keys", track.property);
        // Must come before MakeCurves, which copies the keys in their present order.
        SortByTime(track.keys, &ClipKey::time);
        track.curves = MakeCurves(track);
    }
    // Assigned last, so a fault in any track leaves the clip's old tracks in place.
    m_Tracks = std::move(tracks);
}

void AnimationClip::SetEvents(std::vector<ClipEvent> events)
{
    SortByTime(events, &ClipEvent::time);
    m_Events = std::move(events);
}

float AnimationClip::GetLength() const
{
    // The set length is only a lower bound: with 1 set, a last event at 1.5 and a last key at 2,
    // the result is 2.
    float length = std::max(m_LeastLength, m_Events.empty() ? 0 : m_Events.back().time);
    for (const ClipTrack& track : m_Tracks)
        length = std::max(length, track.keys.back().time);
    return length;
}

void AnimationClip::SetLength(float seconds)
{
    // A NaN would slip past the comparison with zero alone, so finiteness is tested too.
    if (!std::isfinite(seconds) || seconds < 0)
        throw Fault("{} is no length", seconds);
    m_LeastLength = seconds;
}

void Describe(Type<AnimationClip>& type)
{
    type.Summary("Properties over time, and events along the way, that animators and clip players play.");
    auto key = type.Nested<ClipKey>("Key");
    key.Summary("One value of a track at one time: a point on a curve, or a value that holds until the next key.");
    key.Field("time", &ClipKey::time);
    key.Field("value", &ClipKey::value);
    key.Field("sprite", &ClipKey::sprite);
    key.Field("inTangent", &ClipKey::inTangent);
    key.Field("outTangent", &ClipKey::outTangent);
    key.Field("hold", &ClipKey::hold);

    auto track = type.Nested<ClipTrack>("Track");
    track.Summary("The keys of one property of one component, on the object at a path below the animated one.");
    track.Field("path", &ClipTrack::path);
    track.Field("component", &ClipTrack::component);
    track.Field("property", &ClipTrack::property);
    track.Field("keys", &ClipTrack::keys);

    auto event = type.Nested<ClipEvent>("Event");
    event.Summary("A method that a clip calls on the animated object at a time, with an optional argument.");
    event.Field("time", &ClipEvent::time);
    event.Field("method", &ClipEvent::method);
    event.Field("argument", &ClipEvent::argument);

    type.Base<Asset>();
    type.Field("loop", &AnimationClip::loop);
    type.Property("length", &AnimationClip::GetLength, &AnimationClip::SetLength).Stored().ReadOnly();
    // Reading and writing go through the accessors, so tracks set this way are sorted and get
    // their curves, which is why the curves are not described as a field.
    type.Property("tracks", &AnimationClip::GetTracks, &AnimationClip::SetTracks).Stored().Private();
    type.Property("events", &AnimationClip::GetEvents, &AnimationClip::SetEvents).Stored().ReadOnly();
    // The playback is made for this one pose and is not kept by the clip.
    type.Method("Sample", [](AnimationClip& clip, SceneObject& object, float time) {
        New<ClipPlayback>(clip, object, time)->Pose();
    });
}

} // namespace engine
