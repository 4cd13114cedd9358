#pragma once

#include "framework/util/DecodeError.h"

#include <cstddef>
#include <string>

namespace KorvFramework::Socket {

// A frame header announcing 0 bytes or more than the connection's limit. The stream can
// no longer be trusted to be in step, so the receiver closes the connection.
class FrameHeaderError : public Utility::DecodeError {
public:
    FrameHeaderError(size_t announced, size_t limit)
        : Utility::DecodeError("possible header attack with a header of: " + std::to_string(announced) +
                               " bytes."),
          _announced(announced), _limit(limit) {}

    size_t Announced() const { return _announced; }
    size_t Limit() const { return _limit; }

private:
    size_t _announced = 0;
    size_t _limit = 0;
};

} // namespace KorvFramework::Socket
