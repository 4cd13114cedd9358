#pragma once

#include "framework/net/rest/HttpRequest.h"

#include <string>
#include <string_view>

namespace KorvFramework::Network {

// The REST request log's texts. Values of fields that carry tokens, signatures or
// credentials are replaced by Mask, at any depth of a JSON body or answer.
class RequestLog {
public:
    RequestLog() = delete;

    static constexpr std::string_view Mask = "***";
    // Text that is not JSON is written as is, cut after this many bytes.
    static constexpr size_t MaxPlainTextBytes = 2048;

    // Whether a field of this name is secret: names containing "token", "secret", "password",
    // "credential", "authorization" or "cookie", and the exact names "sign", "signature",
    // "code" (a login code) and "clientId"/"client_id" (ignoring case, '_' and '-').
    static bool IsSecretKey(std::string_view key);
    // JSON text with every secret field's value masked; other text shortened.
    static std::string Masked(std::string_view text);

    // "Request: <url>\nHeader: <headers as JSON>\nBody: <body>\nResponse: <response>".
    static std::string Exchange(const HttpRequest& request, std::string_view response);
    // The same with "Error: <description>" in place of the response.
    static std::string Failure(const HttpRequest& request, std::string_view error);

private:
    static std::string Preamble(const HttpRequest& request);
};

} // namespace KorvFramework::Network
