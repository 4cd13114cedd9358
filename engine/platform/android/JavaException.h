#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Android {

// What a failed Java call turns into: a class or method that cannot be found, a Java exception
// thrown by the callee, a result of another type than asked for, or no Java runtime at all.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine::Android
