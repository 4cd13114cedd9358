#pragma once

#include "server/rest/RestContext.h"

#include <nlohmann/json.hpp>

namespace KestroCatServer {

// One function per game API path; each returns the envelope's "d".

// "/kestro/v1/index"
nlohmann::json MainPageEndpoint(RestContext& context);
// "/cat/v1/checkUserRegister"
nlohmann::json CheckUserRegisterEndpoint(RestContext& context);

// "/kestro/level/v1/current", "/kestro/level/v1/chapter", "/kestro/level/v1/attack",
// "/kestro/level/v1/reward", "/kestro/level/v1/mop-up"
nlohmann::json AdventureCurrentEndpoint(RestContext& context);
nlohmann::json AdventureChapterEndpoint(RestContext& context);
nlohmann::json AdventureAttackEndpoint(RestContext& context);
nlohmann::json AdventureRewardEndpoint(RestContext& context);
nlohmann::json AdventureMopUpEndpoint(RestContext& context);

// "/kestro/benefits/v1/update", "/kestro/benefits/v1/benefit-list",
// "/kestro/benefits/v1/receive-grow-reward"
nlohmann::json BenefitsUpdateEndpoint(RestContext& context);
nlohmann::json BenefitListEndpoint(RestContext& context);
nlohmann::json ReceiveGrowRewardEndpoint(RestContext& context);

// "/order/v1/shopCenter", "/order/v1/saveOrder", "/order/v1/buy-production"
nlohmann::json ShopCenterEndpoint(RestContext& context);
nlohmann::json SaveOrderEndpoint(RestContext& context);
nlohmann::json BuyProductionEndpoint(RestContext& context);

// "/sandbox/pay/v1/order" (only with the setting server.sandbox_payments)
nlohmann::json SandboxOrderEndpoint(RestContext& context);

} // namespace KestroCatServer
