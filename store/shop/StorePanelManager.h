#pragma once

#include "engine/coroutine/Task.h"
#include "framework/Singleton.h"
#include "game/protocol/OrderRequests.h"
#include "game/protocol/PayResultInfo.h"
#include "game/protocol/ShopCenterInfo.h"
#include "store/pay/KorvProductInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Manager {

// What the store screen shows and does: the diamond products with their store prices, the
// gold products of the server and the products already bought; buying gold with diamonds; and
// applying every purchase result to the player's state (the state store sets the totals the
// server sent). Main thread only.
class StorePanelManager : public KorvFramework::Singleton<StorePanelManager> {
public:
    using LoadCallback = std::function<void(bool)>;
    using PayCallback = std::function<void(std::optional<Model::PayResultInfo>)>;

    static constexpr double ToastSeconds = 3;
    // The gold product whose icon stands in for a product without one.
    static constexpr const char* FallbackCoinProductId = "shop_diamond2coin_20";

    // The server call of a gold purchase; by default NetworkClient's. Tests put their own here.
    std::function<Engine::Task<Model::PayResultInfo>(const Model::BuyCoinProduction&)> buyProduction;

    StorePanelManager();

    // Loads the store's data under one overlay hold: complete(true) once the shop-centre data,
    // the gold products and the diamond products are in, complete(false) when the shop-centre
    // request failed (the payment manager toasted it). Also verifies again the orders paid but
    // not yet verified.
    void GetShopData(LoadCallback complete);

    // The player's diamonds reach the product's price (0 without a price).
    bool CanBuy(const Model::CoinProductInfo& product) const;
    // The table text for the product's id, else the term "Coin".
    static std::string GetCoinProductDesc(const Model::CoinProductInfo& product);
    // "Store/store-coin-<id>"; the fallback product's for an empty id.
    static std::string GetCoinProductIcon(const Model::CoinProductInfo* product);
    static std::string GetDiamondProductIcon(const Model::KorvProductInfo& product) {
        return product.IconPatch;
    }
    // Not bought before.
    bool IsNotBuy(const Model::KorvProductInfo& product) const;

    // Buys the gold product under one overlay hold; callback (may be empty) hears the result
    // after it was applied, or none after a failure (logged and toasted; nothing changed).
    void BuyCoinProduction(const std::string& productId, PayCallback callback);
    // Sets the totals the result carries (one "BASEUSERINFOCHANGE" when it carries any) and
    // records its product.
    void UpdatePayResult(const Model::PayResultInfo& result);
    // Records a bought product with the payment manager; "UPDATETRANSACTIONRECRODLIST" when it
    // is new.
    void UpdateTransactionRecordList(const std::string& id);

    // The payment manager's bought products.
    const std::vector<std::string>& TransactionRecordList() const;
    std::vector<Model::KorvProductInfo> DiamondList;
    std::vector<Model::CoinProductInfo> CoinList;

private:
    // Answers that arrive after the manager is gone touch nothing of it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace KestroCat::Manager
