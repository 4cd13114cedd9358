// Store answers: gold for diamonds, and real-money orders verified against the orders of the
// payment service. Signed requests are accepted once, within the time window, from their
// own player only; every balance change commits with the record of what caused it.
#include "game/protocol/OrderRequests.h"
#include "game/protocol/PayResultInfo.h"
#include "game/protocol/ShopCenterInfo.h"
#include "server/GameService.h"
#include "server/RandomToken.h"
#include "server/ServerSettings.h"
#include "server/rest/ApiError.h"
#include "server/rest/Endpoints.h"
#include "server/storage/Storage.h"

#include <algorithm>

#include <openssl/crypto.h>

namespace KestroCatServer {

using KestroCat::Model::BuyCoinProduction;
using KestroCat::Model::SaveOrderModel;

namespace {

// Longest accepted "casId". The refusal text in SandboxOrderEndpoint spells out 128, so the two
// must change together.
constexpr size_t MaxIdLength = 128;
constexpr const char* GoldRewardId = "2";

// The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from both
// sides. It takes the same time wherever the first difference lies, so the duration does not tell
// how much of a guessed sign was right.
void CheckSign(const std::string& expected, const std::string& sign) {
    if (sign.size() != expected.size() || CRYPTO_memcmp(sign.data(), expected.data(), sign.size()) != 0) {
        throw ApiError(ApiCode::MalformedBody, "bad sign");
    }
}

// The sign covers the body only as sent, so the player named in it must also be the one this
// request was identified as.
void CheckCaller(const RestContext& context, const std::string& unionId) {
    if (unionId != context.unionId) {
        throw ApiError(ApiCode::MalformedBody, "\"unionId\" is not the caller");
    }
}

// The request time is in seconds and the game clock in milliseconds, hence the division. Both ends
// are accepted: with a window of 300 and a clock at 1,000,000 s, times from 999,700 to 1,000,300
// pass.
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
    // A request may be stamped a full window ahead and stay acceptable until a full window after
    // its stamp, so its sign must be remembered for two windows. With a window of 300 s that is
    // 600,000 ms, and the extra 60,000 ms are a margin.
    if (!work.tables.UseSign(sign, work.now, forgetBefore)) {
        throw ApiError(ApiCode::OrderFailed, "this request was handled already");
    }
}

// The sum is formed in 64 bits and capped, so a balance near the top cannot wrap to a negative
// one: 2,147,483,000 + 1,000 gives 2,147,483,647. The part above the cap is lost.
int Add(int balance, int amount) {
    return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(balance) + amount, INT32_MAX));
}

} // namespace

// Runs as player work like the purchases but alters nothing, so `changed` is left alone.
nlohmann::json ShopCenterEndpoint(RestContext& context) {
    const GameRules& rules = context.settings.rules;
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        KestroCat::Model::ShopCenterInfo shop;
        shop.TransactionRecordList = work.tables.CreditedProducts(context.unionId);
        // Makes the optional list present, so a rule set without coin products answers with an
        // empty list instead of none.
        shop.CoinProductInfoList.emplace();
        for (const auto& product : rules.coinProducts) {
            shop.CoinProductInfoList->push_back(
                {.KestroProductId = product.id,
                 .CurrencyMap = KestroCat::Model::CurrencyMapInfo{product.diamond},
                 .RewardList = {{GoldRewardId, product.coin}}});
        }
        return shop.ToJson();
    });
}

// Checks that need only the body and the rules come first and refuse before any player work
// starts. What depends on stored state, the sign's first use and the balance, is checked inside
// Update, next to the change it guards.
nlohmann::json BuyProductionEndpoint(RestContext& context) {
    BuyCoinProduction request;
    request.unionId = BodyString(context.body, BuyCoinProduction::UnionIdKey);
    request.kestroProductId = BodyString(context.body, BuyCoinProduction::ProductIdKey);
    request.requestTime = BodyInt64(context.body, BuyCoinProduction::RequestTimeKey);
    request.sign = BodyString(context.body, BuyCoinProduction::SignKey);
    CheckSign(request.ComputeSign(), request.sign);
    CheckCaller(context, request.unionId);
    CheckTime(context, request.requestTime);
    // Points into the rules held by the settings, so it stays valid while the work below uses it.
    const CoinProduct* product = context.settings.rules.FindCoinProduct(request.kestroProductId);
    if (product == nullptr) {
        throw ApiError(ApiCode::OrderFailed, "unknown product");
    }
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        UseSign(context, work, request.sign);
        PlayerRecord& r = work.record;
        // The price is compared before it is taken, so the balance cannot drop below zero; a
        // balance equal to the price is enough.
        if (r.diamond < product->diamond) {
            throw ApiError(ApiCode::NotEnoughDiamond, "not enough diamonds");
        }
        r.diamond -= product->diamond;
        const int before = r.coin;
        r.coin = Add(r.coin, product->coin);
        work.changed = true;
        // `rewardCount` is the gold really added, not the product's amount. At 2,147,483,600 gold,
        // a product of 100 reports 47 because Add stops at the cap.
        return KestroCat::Model::PayResultInfo{.serverProductId = product->id,
                                               .diamond = r.diamond,
                                               .coin = r.coin,
                                               .rewardCount = r.coin - before}
            .ToJson();
    });
}

// The request only names an order; what it pays comes from the stored order and the rules. The
// same sign, caller and time checks as in BuyProductionEndpoint run before the player work.
nlohmann::json SaveOrderEndpoint(RestContext& context) {
    SaveOrderModel request;
    request.unionId = BodyString(context.body, SaveOrderModel::UnionIdKey);
    request.casId = BodyString(context.body, SaveOrderModel::CasIdKey);
    request.orderNum = BodyString(context.body, SaveOrderModel::OrderNumKey);
    request.requestTime = BodyInt64(context.body, SaveOrderModel::RequestTimeKey);
    request.sign = BodyString(context.body, SaveOrderModel::SignKey);
    CheckSign(request.ComputeSign(), request.sign);
    CheckCaller(context, request.unionId);
    CheckTime(context, request.requestTime);
    const std::string& casId = request.casId;
    const std::string& orderNum = request.orderNum;
    const GameRules& rules = context.settings.rules;
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        UseSign(context, work, request.sign);
        const auto order = work.tables.FindOrder(orderNum);
        if (!order) {
            throw ApiError(ApiCode::OrderFailed, "order not known to the payment service");
        }
        // The account in the request must match both the order and the player's own record.
        // Comparing with the order alone would let a player claim an order by sending its owner's
        // "casId".
        if (order->casId != casId || work.record.casId != casId) {
            throw ApiError(ApiCode::OrderFailed, "the order belongs to another player");
        }
        // Looked up before CreditOrder, so an order whose product left the rules is refused
        // without being marked as credited.
        const StoreProduct* product = rules.FindStoreProduct(order->productId);
        if (product == nullptr) {
            throw ApiError(ApiCode::OrderFailed, "the order's product is no longer sold");
        }
        // The credit's primary key is the order number: of two verifications of one order, also
        // on two server instances, only one row goes in, and only its transaction pays.
        if (!work.tables.CreditOrder(orderNum, context.unionId, order->productId, work.now)) {
            throw ApiError(ApiCode::OrderFailed, "the order was credited already");
        }
        KestroCat::Model::PayResultInfo answer{.serverProductId = product->id};
        // A product pays in one of two ways: with no gift pack named it adds diamonds, otherwise
        // it unlocks the pack and the diamond fields of the answer keep their defaults.
        if (product->giftPack.empty()) {
            work.record.diamond = Add(work.record.diamond, product->diamond);
            answer.diamond = work.record.diamond;
            answer.rewardCount = product->diamond;
        } else {
            const GiftPackRule* pack = rules.GiftPack(product->giftPack);
            // The state is loaded, changed in one flag and saved whole, so the other progress in
            // the pack is kept.
            auto state = work.tables.LoadGiftPack(context.unionId, pack->name, pack->rows.size());
            state.vip = true;
            work.tables.SaveGiftPack(context.unionId, pack->name, state);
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
    // Only "casId" needs a length check, because a placement has to match a key of the rules.
    if (casId.empty() || casId.size() > MaxIdLength) {
        throw ApiError(ApiCode::MalformedBody, "\"casId\" must be 1 to 128 characters");
    }
    const auto& placements = context.settings.rules.placements;
    const auto placement = placements.find(placementId);
    if (placement == placements.end()) {
        throw ApiError(ApiCode::OrderFailed, "unknown placement");
    }
    StoredOrder order;
    order.orderNum = "sbx" + RandomToken::Hex(16);
    order.casId = casId;
    order.placementId = placementId;
    // The product is fixed when the order is made. SaveOrderEndpoint reads this stored id, so a
    // later change of the placement does not alter what the order pays.
    order.productId = placement->second;
    order.createdMs = context.game.Now();
    // The order is stored before its number is handed out, since SaveOrderEndpoint must find it by
    // that number.
    context.storage.Transaction([&](Tables& tables) { tables.CreateOrder(order); });
    return {{"orderNum", order.orderNum},
            {"placementId", placementId},
            {"productId", order.productId},
            {"productName", order.productId}};
}

} // namespace KestroCatServer
