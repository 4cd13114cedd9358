/*
 * Numbers the link states; a zero-initialised value reads as Connected.
 */
#pragma once

#include <cstdint>

namespace KorvFramework::Socket {

enum class TCPState : int32_t {
    Connected = 0,
    Connecting = 1,
    Disconnected = 2,
};

} // namespace KorvFramework::Socket
