#pragma once

#include <stdexcept>

namespace KorvFramework::Utility {

// Thrown by every decoder of outside input (hexadecimal, Base64, cipher texts) when the
// input is malformed. Callers that handle network or file data catch this one type.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace KorvFramework::Utility
