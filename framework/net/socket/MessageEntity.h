#pragma once

#include <cstdint>
#include <string>

namespace KorvFramework::Socket {

// A received message text and when its frame arrived (Unix milliseconds, UTC), which may be
// frames before it is handled.
struct MessageEntity {
    std::string Message;
    int64_t Time = 0;
};

} // namespace KorvFramework::Socket
