/*
 * Lets scripts listen to scale, pan, long-press and tap gestures, with at most one active
 * recognizer of each kind. Registering connects the recognizer to a fixed callback in this file,
 * and that callback passes the gesture on to the script function kept in the shared ScriptGestures
 * system. Because the two are stored apart, a script function can be replaced while its recognizer
 * keeps running. Unregistering stops the recognizer first and then clears the function.
 */
#include "engine/reflect/Type.h"
#include "host/Util.h"
#include "kits/gesture/Gestures.h"

namespace host {
namespace {

using Gesture = Ref<GestureRecognizer>;

/// A recognizer while the scripts have it registered, with the handler that listens to it.
template<class Recognizer>
struct Registration {
    /// Null when there is one already.
    Recognizer* Start(Util::LuaGestureCallback listener)
    {
        // A second Start leaves the running recognizer and its handler alone. The null result
        // tells the caller to skip its own setup.
        if (recognizer)
            return nullptr;
        recognizer = New<Recognizer>();
        // Kept in a field because Stop must give RemoveListener the handler that was added here.
        handler = std::move(listener);
        recognizer->stateChanged.AddListener(handler);
        Gestures::Add(*recognizer);
        return recognizer.Get();
    }

    void Stop()
    {
        // The field is emptied before the removals, so a repeated Stop does nothing and a later
        // Start makes a new recognizer. The local reference keeps the old one alive until both
        // removals are done.
        if (const Ref<Recognizer> stopped = std::exchange(recognizer, nullptr)) {
            stopped->stateChanged.RemoveListener(handler);
            Gestures::Remove(*stopped);
        }
    }

    Ref<Recognizer> recognizer;
    Util::LuaGestureCallback handler;
};

struct ScriptGestures : System {
    explicit ScriptGestures(World&) {}

    // The callbacks below look these up on each event, so a newly assigned function is used from
    // the next event on.
    Util::LuaGestureCallback m_LuaScaleCb, m_LuaPanCb, m_LuaLongPressCb, m_LuaTapCb;
    Registration<ScaleGestureRecognizer> m_ScaleGestureRecognizer;
    Registration<PanGestureRecognizer> m_PanGestureRecognizer;
    Registration<LongPressGestureRecognizer> m_LongPressGestureRecognizer;
    Registration<TapGestureRecognizer> m_TapGestureRecognizer;
};

ScriptGestures& Shared()
{
    return GetSystem<ScriptGestures>();
}

// Passes on the Executing state only. The other three callbacks forward whatever state they are
// called with, so their scripts must check it themselves.
void ScaleGestureCallback(const Gesture& gesture)
{
    if (gesture->GetState() == GestureState::Executing)
        Shared().m_LuaScaleCb.CallIfSet(gesture);
}

void PanGestureCallback(const Gesture& gesture)
{
    Shared().m_LuaPanCb.CallIfSet(gesture);
}

void LongPressGestureCallback(const Gesture& gesture)
{
    Shared().m_LuaLongPressCb.CallIfSet(gesture);
}

void TapGestureCallback(const Gesture& gesture)
{
    Shared().m_LuaTapCb.CallIfSet(gesture);
}

} // namespace

// When a scale gesture is already registered, Start changes nothing and only the script function
// is replaced.
void Util::RegistScaleGesture(LuaGestureCallback cb)
{
    Shared().m_ScaleGestureRecognizer.Start(ScaleGestureCallback);
    Shared().m_LuaScaleCb = std::move(cb);
}

void Util::UnRegistScaleGesture()
{
    Shared().m_ScaleGestureRecognizer.Stop();
    Shared().m_LuaScaleCb = nullptr;
}

// Null while nothing is registered. A reference kept past UnRegistScaleGesture points to a stopped
// recognizer, and the next registration makes a different one.
Ref<ScaleGestureRecognizer> Util::GetScaleGestureRecognizer()
{
    return Shared().m_ScaleGestureRecognizer.recognizer;
}

void Util::RegistPanGesture(LuaGestureCallback cb)
{
    // Only a new recognizer gets these settings, so values a script changed through
    // GetPanGestureRecognizer survive a second registration.
    if (auto* pan = Shared().m_PanGestureRecognizer.Start(PanGestureCallback)) {
        pan->threshold = 0.01f;
        pan->minTouches = 1;
    }
    Shared().m_LuaPanCb = std::move(cb);
}

void Util::UnRegistPanGesture()
{
    Shared().m_PanGestureRecognizer.Stop();
    Shared().m_LuaPanCb = nullptr;
}

Ref<PanGestureRecognizer> Util::GetPanGestureRecognizer()
{
    return Shared().m_PanGestureRecognizer.recognizer;
}

void Util::RegistLongPressGesture(LuaGestureCallback cb)
{
    if (auto* press = Shared().m_LongPressGestureRecognizer.Start(LongPressGestureCallback)) {
        press->minTouches = 1;
        press->minDuration = 1;
    }
    Shared().m_LuaLongPressCb = std::move(cb);
}

void Util::UnRegistLongPressGesture()
{
    Shared().m_LongPressGestureRecognizer.Stop();
    Shared().m_LuaLongPressCb = nullptr;
}

Ref<LongPressGestureRecognizer> Util::GetLongPressGestureRecognizer()
{
    return Shared().m_LongPressGestureRecognizer.recognizer;
}

void Util::RegistTapGesture(LuaGestureCallback cb)
{
    // Sets an upper limit on touches, where pan and long press set a lower one.
    if (auto* tap = Shared().m_TapGestureRecognizer.Start(TapGestureCallback))
        tap->maxTouches = 1;
    Shared().m_LuaTapCb = std::move(cb);
}

void Util::UnRegistTapGesture()
{
    Shared().m_TapGestureRecognizer.Stop();
    Shared().m_LuaTapCb = nullptr;
}

Ref<TapGestureRecognizer> Util::GetTapGestureRecognizer()
{
    return Shared().m_TapGestureRecognizer.recognizer;
}

void Util::DescribeGestures(Type<Util>& type)
{
    type.StaticMethod("RegistScaleGesture", &Util::RegistScaleGesture);
    type.StaticMethod("UnRegistScaleGesture", &Util::UnRegistScaleGesture);
    type.StaticMethod("GetScaleGestureRecognizer", &Util::GetScaleGestureRecognizer);
    type.StaticMethod("RegistPanGesture", &Util::RegistPanGesture);
    type.StaticMethod("UnRegistPanGesture", &Util::UnRegistPanGesture);
    type.StaticMethod("GetPanGestureRecognizer", &Util::GetPanGestureRecognizer);
    type.StaticMethod("RegistLongPressGesture", &Util::RegistLongPressGesture);
    type.StaticMethod("UnRegistLongPressGesture", &Util::UnRegistLongPressGesture);
    type.StaticMethod("GetLongPressGestureRecognizer", &Util::GetLongPressGestureRecognizer);
    type.StaticMethod("RegistTapGesture", &Util::RegistTapGesture);
    type.StaticMethod("UnRegistTapGesture", &Util::UnRegistTapGesture);
    type.StaticMethod("GetTapGestureRecognizer", &Util::GetTapGestureRecognizer);
}

} // namespace host
