/*
 * Reads typed fields from a request body and refuses a missing or mistyped one with an ApiError
 * that names the key. Handlers can therefore use the returned value without checking its type.
 */
#include "server/rest/RestContext.h"

#include "server/rest/ApiError.h"

namespace KestroCatServer {

int64_t BodyInt64(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end()) {
        throw ApiError(ApiCode::MalformedBody, std::string("missing \"") + key + "\"");
    }
    // Accepts signed and unsigned integers; 3.0 is a float to the JSON library and is refused.
    if (!it->is_number_integer()) {
        throw ApiError(ApiCode::MalformedBody, std::string("\"") + key + "\" must be a whole number");
    }
    // The JSON reader keeps 2^63 and above as unsigned; read as int64 they would wrap to negatives.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        throw ApiError(ApiCode::MalformedBody, std::string("\"") + key + "\" is out of range");
    }
    return it->get<int64_t>();
}

// Narrows only after a range check: 2147483648 passes BodyInt64 but is refused here.
int BodyInt(const nlohmann::json& body, const char* key) {
    const int64_t value = BodyInt64(body, key);
    if (value < INT32_MIN || value > INT32_MAX) {
        throw ApiError(ApiCode::MalformedBody, std::string("\"") + key + "\" is out of range");
    }
    return static_cast<int>(value);
}

// An empty text is accepted, so callers that need content check for it themselves.
std::string BodyString(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end()) {
        throw ApiError(ApiCode::MalformedBody, std::string("missing \"") + key + "\"");
    }
    if (!it->is_string()) {
        throw ApiError(ApiCode::MalformedBody, std::string("\"") + key + "\" must be a text");
    }
    return it->get<std::string>();
}

} // namespace KestroCatServer
