#pragma once

#include <cstdint>

namespace KorvFramework::Network {

// Codes of a NetworkException. Negative values are the client's own; positive ones are the
// server's result codes that the game shows a dedicated message for. Any other server code is
// carried unchanged (a NetworkErrorType may hold a value that has no name here).
enum class NetworkErrorType : int32_t {
    Unknown = -1,
    // A failure that was not yet a NetworkException when the typed call ended.
    HttpError = -2,
    // Transport failure, an answer that is not a JSON object, or one that does not fit the
    // requested result type.
    ParseError = -3,
    AmountNotEnough = 2003,
    DiamondNotEnough = 3002,
    OrderFailed = 100014,
};

} // namespace KorvFramework::Network
