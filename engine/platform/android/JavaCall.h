#pragma once

#include "engine/platform/android/JavaValue.h"

#include <cstdint>
#include <string>

namespace Engine::Android {

// One call as the recording runtime saw it. objectId is 0 for static calls and constructors.
struct JavaCall {
    std::string className;
    std::uint64_t objectId = 0;
    std::string method;
    JavaArgs args;

    // "Class.method(arg, arg)" or "Class#3.method(arg)".
    std::string ToString() const;
};

} // namespace Engine::Android
