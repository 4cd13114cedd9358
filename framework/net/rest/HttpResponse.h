#pragma once

#include <string>

namespace KorvFramework::Network {

// Outcome of one HTTP exchange. A transport failure (no connection, time-out, rejected
// certificate) or an error status leaves a description in `error`.
struct HttpResponse {
    long status = 0; // 0 when no HTTP answer arrived
    std::string body;
    std::string error;

    bool Succeeded() const { return error.empty(); }
};

} // namespace KorvFramework::Network
