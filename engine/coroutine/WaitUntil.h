#pragma once

#include <functional>

namespace Engine {

// co_await inside a Routine: the condition is checked once per frame, from the next frame on;
// the routine resumes in the first frame it returns true.
struct WaitUntil {
    std::function<bool()> condition;
};

} // namespace Engine
