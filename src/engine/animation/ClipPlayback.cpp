/*
 * Plays one clip on one object and what lies below it. Advance moves the time, collects the events
 * that came due, poses the object and then fires those events, so that the methods called find the
 * new pose. Time runs on without wrapping, and the loop and the place within it are worked out
 * from it when needed. Tracks are bound to their targets on first use and bound again when a
 * target is gone. A track that raises is logged once and left out from then on.
 */
#include "engine/animation/ClipPlayback.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationDriver.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

/// A clip so short that a frame holds more loops than this loses the events of the others.
constexpr int kMostLoopsInOneFrame = 1000;
constexpr int kDeepestPose = 8;

// Curves give fractions, so a flag turns on at 0.5 and an integer or enum is rounded.
Value NumberAs(const TypeInfo& type, float number)
{
    if (type.kind == TypeKind::Bool)
        return number >= 0.5f;
    if (type.kind == TypeKind::Integer || type.kind == TypeKind::Enum)
        return RoundToInt(number);
    return static_cast<double>(number);
}

// Needs at least one key, which SetTracks ensures. The search starts at the second, so the first
// also holds before its own time: with keys at 1 and 2, time 0.5 gives the first and time 2 the
// second.
Value GetHeldValue(const std::vector<ClipKey>& keys, float time)
{
    const auto next = std::partition_point(keys.begin() + 1, keys.end(),
                                           [time](const ClipKey& key) { return Clock::HasReached(time, key.time); });
    const ClipKey& key = next[-1];
    return key.value.IsNil() ? Value(key.sprite) : key.value;
}

const Property& FindSettable(const TypeInfo& type, std::string_view name)
{
    const Property* property = type.FindProperty(name);
    if (!property || !property->setter)
        throw Fault("{} has no property \"{}\" to set", type.name, name);
    return *property;
}

// Gives null when the object or component is not there, which the next pose tries again, but
// raises for an unknown type, which ends the track.
Ref<Object> FindTarget(SceneObject& root, const ClipTrack& track)
{
    const Ref<SceneObject> object = FindAnimated(root, track.path);
    if (!object || track.component.empty())
        return object;
    const TypeInfo* type = World::Current().GetRegistry().Find(track.component);
    if (!type)
        throw Fault("there is no type \"{}\"", track.component);
    return object->GetComponent(*type);
}

/// Returns whether the component has a method for it.
bool Deliver(const ClipEvent& event, Component& component)
{
    // An animator is always there, and would take the "SetTrigger" or "Play" that is meant for another component.
    const Method* method = component.GetType().FindMethod(event.method);
    if (!method || dynamic_cast<AnimationDriver*>(&component))
        return false;
    Value argument = event.argument;
    // Tries a method that takes the argument first, then one that takes none.
    for (const std::span<Value> arguments : {std::span(&argument, 1), std::span<Value>()}) {
        if (const Overload* overload = method->Find(arguments, Caller::Engine)) {
            component.Guarded(event.method, [&] { overload->Call(static_cast<Object*>(&component), arguments); });
            return true;
        }
    }
    return false;
}

} // namespace

Ref<SceneObject> FindAnimated(SceneObject& root, std::string_view path)
{
    if (path.empty())
        return root;
    const Ref<Transform> found = root.GetTransform().Find(path);
    return found ? &found->GetSceneObject() : nullptr;
}

// A start that is negative or not finite becomes 0. Without a clip the playback has no tracks,
// events or length, but its time still runs.
ClipPlayback::ClipPlayback(Ref<AnimationClip> clip, SceneObject& root, double time)
    : m_Clip(std::move(clip)), m_Root(root), m_Time(time > 0 && std::isfinite(time) ? time : 0)
{
    if (!m_Clip)
        return;
    m_ClipName = m_Clip->GetName();
    m_Bindings.resize(m_Clip->GetTracks().size());
    m_Length = m_Clip->GetLength();
    m_Looping = m_Clip->loop && m_Length > 0;
    m_EventLoop = GetLoop();
    const double start = m_Time - m_EventLoop * m_Length;
    if (start > 0) {
        // Passes over the events before the start, which works because they are in order of time.
        // Starting at 5 in a looping clip of 2 seconds is 1 into the loop, so of events at 0.5, 1
        // and 1.5 the one at 1 comes next.
        m_NextEvent = std::ranges::count_if(
            m_Clip->GetEvents(), [start](const ClipEvent& event) { return !Clock::HasReached(event.time, start); });
    }
}

// The end of a loop still belongs to that loop, so that its last pose and last events are not
// lost. In a clip of 2 seconds, time 4 is in loop 1, at its end, and 4.5 is in loop 2. Time 0
// stays in loop 0.
double ClipPlayback::GetLoop() const
{
    if (!m_Looping)
        return 0;
    const double loop = std::floor(m_Time / m_Length);
    return loop > 0 && Clock::HasReached(loop * m_Length, m_Time) ? loop - 1 : loop;
}

void ClipPlayback::Advance(double seconds)
{
    m_Time += seconds;
    const std::vector<const ClipEvent*> due = TakeDueEvents();
    Pose();
    for (const ClipEvent* event : due)
        Fire(*event);
}

void ClipPlayback::Pose()
{
    // A track may wake an object that plays a clip in turn.
    static int depth = 0;
    const DepthLimit limit(depth, kDeepestPose, "animations");
    // Subtracts as doubles and narrows last, so that a clip that has looped for long keeps its
    // precision.
    const auto time = static_cast<float>(m_Time - GetLoop() * m_Length);
    // Clip and object are tested before each track, as setting a property can run code that
    // destroys them.
    for (std::size_t i = 0; i < m_Bindings.size() && m_Clip && m_Root; ++i)
        PoseTrack(m_Clip->GetTracks()[i], m_Bindings[i], time);
}

void ClipPlayback::PoseTrack(const ClipTrack& track, Binding& binding, float time)
{
    if (binding.failed)
        return;
    try {
        // What is missing now may be added later, and what was there may have been destroyed on purpose.
        if (!binding.target)
            binding = Bind(track);
        Object* target = binding.target.Get();
        if (!target)
            return;

        Value value;
        if (track.curves.empty())
            value = GetHeldValue(track.keys, time);
        else if (binding.channels.empty())
            value = NumberAs(*binding.property->type, track.curves.front()->Evaluate(time));
        else
            value = binding.property->Get(target);
        // A record was read whole above. Its channels are replaced in that copy and the rest keeps
        // its value, so a track for "color.a" leaves the other channels alone.
        for (std::size_t i = 0; i < binding.channels.size(); ++i) {
            const Property& channel = *binding.channels[i];
            channel.Set(value.GetInstance(), NumberAs(*channel.type, track.curves[i]->Evaluate(time)));
        }
        binding.property->Set(target, std::move(value));
    } catch (const std::exception& fault) {
        binding.failed = true;
        LogFault(fmt::format("Clip \"{}\", track \"{}\" of \"{}\"", m_ClipName, track.property, track.path), fault);
    }
}

// Returns an empty binding when the target is missing and raises when the track cannot fit it. A
// name with a dot picks one channel of a record; without one, the record's stored fields are its
// channels, in order.
ClipPlayback::Binding ClipPlayback::Bind(const ClipTrack& track) const
{
    Binding binding;
    binding.target = FindTarget(*m_Root, track);
    if (!binding.target)
        return binding;

    const std::size_t dot = track.property.find('.');
    binding.property = &FindSettable(binding.target->GetType(), track.property.substr(0, dot));
    const TypeInfo& type = *binding.property->type;
    if (type.kind == TypeKind::Record && dot != std::string::npos)
        binding.channels = {&FindSettable(type, track.property.substr(dot + 1))};
    else if (type.kind == TypeKind::Record)
        type.ForEachStored([&](const Property& field) { binding.channels.push_back(&field); });
    else if (dot != std::string::npos)
        throw Fault("{} has no channels", type.name);

    // A plain property has no channels but still takes one number, hence the 1.
    if (track.curves.size() > std::max<std::size_t>(binding.channels.size(), 1))
        throw Fault("keys of {} numbers do not fit {}", track.curves.size(), type.name);
    // Three numbers for a record of four fields set the first three. PoseTrack relies on there
    // being no more channels than curves.
    binding.channels.resize(std::min(binding.channels.size(), track.curves.size()));
    return binding;
}

std::vector<const ClipEvent*> ClipPlayback::TakeDueEvents()
{
    std::vector<const ClipEvent*> due;
    if (!m_Clip)
        return due;
    const std::vector<ClipEvent>& events = m_Clip->GetEvents();
    const double loop = GetLoop();
    for (int ended = std::min(ToInt(loop - m_EventLoop), kMostLoopsInOneFrame); ended > 0; --ended) {
        // The first ended loop goes on from the next event; the exchange makes the later ones
        // start at 0.
        for (std::size_t i = std::exchange(m_NextEvent, 0); i < events.size(); ++i)
            due.push_back(&events[i]);
    }
    m_EventLoop = loop;
    while (m_NextEvent < events.size() && Clock::HasReached(m_Time - loop * m_Length, events[m_NextEvent].time))
        due.push_back(&events[m_NextEvent++]);
    return due;
}

void ClipPlayback::Fire(const ClipEvent& event) const
{
    if (!m_Root)
        return;
    bool received = false;
    // Holds a list of its own, since a method may add or destroy components while the event goes
    // round.
    const std::vector<Ref<Component>> components = m_Root->GetAllComponents();
    // Delivery does not stop at the first taker. The error comes when there was none.
    for (const Ref<Component>& component : components)
        received |= component && Deliver(event, *component);
    if (!received)
        LogError("Clip \"{}\": no component of {} takes the event \"{}\"", m_ClipName, m_Root->GetName(), event.method);
}

} // namespace engine
