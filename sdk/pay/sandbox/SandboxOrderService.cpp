/*
 * Creates an order by posting a JSON body and turning the reply into a SandboxOrder. Create sends
 * what Body builds to Url(), and its continuation passes the reply text to ReadAnswer, whose order
 * or exception settles the returned task.
 */
#include "sdk/pay/sandbox/SandboxOrderService.h"

#include "engine/coroutine/TaskCompletionSource.h"
#include "framework/net/rest/KorvRestClient.h"
#include "framework/net/rest/NetworkException.h"

namespace KorvSDK::InAppPurchase::Sandbox {

using KorvFramework::Network::KorvRestClient;
using KorvFramework::Network::NetworkErrorType;
using KorvFramework::Network::NetworkException;

namespace {

constexpr int kParseError = static_cast<int>(NetworkErrorType::ParseError);

// A value of another type counts as missing: a numeric productId is merely left empty, but a
// numeric orderNum makes ReadAnswer refuse the reply.
std::string OptionalText(const nlohmann::json& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

nlohmann::ordered_json SandboxOrderService::Body(const SandboxOrderRequest& request) {
    nlohmann::ordered_json body;
    body["placementId"] = request.placementId;
    body["casId"] = request.casId;
    body["developerExtra"] = request.developerExtra;
    return body;
}

SandboxOrder SandboxOrderService::ReadAnswer(const std::string& envelope) {
    // With exceptions off, malformed text gives a discarded value that is not an object, so it
    // ends in the same error as a missing order number.
    const nlohmann::json parsed = nlohmann::json::parse(envelope, nullptr, false);
    // Points into parsed, so it must not outlive it.
    const nlohmann::json* data = nullptr;
    if (parsed.is_object()) {
        const auto found = parsed.find("d");
        if (found != parsed.end() && found->is_object()) {
            data = &*found;
        }
    }
    SandboxOrder order;
    if (data != nullptr) {
        order.orderNum = OptionalText(*data, "orderNum");
        order.productId = OptionalText(*data, "productId");
        order.productName = OptionalText(*data, "productName");
    }
    if (order.orderNum.empty()) {
        throw NetworkException(kParseError, "the sandbox payment service answered without an order number");
    }
    return order;
}

Engine::Task<SandboxOrder> SandboxOrderService::Create(const SandboxOrderRequest& request) const {
    Engine::TaskCompletionSource<SandboxOrder> source;
    Engine::Task<std::string> sent = KorvRestClient::Instance().request(
        Url(), KorvRestClient::Body(Body(request)), std::nullopt, _timeoutSeconds);
    // The captured copy of source completes the same task that GetTask returns below.
    sent.ContinueWith([source](const Engine::Task<std::string>& answer) {
        try {
            source.TrySetResult(ReadAnswer(answer.GetResult()));
        } catch (...) {
            // Passes on both a failed request, rethrown by GetResult, and a refused reply, so the
            // caller's task does not stay pending.
            source.TrySetException(std::current_exception());
        }
    });
    return source.GetTask();
}

} // namespace KorvSDK::InAppPurchase::Sandbox
