/*
 * Turns C++ coroutines and script tables into the same Steps, which run up to their next wait at
 * each Advance. What a coroutine awaits is stored in its promise, and Advance hands it out after
 * the resume; a table's Current is translated by ToWait. A nested routine travels as a wait too,
 * in the form of its Steps.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Fault.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/Table.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

class CoroutineSteps final : public Steps {
public:
    using Handle = std::coroutine_handle<Routine::promise_type>;

    explicit CoroutineSteps(Handle handle) : m_Handle(handle) {}
    // The coroutine suspends at its end as well and does not free its own frame, so this object
    // destroys it, finished or not.
    ~CoroutineSteps() override { m_Handle.destroy(); }

    std::optional<Wait> Advance() override
    {
        // Resuming a coroutine that is already running is undefined, so a routine that comes back
        // to itself gets a fault instead.
        const DepthLimit notFromInside(m_Resumptions, 1, "a routine is");
        const Ref<Object>& subject = m_Handle.promise().subject;
        // A subject that has an identity but tests false has been destroyed, and the coroutine
        // must not run on it. One without a subject goes on.
        if (m_Handle.done() || (subject.GetIdentity() && !subject))
            return std::nullopt;
        m_Handle.resume();
        if (m_Handle.done())
            return std::nullopt;
        return std::move(m_Handle.promise().wait);
    }

private:
    Handle m_Handle;
    int m_Resumptions = 0;
};

// An empty Ref counts as done, so that a routine does not hang on an operation that is gone.
Wait UntilDone(const Ref<Operation>& operation)
{
    return Until([operation] { return !operation || operation->IsDone(); });
}

// The pointer is not read; it only lets the compiler deduce the kinds from Wait. A value of no
// such kind is converted to a Routine, which is how a yielded table comes to run nested.
template<class... Kinds>
Wait ToWaitAmong(const Value& value, const std::variant<Kinds...>*)
{
    std::optional<Wait> wait;
    ((value.GetInstanceType() == &TypeOf<Kinds>() ? void(wait.emplace(FromValue<Kinds>(value))) : void()), ...);
    return wait ? *wait : Wait(FromValue<Routine>(value).GetSteps());
}

/// What a script's routine has yielded.
Wait ToWait(const Value& value)
{
    if (value.IsNil())
        return NextFrame();
    if (const Ref<Operation> operation = value.AsObject().As<Operation>())
        return UntilDone(operation);
    return ToWaitAmong(value, static_cast<const Wait*>(nullptr));
}

class TableSteps final : public Steps {
public:
    explicit TableSteps(Ref<Table> table) : m_Table(std::move(table)) {}

    std::optional<Wait> Advance() override
    {
        // Looked up anew at each step, so a table may replace its method between waits. If it
        // answers true and Current is nil, the wait is for the next frame.
        const auto moveNext = m_Table->Get<Callback<bool(Ref<Table>)>>("MoveNext");
        if (!moveNext)
            throw Fault("a table that runs as a routine needs a method MoveNext");
        if (!moveNext(m_Table))
            return std::nullopt;
        return ToWait(m_Table->GetValue("Current"));
    }

private:
    Ref<Table> m_Table;
};

template<class T>
void DescribePlainWait(Type<T>& type)
{
    type.template Constructor<>();
}

template<class T>
void DescribeTimedWait(Type<T>& type)
{
    type.template Constructor<float>();
    type.Field("seconds", &T::seconds);
}

} // namespace

Routine Routine::promise_type::get_return_object()
{
    return Routine(New<CoroutineSteps>(CoroutineSteps::Handle::from_promise(*this)));
}

std::suspend_always Routine::promise_type::await_transform(Wait next)
{
    wait = std::move(next);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const Routine& nested)
{
    return await_transform(Wait(nested.GetSteps()));
}

std::suspend_always Routine::promise_type::await_transform(Ref<Operation> operation)
{
    return await_transform(UntilDone(operation));
}

bool RunningRoutine::IsDone() const
{
    // The epoch ends many routines at once without touching them: one started under epoch 3 is
    // done as soon as its owner's epoch is 4.
    return m_Stack.empty() || !m_Owner || m_Owner->m_RoutineEpoch != m_Epoch;
}

void Describe(Type<Operation>& type)
{
    type.Summary("Work that goes on across frames, which a routine can wait for.");
    type.Property("isDone", &Operation::IsDone);
}

void Describe(Type<Routine>& type)
{
    type.Summary("Work that goes on across frames, a coroutine or a script's table, started on a component.");
    // A table is not checked here; one without MoveNext raises its fault at the first Advance.
    type.Conversion([](Table& table) { return Routine(New<TableSteps>(table)); });
}

void RegisterRoutineTypes(Registry& registry)
{
    registry.Add<Operation>("Engine.Operation");
    registry.Add<Routine>("Engine.Routine");
    registry.Add<RunningRoutine>("Engine.RunningRoutine", [](Type<RunningRoutine>& type) {
        type.Summary("A routine that has been started.");
        type.Base<Operation>();
    });
    registry.Add<NextFrame>("Engine.NextFrame", DescribePlainWait, "A routine's wait until the next frame.");
    registry.Add<FixedStep>("Engine.FixedStep", DescribePlainWait, "A routine's wait until the next fixed step.");
    registry.Add<EndOfFrame>("Engine.EndOfFrame", DescribePlainWait,
                             "A routine's wait until the frame has been drawn.");
    registry.Add<Seconds>("Engine.Seconds", DescribeTimedWait, "A routine's wait of so many seconds of game time.");
    registry.Add<RealSeconds>("Engine.RealSeconds", DescribeTimedWait,
                              "A routine's wait of so many seconds of real time.");
    registry.Add<Until>("Engine.Until", [](Type<Until>& type) {
        type.Summary("A routine's wait until a function answers true, asked once a frame.");
        type.Constructor([](const Callback<bool()>& condition) { return Until(condition); });
    });
}

} // namespace engine
