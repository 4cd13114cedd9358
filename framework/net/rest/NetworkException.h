#pragma once

#include "framework/net/rest/NetworkErrorType.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace KorvFramework::Network {

// The one failure type of a REST call. Callers log what() for developers and show
// GetToastMessage() to the player.
class NetworkException : public std::runtime_error {
public:
    NetworkException();
    explicit NetworkException(int code);
    NetworkException(int code, const std::string& message);
    NetworkException(int code, const std::string& message, std::exception_ptr inner);

    int Code() const { return code; }
    NetworkErrorType ErrorCode() const { return static_cast<NetworkErrorType>(code); }
    // The failure that caused this one, or null.
    std::exception_ptr Inner() const { return _inner; }

    // Localization term of the message shown for a code: "Common/NoCoin", "Common/NoDiamond",
    // "Pay/PurchaseFail", or "NetworkError" for everything else.
    static std::string_view ToastTerm(int code);
    // The localized text of ToastTerm(Code()).
    std::string GetToastMessage() const;

    int code = static_cast<int>(NetworkErrorType::Unknown);

private:
    std::exception_ptr _inner;
};

// The text a failed request shows the player: GetToastMessage() of a NetworkException, the
// "NetworkError" text for any other failure (and for none).
std::string ToastMessageOf(const std::exception_ptr& failure);

} // namespace KorvFramework::Network
