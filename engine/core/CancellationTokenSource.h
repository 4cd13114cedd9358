#pragma once

#include "engine/core/CancellationToken.h"

#include <atomic>
#include <memory>

namespace Engine {

// Signals cancellation to every token it handed out. Thread-safe; copies share the same state.
class CancellationTokenSource {
public:
    void Cancel() { _state->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return _state->load(std::memory_order_acquire); }
    CancellationToken Token() const { return CancellationToken(_state); }

private:
    std::shared_ptr<std::atomic<bool>> _state = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Engine
