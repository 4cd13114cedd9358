#pragma once

#include <stdexcept>
#include <string>

namespace KorvFramework {

// Raised by MulticastProxy::Send when it reaches a listener registered for another payload
// type under the same name: a programming error, never swallowed by the bus.
class MulticastTypeMismatchException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace KorvFramework
