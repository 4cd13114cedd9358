/*
 * Drives coroutines by polling: a timed or conditional co_await records in the promise what is
 * awaited and the current frame, and a later Step asks the promise whether that wait is over
 * before resuming the body. An unfinished child routine lives in its parent's promise and is
 * stepped by the parent's readiness check, so one Step on the outermost routine advances the whole
 * nested chain. A child's exception is rethrown at the parent's co_await.
 */
#include "engine/coroutine/Routine.h"

#include "engine/core/Time.h"

namespace Engine {
namespace {
// Game times are sums of frame steps; a due time one rounding error above the clock is still due.
constexpr double kTimeTolerance = 1e-9;
} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

bool Routine::Begin() {
    if (IsDone()) {
        return true;
    }
    _handle.resume();
    return _handle.done();
}

bool Routine::Step() {
    if (IsDone()) {
        return true;
    }
    if (!_handle.promise().IsReady()) {
        return false;
    }
    _handle.resume();
    return _handle.done();
}

std::exception_ptr Routine::Error() const {
    return _handle ? _handle.promise().error : nullptr;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    BeginWait(WaitKind::Seconds);
    dueTime = Time::GameTime() + wait.seconds;
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    BeginWait(WaitKind::NextFrame);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    BeginWait(WaitKind::Until);
    condition = std::move(wait.condition);
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine routine) {
    ChildAwaiter awaiter{this};
    auto owned = std::make_unique<Routine>(std::move(routine));
    // A child that ends without suspending never parks the parent; its error is copied out first
    // because the child's frame dies with owned on return.
    if (owned->Begin()) {
        awaiter.finishedAtOnce = true;
        awaiter.childError = owned->Error();
        return awaiter;
    }
    BeginWait(WaitKind::Child);
    child = std::move(owned);
    return awaiter;
}

void Routine::promise_type::ChildAwaiter::await_resume() {
    std::exception_ptr failure = childError;
    if (!finishedAtOnce && parent->child) {
        // Taken before the reset, which destroys the child's promise and the error stored in it.
        failure = parent->child->Error();
        parent->child.reset();
    }
    parent->waitKind = WaitKind::None;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void Routine::promise_type::BeginWait(WaitKind kind) {
    waitKind = kind;
    suspendedInFrame = Time::FrameCount();
}

bool Routine::promise_type::IsReady() {
    if (waitKind == WaitKind::Child) {
        // The child keeps its own frame rules; the parent continues in the step its child ends.
        return child == nullptr || child->Step();
    }
    // A wait begun in frame 7 is first considered in frame 8, even WaitForSeconds with 0.
    if (Time::FrameCount() <= suspendedInFrame) {
        return false;
    }
    switch (waitKind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
        return true;
    case WaitKind::Seconds:
        // Ten steps of 0.1 add up to 0.9999999999999999, which still meets a due time of 1.0.
        return Time::GameTime() + kTimeTolerance >= dueTime;
    case WaitKind::Until:
    case WaitKind::Task:
        return !condition || condition();
    case WaitKind::Child:
        break;
    }
    return true;
}

} // namespace Engine
