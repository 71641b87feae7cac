/*
 * Sends an event to its listeners and describes AnyEvent to scripts and scene files. Invoke hands
 * the wired listeners to CallWired, which looks up a name on the target, and the run-time ones to
 * CallListener, each inside a Guard. m_Sends counts the sends under way: while it is above zero a
 * removal only empties entries, and CloseGaps erases them after the outermost send.
 */
#include "engine/reflect/Event.h"

#include "engine/reflect/Type.h"

namespace engine {
namespace {

/// A listener that raises its own event again gets this far.
constexpr int kDeepestSend = 32;

void CallWired(const WiredListener& listener, std::span<const Value> sent)
{
    if (!listener.target)
        return;
    const bool fixed = !listener.argument.IsNil();
    std::vector<Value> arguments = fixed ? std::vector{listener.argument} : std::vector(sent.begin(), sent.end());
    const TypeInfo& type = listener.target->GetType();
    // A property wins over a method of the same name and takes only the first value: an event sent
    // with (3, 5) sets it to 3, and one without arguments sets it to nil.
    if (const Property* property = type.FindProperty(listener.method)) {
        property->Set(listener.target.Get(), arguments.empty() ? Value() : arguments[0]);
        return;
    }
    const Method* method = type.FindMethod(listener.method);
    // Find gives null when the method cannot take these arguments, and the call then goes out with
    // none. A fixed argument is never dropped this way.
    if (method && !fixed && !method->Find(arguments, Caller::Engine))
        arguments.clear();
    CallByName(*listener.target, listener.method, arguments);
}

void CallListener(Callable& listener, std::span<const Value> sent)
{
    // A call coerces its arguments in place, so each listener gets its own; on the stack, as a drag sends every frame.
    std::array<Value, AnyEvent::kMostArguments> arguments;
    // Fits because Invoke has already refused more than kMostArguments.
    std::copy(sent.begin(), sent.end(), arguments.begin());
    listener.Call(std::span(arguments).first(sent.size()));
}

} // namespace

void detail::RaiseTooFewArguments(std::size_t expected, std::size_t given)
{
    throw Fault("expected {} arguments, got {}", expected, given);
}

void AnyEvent::AddListener(Ref<Callable> listener)
{
    if (!listener)
        throw Fault("a listener must be a function");
    m_Listeners.push_back(std::move(listener));
}

void AnyEvent::RemoveListener(const Ref<Callable>& listener)
{
    // Emptied, not erased, as an Invoke further up the stack may be walking these indices.
    std::replace(m_Listeners.begin(), m_Listeners.end(), listener, Ref<Callable>());
    CloseGaps();
}

void AnyEvent::RemoveAllListeners()
{
    std::fill(m_Listeners.begin(), m_Listeners.end(), nullptr);
    CloseGaps();
}

void AnyEvent::CloseGaps()
{
    if (m_Sends == 0)
        std::erase(m_Listeners, Ref<Callable>());
}

void AnyEvent::Invoke(std::span<const Value> arguments)
{
    if (arguments.size() > kMostArguments)
        throw Fault("an event has at most {} arguments", kMostArguments);
    {
        const DepthLimit sending(m_Sends, kDeepestSend, "an event is");
        // Taken before the wired listeners run, so one that they add waits as well.
        const std::size_t count = m_Listeners.size();
        for (const WiredListener& listener : std::vector(m_Wired))
            Guard(listener.method, [&] { CallWired(listener, arguments); });
        for (std::size_t i = 0; i < count; ++i) {
            if (Callable* listener = m_Listeners[i].Get())
                Guard("event listener", [&] { CallListener(*listener, arguments); });
        }
    }
    CloseGaps();
}

void Describe(Type<AnyEvent>& type)
{
    type.Summary("A component's event as scripts and scene files see it, whatever its arguments are.");
    Type<WiredListener> wired = type.Nested<WiredListener>("WiredListener");
    wired.Summary("A listener that a scene wires to an event: a method of the target, or a property to set.");
    wired.Field("target", &WiredListener::target);
    wired.Field("method", &WiredListener::method);
    wired.Field("argument", &WiredListener::argument);

    type.Field("wired", &AnyEvent::m_Wired).Private();
    type.Constructor<>();
    type.Method("AddListener", &AnyEvent::AddListener);
    type.Method("RemoveListener", &AnyEvent::RemoveListener);
    type.Method("RemoveAllListeners", &AnyEvent::RemoveAllListeners);
    type.Method("Invoke", [](AnyEvent& event, const Value& a, const Value& b, const Value& c, const Value& d) {
        const std::array arguments{a, b, c, d};
        std::size_t count = arguments.size();
        // A script may pass fewer than four values, so trailing nils are cut: (1, nil, 2, nil)
        // sends three arguments. A nil meant as the last argument is cut too.
        while (count > 0 && arguments[count - 1].IsNil())
            --count;
        event.Invoke(std::span(arguments).first(count));
    });
}

} // namespace engine
