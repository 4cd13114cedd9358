#pragma once

#include <string>
#include <string_view>

namespace KorvSDK::InAppPurchase {

// The native side's error JSON: {"code": "<integer as text>", "msg": "..."}.
struct NSErrorClass {
    std::string code = "0";
    std::string msg;

    // Throws std::runtime_error with the parse error's message. Null or empty text means no error.
    static NSErrorClass Parse(std::string_view json);
    // code read as an integer; Parse has checked it.
    int Code() const;
};

} // namespace KorvSDK::InAppPurchase
