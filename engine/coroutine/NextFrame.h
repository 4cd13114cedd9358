#pragma once

namespace Engine {

// co_await inside a Routine: resumes in the next frame's routine step.
struct NextFrame {};

} // namespace Engine
