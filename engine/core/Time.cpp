#include "engine/core/Time.h"

#include <atomic>

namespace Engine {
namespace {
// Atomics so a worker thread that peeks at the clock reads a whole value.
std::atomic<double> g_gameTime = 0;
std::atomic<double> g_deltaTime = 0;
std::atomic<std::uint64_t> g_frameCount = 0;
} // namespace

double Time::GameTime() {
    return g_gameTime.load(std::memory_order_relaxed);
}
double Time::DeltaTime() {
    return g_deltaTime.load(std::memory_order_relaxed);
}
std::uint64_t Time::FrameCount() {
    return g_frameCount.load(std::memory_order_relaxed);
}

void Time::SetFrame(double gameTime, double deltaTime, std::uint64_t frameCount) {
    g_gameTime.store(gameTime, std::memory_order_relaxed);
    g_deltaTime.store(deltaTime, std::memory_order_relaxed);
    g_frameCount.store(frameCount, std::memory_order_relaxed);
}

void Time::Reset() {
    SetFrame(0, 0, 0);
}

} // namespace Engine
