/*
 * Gathers the store's two product lists and turns a gold purchase into changed player state. The
 * lists are empty until a GetShopData succeeds, and are replaced by each later success. A purchase
 * goes from BuyCoinProduction to UpdatePayResult, which sets the player's totals and then records
 * the product. Loading and buying both finish in a callback that first checks that the manager
 * still exists, then releases the loading overlay before calling the caller back. The bought
 * products are kept by the payment manager; this class only reads them and adds to them through
 * it.
 */
#include "store/shop/StorePanelManager.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/rest/NetworkException.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "store/pay/KorvPayDefine.h"
#include "store/pay/KorvPayManager.h"

#include <exception>

namespace KestroCat::Manager {

namespace {

using Define::KestroCatNotifyConstants;
using KorvFramework::Extensions::LocalizationExtension;

// The payment manager keeps its products, prices and all, from the first listing on; their
// descriptions are the catalogue's in the language shown now, as the gold products' are.
void DescribeInCurrentLanguage(std::vector<Model::KorvProductInfo>& products) {
    const std::vector<Model::KorvProductInfo> catalogue = Define::KorvPayDefine::GetDiamondList();
    for (Model::KorvProductInfo& product : products) {
        for (const Model::KorvProductInfo& entry : catalogue) {
            // Empty ids are skipped so that two entries without an id do not count as a match. A
            // product the catalogue does not list keeps the description it came with.
            if (!entry.ProductId.empty() && entry.ProductId == product.ProductId) {
                product.Desc = entry.Desc;
                break;
            }
        }
    }
}

} // namespace

StorePanelManager::StorePanelManager()
    : buyProduction(
          [](const Model::BuyCoinProduction& body) { return Network::NetworkClient::BuyProduction(body); }) {}

void StorePanelManager::GetShopData(LoadCallback complete) {
    KC_VERIFY_MAIN_THREAD("StorePanelManager::GetShopData");
    LoadingManager::Instance().ShowLoading(LocalizationExtension::Localization("Common/LoadingData"));
    auto& pay = KorvPayManager::Instance();
    // A payment whose verification failed earlier gets its next chance now.
    pay.RetryUnverifiedOrders();
    // Captured weakly, so the flag expires with the manager; a shared copy in the callback would
    // keep it alive and defeat the check. The check must stay ahead of any use of a member.
    std::weak_ptr<bool> alive = _alive;
    pay.GetMyShopCenterInfo([this, alive, complete](std::optional<Model::ShopCenterInfo> info) {
        if (alive.expired()) {
            return;
        }
        // On a failed request both lists keep what an earlier load put there, and only
        // complete(false) tells the caller.
        if (info) {
            // An answer without a gold list empties CoinList, yet still counts as a successful
            // load.
            CoinList = info->CoinProductInfoList.value_or(std::vector<Model::CoinProductInfo>{});
            DiamondList = KorvPayManager::Instance().GetPlacementInfo(Model::ProductType::Diamond, true);
            DescribeInCurrentLanguage(DiamondList);
        }
        // Released before complete runs, so whatever the callback opens or loads does not sit
        // under this hold.
        LoadingManager::Instance().HideLoading();
        if (complete) {
            complete(info.has_value());
        }
    });
}

bool StorePanelManager::CanBuy(const Model::CoinProductInfo& product) const {
    // An exact balance is enough: with 20 diamonds a price of 20 can be paid and 21 cannot.
    // BuyCoinProduction does not ask this, so a caller that wants to stop an unaffordable purchase
    // checks first.
    return UserInfoManager::Instance().BaseInfo().Gem >= product.DiamondPrice();
}

std::string StorePanelManager::GetCoinProductDesc(const Model::CoinProductInfo& product) {
    const std::string_view term = Define::KorvPayDefine::StoreCoinDescTerm(product.KestroProductId);
    return LocalizationExtension::Localization(term.empty() ? std::string_view("Coin") : term);
}

std::string StorePanelManager::GetCoinProductIcon(const Model::CoinProductInfo* product) {
    // A null product is treated like an empty id; both give
    // "Store/store-coin-shop_diamond2coin_20".
    const std::string id = product != nullptr && !product->KestroProductId.empty() ? product->KestroProductId
                                                                                   : FallbackCoinProductId;
    return "Store/store-coin-" + id;
}

bool StorePanelManager::IsNotBuy(const Model::KorvProductInfo& product) const {
    return KorvPayManager::Instance().IsNotBuyByDiamondProduct(product);
}

void StorePanelManager::BuyCoinProduction(const std::string& productId, PayCallback callback) {
    KC_VERIFY_MAIN_THREAD("StorePanelManager::BuyCoinProduction");
    LoadingManager::Instance().ShowLoading(LocalizationExtension::Localization("Purchasing"));
    Model::BuyCoinProduction body;
    body.kestroProductId = productId;
    body.OnSetSign(UserInfoManager::Instance().UnionId());
    Engine::Task<Model::PayResultInfo> task = Engine::StartTask([&] { return buyProduction(body); });
    std::weak_ptr<bool> alive = _alive;
    task.ContinueWith([this, alive, callback](const Engine::Task<Model::PayResultInfo>& done) {
        if (alive.expired()) {
            return;
        }
        LoadingManager::Instance().HideLoading();
        std::optional<Model::PayResultInfo> result;
        std::string toast;
        // GetResult rethrows a failure of the server call. Applying the result is inside the same
        // try, so an error there also ends in the toast and an empty result.
        try {
            result = done.GetResult();
            UpdatePayResult(*result);
        } catch (...) {
            // The result is already set when UpdatePayResult is what threw; without the reset the
            // toast would be skipped and the callback would hear of a success.
            result.reset();
            const std::exception_ptr error = std::current_exception();
            toast = KorvFramework::Network::ToastMessageOf(error);
            Engine::Log::Error("网络异常{}", Engine::ExceptionText(error));
        }
        if (!result) {
            UI::GameToast::ShowCenter(toast, ToastSeconds);
        }
        if (callback) {
            callback(std::move(result));
        }
    });
}

void StorePanelManager::UpdatePayResult(const Model::PayResultInfo& result) {
    // Totals come first, so listeners told of the new product find them already set. A result
    // without a product id still updates the totals but records nothing.
    UserInfoManager::Instance().ApplyPayResult(result);
    if (!result.serverProductId.empty()) {
        UpdateTransactionRecordList(result.serverProductId);
    }
}

const std::vector<std::string>& StorePanelManager::TransactionRecordList() const {
    return KorvPayManager::Instance().TransactionRecordList();
}

void StorePanelManager::UpdateTransactionRecordList(const std::string& id) {
    if (KorvPayManager::Instance().UpdateTransactionRecordList(id)) {
        // Sent after the id is recorded and with an empty text, so listeners read the new list
        // from TransactionRecordList. An id already known sends nothing.
        KorvFramework::MulticastProxy::Instance().Send(KestroCatNotifyConstants::UpdateTransactionRecordList,
                                                       std::string());
    }
}

} // namespace KestroCat::Manager
