#pragma once

#include "engine/coroutine/TaskState.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Engine {

template <class T>
class Task;

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    void return_value(T value) { state->TrySetValue(std::move(value)); }
};

template <>
struct TaskPromiseBase<void> {
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
    void return_void() { state->TrySetValue({}); }
};

// An awaitable operation. A function returning Task<T> runs at once up to its first suspension and
// keeps itself alive until it finishes, so dropping the Task fires and forgets it (an exception
// nobody observed then goes to Log::Error). co_await resumes on the main thread and rethrows.
template <class T = void>
class Task {
public:
    using State = TaskState<T>;
    using Value = typename State::Value;

    struct promise_type : TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->state->TrySetException(std::current_exception()); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<State>();
        state->TrySetException(std::move(error));
        return Task(state);
    }
    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto state = std::make_shared<State>();
        state->TrySetValue(std::move(value));
        return Task(state);
    }
    static Task Completed() requires std::is_void_v<T> {
        auto state = std::make_shared<State>();
        state->TrySetValue({});
        return Task(state);
    }

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->IsCompleted(); }
    bool IsFaulted() const { return _state && _state->IsFaulted(); }

    // The result of a completed task; rethrows its exception.
    T GetResult() const {
        if constexpr (std::is_void_v<T>) {
            _state->GetValue();
        } else {
            return _state->GetValue();
        }
    }

    // Runs on the main thread once the task completes.
    void ContinueWith(std::function<void(const Task&)> continuation) const {
        Task self = *this;
        _state->AddContinuation([self, continuation = std::move(continuation)] { continuation(self); });
    }

    const std::shared_ptr<State>& GetState() const { return _state; }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const { return state->IsCompleted(); }
        void await_suspend(std::coroutine_handle<> awaiting) {
            state->AddContinuation([awaiting] { awaiting.resume(); });
        }
        T await_resume() {
            if constexpr (std::is_void_v<T>) {
                state->GetValue();
            } else {
                return state->GetValue();
            }
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<State> _state;
};

// Calls a function that starts a task. One that throws, or hands back no task, gives a failed
// task instead, so the caller's continuation (releasing an overlay hold, say) still runs.
template <class F>
auto StartTask(F&& start) -> decltype(start()) {
    using Started = decltype(start());
    try {
        auto task = std::forward<F>(start)();
        if (task.IsValid()) {
            return task;
        }
        throw std::logic_error("the request gave no task");
    } catch (...) {
        return Started::FromException(std::current_exception());
    }
}

} // namespace Engine
