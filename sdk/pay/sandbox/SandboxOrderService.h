#pragma once

#include "engine/coroutine/Task.h"

#include <nlohmann/json.hpp>
#include <string>

namespace KorvSDK::InAppPurchase::Sandbox {

struct SandboxOrderRequest {
    std::string placementId;
    std::string casId; // the player's account-service id given to InitIAP
    std::string developerExtra;
};

struct SandboxOrder {
    std::string orderNum;
    std::string productId;   // empty when the service did not say
    std::string productName; // empty when the service did not say
};

// Creates orders at the reference server's sandbox payment service through the game's REST
// client (its envelope, identity headers, certificate rules and request log):
//   POST <base>/sandbox/pay/v1/order  {"placementId", "casId", "developerExtra"}
//   -> {"c": 0, "m": ..., "d": {"orderNum", "placementId", "productId", "productName"}}
// Only "orderNum" is required in the answer. Main thread.
class SandboxOrderService {
public:
    static constexpr const char* kPath = "/sandbox/pay/v1/order";

    SandboxOrderService(std::string baseUrl, double timeoutSeconds)
        : _baseUrl(std::move(baseUrl)), _timeoutSeconds(timeoutSeconds) {}

    // Fails with the REST client's NetworkException: the service's own code, -3 for transport
    // failures and for an answer without an order number.
    Engine::Task<SandboxOrder> Create(const SandboxOrderRequest& request) const;

    std::string Url() const { return _baseUrl + kPath; }
    static nlohmann::ordered_json Body(const SandboxOrderRequest& request);
    // The order inside a successful envelope; throws NetworkException(-3) when it has none.
    static SandboxOrder ReadAnswer(const std::string& envelope);

private:
    std::string _baseUrl;
    double _timeoutSeconds;
};

} // namespace KorvSDK::InAppPurchase::Sandbox
