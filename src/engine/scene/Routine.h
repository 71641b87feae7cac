#pragma once

#include "engine/reflect/Object.h"

#include <coroutine>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace engine {

/// Work that goes on across frames, which a routine can wait for.
class Operation : public Object {
public:
    virtual bool IsDone() const = 0;

private:
    friend void Describe(Type<Operation>&);
};

// What a routine can co_await, besides another Routine and a Ref to an Operation. Every wait but FixedStep and
// EndOfFrame ends in a later frame than it began, even when what it waits for is so already.
struct NextFrame {};
struct FixedStep {};
/// After drawing.
struct EndOfFrame {};
struct Seconds {
    float seconds = 0;
};
struct RealSeconds {
    float seconds = 0;
};
/// Asks once a frame. Make it from a named variable: g++ 12 destroys a lambda written inside co_await twice.
struct Until {
    Until(std::function<bool()> condition) : condition(std::move(condition)) {}

    std::function<bool()> condition;
};

class Steps;

/// Ref<Steps> is another routine, which runs in this one's place until it ends.
using Wait = std::variant<NextFrame, FixedStep, EndOfFrame, Seconds, RealSeconds, Until, Ref<Steps>>;

/// The body of a routine: a C++ coroutine, or a script's table.
class Steps : public Object {
public:
    /// Runs up to the next wait; nothing once it has ended.
    virtual std::optional<Wait> Advance() = 0;
};

/// The result of a coroutine, which does nothing until it is handed to Component::StartRoutine or awaited. Its
/// parameters must be values: a reference would not outlast the first wait.
///
/// A script's table passes for one when it has a method `MoveNext`, true while there is more to do, and a field
/// `Current` with what to wait for.
class Routine {
public:
    struct promise_type {
        promise_type() = default;
        // g++ 12 hands the object over as a reference to a reference, hence the two removals.
        template<class Self, class Class = std::remove_cvref_t<std::remove_reference_t<Self>>>
        requires std::is_convertible_v<Class*, Object*>
        explicit promise_type(Self&& self, const auto&...)
            : subject(const_cast<Class&>(static_cast<const Class&>(self)))
        {
        }

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }

        std::suspend_always await_transform(Wait next);
        std::suspend_always await_transform(const Routine& nested);
        std::suspend_always await_transform(Ref<Operation> operation);

        Wait wait;
        /// The object whose method this is. The routine ends with it, whichever component runs it.
        Ref<Object> subject;
    };

    Routine() = default;
    explicit Routine(Ref<Steps> steps) : m_Steps(std::move(steps)) {}

    const Ref<Steps>& GetSteps() const { return m_Steps; }

private:
    friend void Describe(Type<Routine>&);

    Ref<Steps> m_Steps;
};

class Component;

/// A routine that has been started. It is done when it has ended or been stopped.
class RunningRoutine final : public Operation {
public:
    bool IsDone() const override;

private:
    friend class Scheduler;

    Ref<Component> m_Owner;
    int m_Epoch = 0;
    std::vector<Ref<Steps>> m_Stack; // The routine, and those nested in it.
    Wait m_Wait;
    double m_WaitBegan = 0;
    int m_WaitFrame = 0;
};

class Registry;
void RegisterRoutineTypes(Registry& registry);

} // namespace engine
