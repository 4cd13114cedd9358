#pragma once

#include "engine/coroutine/NextFrame.h"
#include "engine/coroutine/Task.h"
#include "engine/coroutine/WaitForSeconds.h"
#include "engine/coroutine/WaitUntil.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

// The return type of a timed routine hosted by a component (Component::StartCoroutine).
// Inside it, co_await WaitForSeconds, NextFrame, WaitUntil, another Routine (which starts at once
// and is stepped with its parent) or a Task<T> (its result or exception comes back).
// The Routine owns its coroutine frame: destroying the Routine destroys the frame.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }

    // Runs the first step (up to the first suspension). Returns true when the routine finished.
    bool Begin();
    // Resumes the routine if what it waits for is ready in this frame. Returns true when finished.
    bool Step();
    // The exception that ended the routine, if any.
    std::exception_ptr Error() const;

private:
    Handle _handle;
};

struct Routine::promise_type {
    enum class WaitKind { None, NextFrame, Seconds, Until, Child, Task };

    WaitKind waitKind = WaitKind::None;
    std::uint64_t suspendedInFrame = 0;
    double dueTime = 0;
    std::function<bool()> condition;
    std::unique_ptr<Routine> child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds wait);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitUntil wait);

    struct ChildAwaiter {
        promise_type* parent;
        bool finishedAtOnce = false;
        std::exception_ptr childError;
        bool await_ready() const noexcept { return finishedAtOnce; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume();
    };
    ChildAwaiter await_transform(Routine child);

    template <class T>
    struct TaskAwaiter {
        promise_type* parent;
        Task<T> task;
        bool await_ready() const { return task.IsCompleted(); }
        void await_suspend(std::coroutine_handle<>) {
            parent->BeginWait(WaitKind::Task);
            parent->condition = [state = task.GetState()] { return state->IsCompleted(); };
        }
        T await_resume() {
            parent->condition = nullptr;
            return task.GetResult();
        }
    };
    template <class T>
    TaskAwaiter<T> await_transform(Task<T> task) {
        task.GetState()->MarkObserved();
        return TaskAwaiter<T>{this, std::move(task)};
    }

    void BeginWait(WaitKind kind);
    bool IsReady();
};

} // namespace Engine
