#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KorvFramework::Network {

// Everything the transport needs to send one request.
struct HttpRequest {
    std::string url;
    std::string method = "POST";
    double timeoutSeconds = 10;
    // No value: the request goes out without a body.
    std::optional<std::string> body;
    std::string contentType = "application/json";
    // In sending order; names and values are sent as given.
    std::vector<std::pair<std::string, std::string>> headers;
};

} // namespace KorvFramework::Network
