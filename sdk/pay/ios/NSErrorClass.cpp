/*
 * Turns the native error JSON into an NSErrorClass whose code stays text but is known to be
 * numeric once Parse has returned. Parse reads both fields through TextOrNumber and then tests the
 * code with ReadInt, so Code can repeat the conversion later without reporting errors.
 */
#include "sdk/pay/ios/NSErrorClass.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace KorvSDK::InAppPurchase {

namespace {

// The whole text must be one int: "12" passes, while "12a", "+12" and empty text fail.
bool ReadInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// An integer 5 becomes "5"; a fraction or a boolean throws.
std::string TextOrNumber(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return {};
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    if (it->is_number_integer()) {
        return std::to_string(it->get<long long>());
    }
    throw std::runtime_error(std::string("field ") + key + " is not a string");
}

} // namespace

NSErrorClass NSErrorClass::Parse(std::string_view json) {
    NSErrorClass error;
    if (json.empty()) {
        return error;
    }
    nlohmann::json document = nlohmann::json::parse(json);
    if (document.is_null()) {
        return error;
    }
    if (!document.is_object()) {
        throw std::runtime_error("error json is not an object");
    }
    // An absent, null or empty code keeps the default "0".
    if (std::string code = TextOrNumber(document, "code"); !code.empty()) {
        error.code = std::move(code);
    }
    error.msg = TextOrNumber(document, "msg");
    int value = 0;
    if (!ReadInt(error.code, value)) {
        throw std::runtime_error("code is not an integer: " + error.code);
    }
    return error;
}

int NSErrorClass::Code() const {
    int value = 0;
    ReadInt(code, value);
    return value;
}

} // namespace KorvSDK::InAppPurchase
