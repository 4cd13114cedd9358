#pragma once

#include <atomic>
#include <memory>

namespace Engine {

// A read-only view on a CancellationTokenSource. Cheap to copy, thread-safe.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->load(std::memory_order_acquire); }
    bool CanBeCanceled() const { return _state != nullptr; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> state) : _state(std::move(state)) {}

    std::shared_ptr<std::atomic<bool>> _state;
};

} // namespace Engine
