#pragma once

#include "engine/coroutine/Task.h"

#include <exception>
#include <memory>
#include <stdexcept>

namespace Engine {

// Completes a Task from callbacks on any thread; a handle, so setting works through const copies
// captured by lambdas. Copies share one task; when the last copy is
// dropped without a result the task fails with BrokenTaskSource, so no awaiter waits forever.
template <class T = void>
class TaskCompletionSource {
public:
    using Value = typename TaskState<T>::Value;

    class BrokenTaskSource : public std::runtime_error {
    public:
        BrokenTaskSource() : std::runtime_error("task source dropped without a result") {}
    };

    Engine::Task<T> GetTask() const { return Engine::Task<T>(_guard->state); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) const {
        return _guard->state->TrySetValue(std::move(value));
    }
    bool TrySetResult() const requires std::is_void_v<T> { return _guard->state->TrySetValue({}); }
    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) const {
        if (!TrySetResult(std::move(value))) {
            throw std::logic_error("task already completed");
        }
    }
    void SetResult() const requires std::is_void_v<T> {
        if (!TrySetResult()) {
            throw std::logic_error("task already completed");
        }
    }
    bool TrySetException(std::exception_ptr error) const {
        return _guard->state->TrySetException(std::move(error));
    }
    void SetException(std::exception_ptr error) const {
        if (!TrySetException(std::move(error))) {
            throw std::logic_error("task already completed");
        }
    }
    bool IsCompleted() const { return _guard->state->IsCompleted(); }

private:
    struct Guard {
        std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
        ~Guard() { state->TrySetException(std::make_exception_ptr(BrokenTaskSource()), true); }
    };
    std::shared_ptr<Guard> _guard = std::make_shared<Guard>();
};

} // namespace Engine
