/*
 * Builds the log text of a REST exchange, with values under secret names replaced. Both kinds of
 * entry share one preamble of URL, headers and body, then append the answer or the error. Bodies
 * and answers are parsed, masked as a tree and written out again, so their spacing in the log may
 * differ from the text on the wire.
 */
#include "framework/net/rest/RequestLog.h"

#include "framework/net/rest/RestEnvelope.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

namespace KorvFramework::Network {

namespace {

// Folds spellings together: "Client-Id" and "client_id" both become "clientid", so the words in
// IsSecretKey must be lower case without separators.
std::string Normalized(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (const char ch : key) {
        if (ch == '_' || ch == '-') {
            continue;
        }
        // The cast to unsigned char matters because std::tolower is undefined for negative char
        // values.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    }
    return out;
}

void MaskInPlace(nlohmann::ordered_json& node) {
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            if (RequestLog::IsSecretKey(key)) {
                // The whole value is replaced, so an object or array under a secret name
                // disappears instead of being walked.
                value = std::string(RequestLog::Mask);
            } else {
                MaskInPlace(value);
            }
        }
    } else if (node.is_array()) {
        for (auto& item : node) {
            MaskInPlace(item);
        }
    }
}

} // namespace

bool RequestLog::IsSecretKey(std::string_view key) {
    static constexpr std::array<std::string_view, 6> contained = {"token",      "secret",        "password",
                                                                  "credential", "authorization", "cookie"};
    // These must match the full name; as substrings, "sign" would also hide "design" and "code"
    // would hide "barcode".
    static constexpr std::array<std::string_view, 4> exact = {"sign", "signature", "code", "clientid"};
    const std::string name = Normalized(key);
    return std::any_of(contained.begin(), contained.end(),
                       [&](std::string_view word) { return name.find(word) != std::string::npos; }) ||
           std::find(exact.begin(), exact.end(), name) != exact.end();
}

std::string RequestLog::Masked(std::string_view text) {
    // Same depth limit as the envelope reader, so masking never recurses without bound.
    if (!RestEnvelope::NestsTooDeeply(text)) {
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!parsed.is_discarded()) {
            MaskInPlace(parsed);
            return parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        }
    }
    if (text.size() <= MaxPlainTextBytes) {
        return std::string(text);
    }
    return std::string(text.substr(0, MaxPlainTextBytes)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string RequestLog::Preamble(const HttpRequest& request) {
    nlohmann::ordered_json headers = nlohmann::ordered_json::object();
    for (const auto& [name, value] : request.headers) {
        // A header name that occurs twice is logged once, with its last value.
        headers[name] = IsSecretKey(name) ? std::string(Mask) : value;
    }
    // Header values have not passed a JSON parser, so they may hold invalid UTF-8; the replace
    // handler substitutes those bytes where dump would otherwise throw.
    return "Request: " + request.url +
           "\nHeader: " + headers.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
           "\nBody: " + (request.body ? Masked(*request.body) : std::string());
}

std::string RequestLog::Exchange(const HttpRequest& request, std::string_view response) {
    return Preamble(request) + "\nResponse: " + Masked(response);
}

std::string RequestLog::Failure(const HttpRequest& request, std::string_view error) {
    return Preamble(request) + "\nError: " + std::string(error);
}

} // namespace KorvFramework::Network
