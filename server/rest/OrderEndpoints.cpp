// Store answers. The catalogue is empty and no payment service is connected yet, so a
// correctly signed order is refused with the order-failed code rather than credited.
#include "framework/util/StringExtension.h"
#include "server/GameService.h"
#include "server/rest/ApiError.h"
#include "server/rest/Endpoints.h"

#include <openssl/crypto.h>

namespace KestroCatServer {

using KorvFramework::Extensions::StringExtension;

namespace {

void CheckSign(const std::string& signedText, const std::string& sign) {
    const std::string expected = StringExtension::Sha256Hex(signedText);
    if (sign.size() != expected.size() || CRYPTO_memcmp(sign.data(), expected.data(), sign.size()) != 0) {
        throw ApiError(ApiCode::MalformedBody, "bad sign");
    }
}

void CheckCaller(const RestContext& context, const std::string& unionId) {
    if (unionId != context.unionId) {
        throw ApiError(ApiCode::MalformedBody, "\"unionId\" is not the caller");
    }
}

} // namespace

nlohmann::json ShopCenterEndpoint(RestContext& context) {
    context.game.Player(context.unionId);
    return {{"transactionRecord", nlohmann::json::array()}, {"shopDiamond2Coin", nlohmann::json::array()}};
}

nlohmann::json SaveOrderEndpoint(RestContext& context) {
    const std::string unionId = BodyString(context.body, "unionId");
    const std::string casId = BodyString(context.body, "casId");
    const std::string orderNum = BodyString(context.body, "orderNum");
    const int64_t requestTime = BodyInt64(context.body, "requestTime");
    CheckSign(unionId + casId + orderNum + std::to_string(requestTime), BodyString(context.body, "sign"));
    CheckCaller(context, unionId);
    throw ApiError(ApiCode::OrderFailed, "order not known to the payment service");
}

nlohmann::json BuyProductionEndpoint(RestContext& context) {
    const std::string unionId = BodyString(context.body, "unionId");
    const std::string productId = BodyString(context.body, "kestroProductId");
    const int64_t requestTime = BodyInt64(context.body, "requestTime");
    CheckSign(unionId + productId + std::to_string(requestTime), BodyString(context.body, "sign"));
    CheckCaller(context, unionId);
    throw ApiError(ApiCode::OrderFailed, "unknown product");
}

} // namespace KestroCatServer
