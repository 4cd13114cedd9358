#pragma once

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

// The shared result slot behind Task<T> and TaskCompletionSource<T>. Completion may come from any
// thread; continuations always run on the main thread through MainThreadQueue.
template <class T>
class TaskState {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    ~TaskState() {
        if (_error && !_observed && !_abandoned) {
            Log::Error("Unobserved task exception: {}", Describe(_error));
        }
    }

    bool IsCompleted() const {
        std::lock_guard lock(_mutex);
        return _completed;
    }
    bool IsFaulted() const {
        std::lock_guard lock(_mutex);
        return _completed && _error != nullptr;
    }

    bool TrySetValue(Value value) {
        {
            std::lock_guard lock(_mutex);
            if (_completed) {
                return false;
            }
            _value.emplace(std::move(value));
            _completed = true;
        }
        RunContinuations();
        return true;
    }

    bool TrySetException(std::exception_ptr error, bool abandoned = false) {
        {
            std::lock_guard lock(_mutex);
            if (_completed) {
                return false;
            }
            _error = std::move(error);
            _abandoned = abandoned;
            _completed = true;
        }
        RunContinuations();
        return true;
    }

    // The continuation is posted to the main thread once the state completes (at once if it has).
    void AddContinuation(std::function<void()> continuation) {
        {
            std::lock_guard lock(_mutex);
            _observed = true;
            if (!_completed) {
                _continuations.push_back(std::move(continuation));
                return;
            }
        }
        MainThreadQueue::Post(std::move(continuation));
    }

    // Rethrows the stored exception; the value is copied so a Task can be awaited more than once.
    Value GetValue() {
        std::lock_guard lock(_mutex);
        _observed = true;
        if (!_completed) {
            throw std::logic_error("Task result read before completion");
        }
        if (_error) {
            std::rethrow_exception(_error);
        }
        return *_value;
    }

    void MarkObserved() {
        std::lock_guard lock(_mutex);
        _observed = true;
    }

    static std::string Describe(const std::exception_ptr& error) {
        return ExceptionText(error, "unknown exception");
    }

private:
    void RunContinuations() {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(_mutex);
            continuations.swap(_continuations);
        }
        for (auto& continuation : continuations) {
            MainThreadQueue::Post(std::move(continuation));
        }
    }

    mutable std::mutex _mutex;
    bool _completed = false;
    bool _observed = false;
    bool _abandoned = false;
    std::optional<Value> _value;
    std::exception_ptr _error;
    std::vector<std::function<void()>> _continuations;
};

} // namespace Engine
