#pragma once

namespace Engine {

// co_await inside a Routine: resumes on the first frame whose game time reaches now + seconds
// (never in the frame that started the wait).
struct WaitForSeconds {
    double seconds = 0;
};

} // namespace Engine
