#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

// One listener's place in a source of callbacks (a CallbackList, the event bus), ended when the
// subscription is destroyed, reset or assigned over. Move-only: a moved-from subscription holds
// nothing. The source is held weakly, so a subscription that outlives its source ends quietly.
// Ending runs on the thread that destroys or resets it; the source decides which threads may.
class [[nodiscard]] Subscription {
public:
    // `end(source, id)` removes the listener `id` from the live source.
    using EndFunction = void (*)(void* source, std::uint64_t id);

    Subscription() = default;
    Subscription(std::weak_ptr<void> source, EndFunction end, std::uint64_t id)
        : _source(std::move(source)), _end(end), _id(id) {}
    ~Subscription() { Reset(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : _source(std::move(other._source)), _end(std::exchange(other._end, nullptr)),
          _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _source = std::move(other._source);
            _end = std::exchange(other._end, nullptr);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }

    // Ends the listening now; does nothing when it already ended.
    void Reset() {
        const EndFunction end = std::exchange(_end, nullptr);
        std::shared_ptr<void> source = std::exchange(_source, {}).lock();
        if (end != nullptr && source) {
            end(source.get(), _id);
        }
        _id = 0;
    }

    // True until reset or moved from, and while the source lives.
    bool IsActive() const { return _end != nullptr && !_source.expired(); }
    explicit operator bool() const { return IsActive(); }

private:
    std::weak_ptr<void> _source;
    EndFunction _end = nullptr;
    std::uint64_t _id = 0;
};

} // namespace Engine
