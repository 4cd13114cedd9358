#pragma once

#include <stdexcept>
#include <string>

namespace KestroCatServer {

// Result codes of the game API envelope ("c").
enum class ApiCode : int {
    Success = 0,
    MalformedBody = 1000,
    MissingIdentity = 1001,
    UnknownAccount = 1002,
    Refused = 2001, // the game's rules do not allow it now (not reached, already claimed)
    NotEnoughGold = 2003,
    NotEnoughDiamond = 3002,
    InternalError = 5000,
    OrderFailed = 100014,
};

// A refused game API request; becomes {"c": code, "m": message, "d": null}.
class ApiError : public std::runtime_error {
public:
    ApiError(ApiCode code, const std::string& message) : std::runtime_error(message), _code(code) {}
    ApiCode Code() const { return _code; }

private:
    ApiCode _code;
};

} // namespace KestroCatServer
