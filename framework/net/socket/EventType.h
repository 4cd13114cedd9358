/*
 * Tells apart the kinds of event a receive pipe carries.
 */
#pragma once

#include <cstdint>

namespace KorvFramework::Socket {

enum class EventType : int32_t {
    Connected = 0,
    Data = 1,
    Disconnected = 2,
};

} // namespace KorvFramework::Socket
