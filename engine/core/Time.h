#pragma once

#include <cstdint>

namespace Engine {

// The frame clock. Read on the main thread; Application advances it once per frame.
class Time {
public:
    Time() = delete;

    // Seconds of game time at the start of the current frame.
    static double GameTime();
    // Seconds between the start of the previous frame and this one.
    static double DeltaTime();
    // Number of frames started so far; the first frame is 1.
    static std::uint64_t FrameCount();

    // Used by Application only.
    static void SetFrame(double gameTime, double deltaTime, std::uint64_t frameCount);
    static void Reset();
};

} // namespace Engine
