#pragma once

#include "engine/physics/ContactHandlers.h"
#include "support/Host.h"

// Components that pass the engine's events on to scripts. Registering a callback replaces the one before it.

namespace host {

using ScreenPointCallback = Callback<void(float, float), Named<"x", "y">>;

/// Reports every press on the screen as a click, and a second one within `delay` as a double click as well.
class DoubleClick : public Component {
public:
    using PairCallback = Callback<void(float, float, float, float), Named<"x", "y", "lastX", "lastY">>;

    static Ref<DoubleClick> GetInstance() { return m_Instance.Lock(); }

    void RegistClicked(const ScreenPointCallback& callback) { singleClickCb = callback; }
    void RegistDoubleClicked(const PairCallback& callback) { cb = callback; }
    void UnRegistDoubleClicked() { cb = nullptr; }
    void OnDoubleClick(float x, float y, float lastX, float lastY) { cb.CallIfSet(x, y, lastX, lastY); }

    void OnCreate() override { m_Instance = Ref<DoubleClick>(this); }
    void OnFrame() override;

    /// In seconds of game time.
    float delay = 0.5f;

private:
    friend void Describe(Type<DoubleClick>&);

    void Click(Vector2 position);

    static inline WeakRef<DoubleClick> m_Instance;

    ScreenPointCallback singleClickCb;
    PairCallback cb;
    float lastClickTime = 0;
    Vector2 lastSingeClickPos;
};

/// Reports the first touch. A cancelled one has no end, and the mouse is no touch.
class InputTouch : public Component {
public:
    static Ref<InputTouch> GetInstance() { return m_Instance.Lock(); }

    void RegistTouchBegin(const ScreenPointCallback& callback) { m_TouchBegin = callback; }
    void RegistTouchMove(const ScreenPointCallback& callback) { m_TouchMove = callback; }
    void RegistTouchEnd(const ScreenPointCallback& callback) { m_TouchEnd = callback; }

    void OnCreate() override { m_Instance = Ref<InputTouch>(this); }
    void OnFrame() override;

private:
    friend void Describe(Type<InputTouch>&);

    static inline WeakRef<InputTouch> m_Instance;

    ScreenPointCallback m_TouchBegin;
    ScreenPointCallback m_TouchMove;
    ScreenPointCallback m_TouchEnd;
};

/// What the events of its object's animation clips can call.
class AnimationEvent : public Component {
public:
    using EventCallback = Callback<void(std::string), Named<"key">>;

    void RegistEventCb(const EventCallback& callback) { m_EventCb = callback; }

    void PlayEventCb(const std::string& key) { m_EventCb.CallIfSet(key); }
    /// Does nothing without an animator. With one, raises for a text that is neither true nor false.
    void SetAnimatorEnabled(std::string_view text);

private:
    friend void Describe(Type<AnimationEvent>&);

    EventCallback m_EventCb;
};

/// Offers its object's 2D contacts as events, while `isActive`.
class Collider2DProcess : public Component, public ContactHandler2D {
public:
    struct ColliderInfo {
        Vector2 closestPoint;
    };

    void Enable() { isActive = true; }
    void Disable() { isActive = false; }
    void RemoveAllListeners();

    void OnCollisionEnter2D(const Collision2D& collision) override { Raise(collisionEnter, collision); }
    void OnCollisionStay2D(const Collision2D& collision) override { Raise(collisionStay, collision); }
    void OnCollisionExit2D(const Collision2D& collision) override { Raise(collisionExit, collision); }
    void OnTriggerEnter2D(Collider2D& other) override { Raise(triggerEnter, other); }
    void OnTriggerStay2D(Collider2D& other) override { Raise(triggerStay, other); }
    void OnTriggerExit2D(Collider2D& other) override { Raise(triggerExit, other); }

    Event<Collision2D> collisionEnter;
    Event<Collision2D> collisionStay;
    Event<Collision2D> collisionExit;
    Event<Ref<Collider2D>> triggerEnter;
    Event<Ref<Collider2D>> triggerStay;
    Event<Ref<Collider2D>> triggerExit;
    bool isActive = true;

private:
    friend void Describe(Type<Collider2DProcess>&);

    void Raise(const Event<Collision2D>& event, const Collision2D& collision) const;
    void Raise(const Event<Ref<Collider2D>>& event, Collider2D& other) const;
};

struct EventBridge {
    static void RemoveListener(AnyEvent& event, const Ref<Callable>& action) { event.RemoveListener(action); }

    friend void Describe(Type<EventBridge>&);
};

} // namespace host
