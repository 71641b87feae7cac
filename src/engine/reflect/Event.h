#pragma once

#include "engine/reflect/Callback.h"
#include "engine/reflect/List.h"

namespace engine {

/// A listener that a scene wires to an event: a method of the target, or a property to set. It gets `argument` if that
/// is not nil; otherwise the event's own arguments if it can take them; otherwise none.
struct WiredListener {
    Ref<Object> target;
    std::string method;
    Value argument;
};

/// An Event as scripts and scene files see it, whatever its arguments are.
///
/// Invoke calls the wired listeners and then the run-time ones, each group in order. A listener's fault is logged and
/// the rest are still called. One added during a send waits for the next; one removed during it is not called.
class AnyEvent final : public Object {
public:
    static constexpr std::size_t kMostArguments = 4;

    void AddListener(Ref<Callable> listener);
    /// Removes every registration of it.
    void RemoveListener(const Ref<Callable>& listener);
    /// The wired listeners stay.
    void RemoveAllListeners();

    bool HasListeners() const { return !m_Listeners.empty() || !m_Wired.empty(); }
    void Invoke(std::span<const Value> arguments);

    void Wire(WiredListener listener) { m_Wired.push_back(std::move(listener)); }

private:
    friend void Describe(Type<AnyEvent>&);

    void CloseGaps();

    std::vector<WiredListener> m_Wired;
    std::vector<Ref<Callable>> m_Listeners; // One removed during a send stays as an empty entry until that is over.
    int m_Sends = 0;
};

/// A component's event, with any number of listeners. A handle, as List is; setting it to nil leaves one without
/// listeners. A C++ listener that captures `this` must be removed before `this` goes, unless `this` owns the event.
template<class... Args>
class Event {
public:
    using Listener = Callback<void(Args...)>;

    Event() : m_Event(New<AnyEvent>()) {}
    explicit Event(const Ref<AnyEvent>& event) : m_Event(event ? event : New<AnyEvent>()) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    void AddListener(const Listener& listener) const { m_Event->AddListener(listener.GetCallable()); }
    void RemoveListener(const Listener& listener) const { m_Event->RemoveListener(listener.GetCallable()); }
    void RemoveAllListeners() const { m_Event->RemoveAllListeners(); }

    /// Listens with a method, for as long as `target` exists.
    template<class T, class Method>
    void AddListener(T& target, Method method) const
    {
        AddListener([weak = WeakRef<T>(target), method](Args... args) {
            if (const Ref<T> alive = weak.Lock())
                (alive.Get()->*method)(args...);
        });
    }

    void Invoke(Args... args) const
    {
        if (m_Event->HasListeners())
            m_Event->Invoke(std::array<Value, sizeof...(Args)>{ToValue(args)...});
    }

    AnyEvent& Untyped() const { return *m_Event; }

private:
    Ref<AnyEvent> m_Event;
};

template<class... Args>
struct Marshal<Event<Args...>> {
    static TypeInfo& GetType() { return ObjectType<AnyEvent>(); }
    static Value To(const Event<Args...>& event) { return Ref<AnyEvent>(event.Untyped()); }
    static Event<Args...> From(const Value& value)
    {
        return Event<Args...>(Ref<AnyEvent>::Unchecked(value.AsObject()));
    }
};

} // namespace engine
