#pragma once

#include <string>

namespace Engine::Ios {

// Strings cross the native boundary as C strings; native code may pass null for "none".
class NativeString {
public:
    NativeString() = delete;

    static std::string From(const char* text) { return text != nullptr ? std::string(text) : std::string(); }
};

} // namespace Engine::Ios
