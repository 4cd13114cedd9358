/*
 * Builds the failures of a REST call and chooses the text the player sees for them. The shorter
 * constructors delegate towards the one taking an inner failure, which alone fills the fields. A
 * code is mapped to a localization term, which is looked up when the text is asked for, not when
 * the exception is built.
 */
#include "framework/net/rest/NetworkException.h"

#include "engine/platform/Localization.h"

namespace KorvFramework::Network {

namespace {

std::string DefaultMessage(int code) {
    return "network error (code " + std::to_string(code) + ")";
}

} // namespace

NetworkException::NetworkException() : NetworkException(static_cast<int>(NetworkErrorType::Unknown)) {}

NetworkException::NetworkException(int code) : NetworkException(code, DefaultMessage(code)) {}

NetworkException::NetworkException(int code, const std::string& message)
    : NetworkException(code, message, nullptr) {}

NetworkException::NetworkException(int code, const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), code(code), _inner(std::move(inner)) {}

std::string_view NetworkException::ToastTerm(int code) {
    switch (static_cast<NetworkErrorType>(code)) {
    case NetworkErrorType::AmountNotEnough:
        return "Common/NoCoin";
    case NetworkErrorType::DiamondNotEnough:
        return "Common/NoDiamond";
    case NetworkErrorType::OrderFailed:
        return "Pay/PurchaseFail";
    default:
        return "NetworkError";
    }
}

std::string NetworkException::GetToastMessage() const {
    return Engine::Localization::Get(ToastTerm(code));
}

std::string ToastMessageOf(const std::exception_ptr& failure) {
    if (failure) {
        try {
            // An exception_ptr cannot be inspected directly, so it is rethrown to learn its type;
            // anything but a NetworkException falls through to the text of Unknown below.
            std::rethrow_exception(failure);
        } catch (const NetworkException& e) {
            return e.GetToastMessage();
        } catch (...) {
        }
    }
    return Engine::Localization::Get(
        NetworkException::ToastTerm(static_cast<int>(NetworkErrorType::Unknown)));
}

} // namespace KorvFramework::Network
