#pragma once

#include "engine/coroutine/Task.h"
#include "framework/Singleton.h"
#include "game/protocol/OrderRequests.h"
#include "game/protocol/PayResultInfo.h"
#include "game/protocol/ShopCenterInfo.h"
#include "sdk/pay/KorvPayMode.h"
#include "store/pay/KorvProductInfo.h"
#include "store/pay/PlacementInfo.h"
#include "store/pay/ProductType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace KestroCat::Manager {

// The game's side of real-money purchases: starts the payment SDK for the logged-in player,
// gives the catalogue's products their store prices, runs a purchase from the tap to the game
// server's credit, and keeps the server's shop-centre data. Nothing is credited before the
// server accepted the order.
//
// A paid order's number is kept (UnverifiedOrders) from the moment the SDK reports it until the
// server answered its verification: an accepted or refused order is dropped, one whose
// verification failed on the way (transport, time-out, a server error, the app killed) is
// verified again once the SDK has started and whenever the store opens.
//
// Every purchase takes one hold on the loading overlay and releases it on every outcome. A
// purchase before the SDK is ready makes no SDK call and takes no hold. Main thread only; SDK
// answers are posted to the main thread by the SDK and REST answers resume on it.
class KorvPayManager : public KorvFramework::Singleton<KorvPayManager> {
public:
    using CompleteCallback = std::function<void(bool)>;
    using PurchaseCallback = std::function<void(std::optional<Model::PayResultInfo>)>;
    using ShopCenterCallback = std::function<void(std::optional<Model::ShopCenterInfo>)>;

    static constexpr double ToastSeconds = 3;
    static constexpr const char* DeveloperExtra = "KestroCat";

    // The server calls; by default NetworkClient's. Tests put their own answers here.
    struct Requests {
        std::function<Engine::Task<Model::ShopCenterInfo>()> shopCenter;
        std::function<Engine::Task<Model::PayResultInfo>(const Model::SaveOrderModel&)> saveOrder;
    };
    static Requests NetworkRequests();
    Requests requests = NetworkRequests();

    KorvSDK::InAppPurchase::KorvPayMode payModel = KorvSDK::InAppPurchase::KorvPayMode::Release;

    KorvPayManager();

    // Starts the SDK, then purchasing (InitPayIAP); complete (may be empty) hears the outcome.
    // Nothing is retried after a failure.
    void InitPaySDK(CompleteCallback complete = {});
    void InitPayIAP(CompleteCallback complete);
    // Purchasing was set up (the IAP start answered success).
    bool PurchaseReady() const { return _purchaseReady; }

    // The products of `type` the SDK knows, with the store's price text where it has one. A
    // non-empty list is kept and returned unchanged from then on; an empty one asks again.
    std::vector<Model::KorvProductInfo> GetPlacementInfo(Model::ProductType type, bool isShowLoading);
    // Replaces the kept list of Diamond or GrowthPackage; other types are ignored.
    void UpdateProductList(Model::ProductType type, std::vector<Model::KorvProductInfo> list);

    // Buys the placement; callback hears the credited result, or none when the purchase failed,
    // was cancelled or was refused (failures other than a cancel show a toast). Replaces the
    // callback of a purchase still in progress, which then hears nothing.
    void Purchase(const std::string& placementId, PurchaseCallback callback);
    // Has the server verify and credit a paid order (the purchase's last step).
    void SignatureOrder(const Model::PayOrderInfo& order);
    // Verifies again every kept order that is not being verified now; results are applied to
    // the player's state, failures only logged.
    void RetryUnverifiedOrders();

    // From the cache when both lists are there, else from the server. callback (may be empty)
    // hears none on a failure, which is also logged and toasted; the cache then stays as it was.
    void GetMyShopCenterInfo(ShopCenterCallback callback);
    const std::optional<Model::ShopCenterInfo>& ShopCenterInfo() const { return _shopCenterInfo; }
    // True when the id was newly added to the cached bought products.
    bool UpdateTransactionRecordList(const std::string& id);
    // The cached bought products; empty before any data came.
    const std::vector<std::string>& TransactionRecordList() const;
    // The product's server id is not among the bought ones (also before any data came).
    bool IsNotBuyByDiamondProduct(const Model::KorvProductInfo& product) const;
    // Asks the SDK to restore unfinished purchases; the answer is only logged.
    void ResumePurchase();

    // Purchase codes that mean the player cancelled: they end silently. The phone SDKs' -10 and
    // -15 and the sandbox's (and iOS SDK's) 30001.
    static const std::vector<int64_t>& CancelCodes();
    // A verification failure the server will answer the same way every time (the order is
    // refused, or the request malformed): the order is not kept for a retry.
    static bool IsRefusal(int code);

private:
    void OnPurchaseResult(int64_t code, const std::string& msg, const std::string& extra,
                          const std::string& placementId);
    void FailPurchase(bool silent);
    void Verify(const std::string& orderNum, bool purchase);
    void AnswerPurchase(std::optional<Model::PayResultInfo> result);

    bool _purchaseReady = false;
    std::vector<Model::KorvProductInfo> _productDiamondList;
    std::vector<Model::KorvProductInfo> _productPackageList;
    PurchaseCallback _purchaseCallback;
    // Overlay holds of purchases waiting for the SDK or for their verification.
    int _purchaseHolds = 0;
    std::optional<Model::ShopCenterInfo> _shopCenterInfo;
    // Orders whose verification is on its way, so a retry does not send one twice.
    std::set<std::string> _verifying;
    // Answers that arrive after the manager is gone touch nothing of it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace KestroCat::Manager
