// Store answers: gold for diamonds, and real-money orders verified against the orders of the
// payment service. Signed requests are accepted once, within the time window, from their
// own player only; every balance change commits with the record of what caused it.
#include "framework/util/StringExtension.h"
#include "game/protocol/PayResultInfo.h"
#include "server/GameService.h"
#include "server/RandomToken.h"
#include "server/ServerSettings.h"
#include "server/rest/ApiError.h"
#include "server/rest/Endpoints.h"
#include "server/storage/GiftPackTable.h"
#include "server/storage/OrderTable.h"

#include <algorithm>

#include <openssl/crypto.h>

namespace KestroCatServer {

using KorvFramework::Extensions::StringExtension;

namespace {

constexpr size_t MaxIdLength = 128;
constexpr const char* GoldRewardId = "2";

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

void CheckTime(const RestContext& context, int64_t requestTime) {
    const int64_t nowSeconds = context.game.Now() / 1000;
    const int64_t window = context.settings.rules.orderWindowSeconds;
    if (requestTime < nowSeconds - window || requestTime > nowSeconds + window) {
        throw ApiError(ApiCode::OrderFailed, "\"requestTime\" is outside the accepted window");
    }
}

// A sign is good for one request; a replay of it (a resent request) credits nothing.
void UseSign(const RestContext& context, GameService::PlayerWork& work, const std::string& sign) {
    // Signs older than twice the window can no longer come with an accepted time.
    const int64_t forgetBefore = work.now - 2000 * context.settings.rules.orderWindowSeconds - 60000;
    if (!OrderTable::UseSign(work.db, sign, work.now, forgetBefore)) {
        throw ApiError(ApiCode::OrderFailed, "this request was handled already");
    }
}

int Add(int balance, int amount) {
    return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(balance) + amount, INT32_MAX));
}

} // namespace

nlohmann::json ShopCenterEndpoint(RestContext& context) {
    const GameRules& rules = context.settings.rules;
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        nlohmann::json products = nlohmann::json::array();
        for (const auto& product : rules.coinProducts) {
            products.push_back({{"kestroProductId", product.id},
                                {"currencyMap", {{"diamond", product.diamond}}},
                                {"rewardList", {{{"rewardId", GoldRewardId}, {"count", product.coin}}}}});
        }
        return nlohmann::json{{"transactionRecord", OrderTable::CreditedProducts(work.db, context.unionId)},
                              {"shopDiamond2Coin", std::move(products)}};
    });
}

nlohmann::json BuyProductionEndpoint(RestContext& context) {
    const std::string unionId = BodyString(context.body, "unionId");
    const std::string productId = BodyString(context.body, "kestroProductId");
    const int64_t requestTime = BodyInt64(context.body, "requestTime");
    const std::string sign = BodyString(context.body, "sign");
    CheckSign(unionId + productId + std::to_string(requestTime), sign);
    CheckCaller(context, unionId);
    CheckTime(context, requestTime);
    const CoinProduct* product = context.settings.rules.FindCoinProduct(productId);
    if (product == nullptr) {
        throw ApiError(ApiCode::OrderFailed, "unknown product");
    }
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        UseSign(context, work, sign);
        PlayerRecord& r = work.record;
        if (r.diamond < product->diamond) {
            throw ApiError(ApiCode::NotEnoughDiamond, "not enough diamonds");
        }
        r.diamond -= product->diamond;
        r.coin = Add(r.coin, product->coin);
        work.changed = true;
        return KestroCat::Model::PayResultInfo{
            .serverProductId = product->id, .diamond = r.diamond, .coin = r.coin}
            .ToJson();
    });
}

nlohmann::json SaveOrderEndpoint(RestContext& context) {
    const std::string unionId = BodyString(context.body, "unionId");
    const std::string casId = BodyString(context.body, "casId");
    const std::string orderNum = BodyString(context.body, "orderNum");
    const int64_t requestTime = BodyInt64(context.body, "requestTime");
    const std::string sign = BodyString(context.body, "sign");
    CheckSign(unionId + casId + orderNum + std::to_string(requestTime), sign);
    CheckCaller(context, unionId);
    CheckTime(context, requestTime);
    const GameRules& rules = context.settings.rules;
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        UseSign(context, work, sign);
        const auto order = OrderTable::Find(work.db, orderNum);
        if (!order) {
            throw ApiError(ApiCode::OrderFailed, "order not known to the payment service");
        }
        if (order->casId != casId || work.record.casId != casId) {
            throw ApiError(ApiCode::OrderFailed, "the order belongs to another player");
        }
        if (order->creditedMs != 0) {
            throw ApiError(ApiCode::OrderFailed, "the order was credited already");
        }
        const StoreProduct* product = rules.FindStoreProduct(order->productId);
        if (product == nullptr) {
            throw ApiError(ApiCode::OrderFailed, "the order's product is no longer sold");
        }
        OrderTable::MarkCredited(work.db, orderNum, context.unionId, work.now);
        KestroCat::Model::PayResultInfo answer{.serverProductId = product->id};
        if (product->giftPack.empty()) {
            work.record.diamond = Add(work.record.diamond, product->diamond);
            answer.diamond = work.record.diamond;
            answer.rewardCount = product->diamond;
        } else {
            const GiftPackRule* pack = rules.GiftPack(product->giftPack);
            auto state = GiftPackTable::Load(work.db, context.unionId, pack->name, pack->rows.size());
            state.vip = true;
            GiftPackTable::Save(work.db, context.unionId, pack->name, state);
        }
        work.changed = true;
        return answer.ToJson();
    });
}

// The sandbox payment service: creates an order for a placement, as a real payment service
// would after a completed payment. The order is bound to the account ("casId") it was made for.
nlohmann::json SandboxOrderEndpoint(RestContext& context) {
    const std::string placementId = BodyString(context.body, "placementId");
    const std::string casId = BodyString(context.body, "casId");
    if (casId.empty() || casId.size() > MaxIdLength) {
        throw ApiError(ApiCode::MalformedBody, "\"casId\" must be 1 to 128 characters");
    }
    const auto& placements = context.settings.rules.placements;
    const auto placement = placements.find(placementId);
    if (placement == placements.end()) {
        throw ApiError(ApiCode::OrderFailed, "unknown placement");
    }
    OrderTable::Order order;
    order.orderNum = "sbx" + RandomToken::Hex(16);
    order.casId = casId;
    order.placementId = placementId;
    order.productId = placement->second;
    order.createdMs = context.game.Now();
    context.database.Transaction([&](SQLite::Database& db) { OrderTable::Create(db, order); });
    return {{"orderNum", order.orderNum},
            {"placementId", placementId},
            {"productId", order.productId},
            {"productName", order.productId}};
}

} // namespace KestroCatServer
