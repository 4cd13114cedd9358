/*
 * Runs real-money purchases from the payment SDK's start to the server's verification, and caches
 * the product lists and the shop record. InitPaySDK leads to InitPayIAP, whose success opens
 * Purchase and retries orders left unverified. A purchase result enters through OnPurchaseResult,
 * which fails it or passes its order to SignatureOrder and Verify. These steps share the waiting
 * callback and the count of loading-overlay holds, so a new path must answer the one and release
 * the other exactly once.
 */
#include "store/pay/KorvPayManager.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/rest/NetworkErrorType.h"
#include "framework/net/rest/NetworkException.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/startup/KorvPayLoginManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "sdk/pay/Debugger.h"
#include "sdk/pay/KorvPay.h"
#include "sdk/pay/ios/IOSKorvPay.h"
#include "store/pay/KorvPayDefine.h"
#include "store/pay/UnverifiedOrders.h"
#include "store/shop/StorePanelManager.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

namespace KestroCat::Manager {

namespace {

using KorvFramework::Extensions::LocalizationExtension;
using KorvFramework::Network::NetworkErrorType;
using KorvFramework::Network::NetworkException;
using KorvSDK::InAppPurchase::Debugger;
using KorvSDK::InAppPurchase::KorvPay;

// The server's code of a request it will never accept as sent.
constexpr int MalformedRequestCode = 1000;

// The toast text and whether the server refused the order, for a failed verification.
struct VerifyFailure {
    std::string message;
    std::string toast;
    bool refused = false;
};

// Rethrows the stored error to learn its type. Only a NetworkException can count as a refusal; any
// other exception leaves `refused` false, which keeps the order for a retry. `error` must not be
// null, since rethrowing a null pointer is undefined; both callers come here only after catching
// something.
VerifyFailure Describe(const std::exception_ptr& error) {
    VerifyFailure failure;
    failure.message = Engine::ExceptionText(error);
    failure.toast = KorvFramework::Network::ToastMessageOf(error);
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException& e) {
        failure.refused = KorvPayManager::IsRefusal(e.Code());
    } catch (...) {
    }
    return failure;
}

} // namespace

// Wraps the two server calls as functions. Verify and GetMyShopCenterInfo go through the
// `requests` member and do not name the network client, so a different set of functions takes
// effect in both.
KorvPayManager::Requests KorvPayManager::NetworkRequests() {
    Requests requests;
    requests.shopCenter = [] { return Network::NetworkClient::ShopCenter(); };
    requests.saveOrder = [](const Model::SaveOrderModel& order) {
        return Network::NetworkClient::SaveOrder(order);
    };
    return requests;
}

// A purchase that ends with one of these codes is failed without a toast.
const std::vector<int64_t>& KorvPayManager::CancelCodes() {
    static const std::vector<int64_t> codes{-10, -15, KorvSDK::InAppPurchase::IOSKorvPay::NPIAP_Cancel};
    return codes;
}

// Decides whether Verify forgets a failed order. With any other code the order stays stored,
// because a later attempt may still be accepted.
bool KorvPayManager::IsRefusal(int code) {
    return code == static_cast<int>(NetworkErrorType::OrderFailed) || code == MalformedRequestCode;
}

KorvPayManager::KorvPayManager() = default;

void KorvPayManager::InitPaySDK(CompleteCallback complete) {
    KC_VERIFY_MAIN_THREAD("KorvPayManager::InitPaySDK");
    Engine::Log::Info("PaySDK InitPaySDK");
    KorvPay::SetAutoRestore(false);
    // The answer may come after this manager is gone. The weak pointer expires with `_alive`, so
    // the callback tests it before touching `this`; the other asynchronous callbacks that capture
    // `this` follow the same pattern.
    std::weak_ptr<bool> alive = _alive;
    KorvPay::InitSDK(Define::KorvPayDefine::CASClientId(), Define::KorvPayDefine::Current().KorvPayAppId,
                     payModel, [this, alive, complete](int code, const std::string& msg) {
                         if (alive.expired()) {
                             return;
                         }
                         Engine::Log::Info("PaySDK InitPaySDK Code = {}", code);
                         if (code != 0) {
                             if (complete) {
                                 complete(false);
                             }
                             Engine::Log::Error("PaySDK InitPaySDK Fail Code = {}", code);
                             Engine::Log::Error("PaySDK InitPaySDK Fail message = {}", msg);
                             return;
                         }
                         Engine::Log::Info("PaySDK InitPaySDK Code Success!");
                         // `complete` is handed on, not called: the caller hears true only after
                         // the second stage has succeeded too, and false from whichever stage
                         // fails.
                         InitPayIAP(complete);
                     });
}

void KorvPayManager::InitPayIAP(CompleteCallback complete) {
    const std::string& unionId = UserInfoManager::Instance().CAS_UnionId;
    const auto& login = KorvPayLoginManager::Instance().LoginModel;
    // Without a login model the token is empty and the initialisation is still attempted.
    const std::string token = login ? login->access_token : std::string();
    std::weak_ptr<bool> alive = _alive;
    KorvPay::InitIAP(
        unionId, token,
        [this, alive, complete](int code, const std::string&) {
            if (alive.expired()) {
                return;
            }
            Debugger::Log("PaySDK InitIAP Code = " + std::to_string(code));
            if (code != 0) {
                Debugger::Log("PaySDK InitIAP Fail Code = " + std::to_string(code));
                if (complete) {
                    complete(false);
                }
                return;
            }
            Debugger::Log("PaySDK InitIAP Success!");
            // Set before `complete` runs, so a Purchase started from inside it is not turned away.
            // RetryUnverifiedOrders tests the same flag and must also come after this line.
            _purchaseReady = true;
            if (complete) {
                complete(true);
            }
            RetryUnverifiedOrders();
        },
        [this, alive](int64_t code, const std::string& msg, const std::string& extra,
                      const std::string& placementId) {
            // Purchase passes no callback of its own to the SDK; its result arrives here, which is
            // why the requester waits in `_purchaseCallback`.
            if (!alive.expired()) {
                OnPurchaseResult(code, msg, extra, placementId);
            }
        });
}

// Returns the cached list of the type if it has entries. Otherwise it asks the SDK about each
// catalogue product, keeps those the SDK knows and caches them. An empty outcome does not count as
// cached, so the next call asks again.
std::vector<Model::KorvProductInfo> KorvPayManager::GetPlacementInfo(Model::ProductType type,
                                                                     bool isShowLoading) {
    Engine::Log::Info("PaySDK 获取商品信息");
    std::vector<Model::KorvProductInfo> list;
    if (type == Model::ProductType::Diamond) {
        list = _productDiamondList;
    } else if (type == Model::ProductType::GrowthPackage) {
        list = _productPackageList;
    }
    if (!list.empty()) {
        Engine::Log::Info("PaySDK 获取商品信息 count = {}", list.size());
        return list;
    }
    if (isShowLoading) {
        LoadingManager::Instance().ShowLoading("");
    }
    for (Model::KorvProductInfo& entry : Define::KorvPayDefine::GetProductIdList(type)) {
        // An empty id, left by a missing or malformed setting, is never sent to the SDK; having no
        // answer, the entry is left out.
        const std::optional<std::string> answer =
            entry.ProductId.empty() ? std::nullopt : KorvPay::GetPlacementInfo(entry.ProductId);
        const auto info = answer ? Model::PlacementInfo::Parse(*answer) : std::nullopt;
        if (info && info->placementId) {
            // A missing, empty or "0" price leaves PriceDesc as the catalogue made it. Currency
            // "USD" with price "4.99" gives "USD 4.99".
            if (info->productPrice && *info->productPrice != "0" && !info->productPrice->empty()) {
                entry.PriceDesc = info->productCurrency + " " + *info->productPrice;
            }
            // Logged before the move below, after which `entry` no longer has dependable contents.
            Engine::Log::Info("PaySDK 获取商品信息 = {}", entry.ToString());
            list.push_back(std::move(entry));
        }
        Engine::Log::Info("PaySDK {}", answer.value_or("<none>"));
    }
    UpdateProductList(type, list);
    Engine::Log::Info("PaySDK 获取商品信息1 count = {}", list.size());
    if (isShowLoading) {
        LoadingManager::Instance().HideLoading();
    }
    return list;
}

// A type other than these two has no cache, and its list is discarded.
void KorvPayManager::UpdateProductList(Model::ProductType type, std::vector<Model::KorvProductInfo> list) {
    if (type == Model::ProductType::Diamond) {
        _productDiamondList = std::move(list);
    } else if (type == Model::ProductType::GrowthPackage) {
        _productPackageList = std::move(list);
    }
}

void KorvPayManager::Purchase(const std::string& placementId, PurchaseCallback callback) {
    KC_VERIFY_MAIN_THREAD("KorvPayManager::Purchase");
    if (!_purchaseReady) {
        // The SDK would answer nobody, or never: the purchase ends here, with nothing held.
        Engine::Log::Error("PaySDK 购买商品 {}: the payment SDK is not ready", placementId);
        if (callback) {
            callback(std::nullopt);
        }
        UI::GameToast::ShowCenter(LocalizationExtension::Localization("Pay/PurchaseFail"), ToastSeconds);
        return;
    }
    // The callback, the overlay and the hold are all in place before the SDK is called, so a
    // result delivered at once finds a requester to answer and a hold to release.
    _purchaseCallback = std::move(callback);
    LoadingManager::Instance().ShowLoading(LocalizationExtension::Localization("Purchasing"));
    ++_purchaseHolds;
    Engine::Log::Info("PaySDK 购买商品");
    KorvPay::Purchase(placementId, DeveloperExtra);
}

void KorvPayManager::OnPurchaseResult(int64_t code, const std::string& msg, const std::string& extra,
                                      const std::string& placementId) {
    Engine::Log::Info("PaySDK Purchase Result. code:{0}, msg:{1}, extra:{2},placementId:{3}", code, msg,
                      extra, placementId);
    if (code != 0) {
        Engine::Log::Info("PaySDK Purchase Failed. code:{0}, msg:{1}, extra:{2},placementId:{3}", code, msg,
                          extra, placementId);
        const auto& cancelCodes = CancelCodes();
        // A cancel code makes the failure silent: -10 is in the list and shows no toast, while a
        // code such as -7 is not and shows one if somebody is waiting.
        FailPurchase(std::find(cancelCodes.begin(), cancelCodes.end(), code) != cancelCodes.end());
        return;
    }
    Engine::Log::Info("PaySDK Purchase Success. code:{0}, msg:{1}, extra:{2},placementId:{3}", code, msg,
                      extra, placementId);
    const auto order = Model::PayOrderInfo::Parse(extra);
    // A success code is not enough: without an order number there is nothing to verify or to store
    // for a retry, so the purchase ends as failed.
    if (!order || order->orderNum.empty()) {
        Engine::Log::Error("PaySDK 购买失败：返回成功，但获取订单信息失败");
        FailPurchase(false);
        return;
    }
    SignatureOrder(*order);
}

void KorvPayManager::FailPurchase(bool silent) {
    // The count guards the overlay: a result that arrives while no purchase holds it finds 0 and
    // does not hide an overlay shown for something else.
    if (_purchaseHolds > 0) {
        --_purchaseHolds;
        LoadingManager::Instance().HideLoading();
    }
    // Read before AnswerPurchase, which forgets the requester; tested afterwards, the toast would
    // be lost. A result nobody waits for shows none.
    const bool requested = static_cast<bool>(_purchaseCallback);
    AnswerPurchase(std::nullopt);
    if (requested && !silent) {
        UI::GameToast::ShowCenter(LocalizationExtension::Localization("Pay/PurchaseFail"), ToastSeconds);
    }
}

void KorvPayManager::AnswerPurchase(std::optional<Model::PayResultInfo> result) {
    // One answer per purchase: the requester is forgotten before it is called.
    PurchaseCallback callback = std::move(_purchaseCallback);
    _purchaseCallback = nullptr;
    if (callback) {
        callback(std::move(result));
    }
}

void KorvPayManager::SignatureOrder(const Model::PayOrderInfo& order) {
    Engine::Log::Info("PaySDK 购买成功，验证订单");
    // Kept before it is sent: a verification that never answers is retried later.
    UnverifiedOrders::Add(order.orderNum);
    // True marks a purchase made just now: Verify takes over its overlay hold, answers the
    // requester and shows a toast on failure.
    Verify(order.orderNum, true);
}

void KorvPayManager::RetryUnverifiedOrders() {
    if (!_purchaseReady) {
        return;
    }
    for (const std::string& orderNum : UnverifiedOrders::Load()) {
        // An order whose verification is still running is skipped, so it is not sent a second time
        // in parallel.
        if (!_verifying.contains(orderNum)) {
            Engine::Log::Info("PaySDK 重新验证订单 {}", orderNum);
            // False makes this a background attempt: no overlay, no answer to a requester and no
            // toast. A success still updates the store panel.
            Verify(orderNum, false);
        }
    }
}

// Sends one order to the server and settles it by the outcome. Success and refusal both remove it
// from the stored orders; any other failure leaves it there for the next RetryUnverifiedOrders.
void KorvPayManager::Verify(const std::string& orderNum, bool purchase) {
    auto& store = UserInfoManager::Instance();
    Model::SaveOrderModel model;
    model.unionId = store.UnionId();
    model.orderNum = orderNum;
    model.casId = store.CAS_UnionId;
    model.OnSetSign();
    // A purchase's overlay hold moves on to its verification.
    const bool held = purchase && _purchaseHolds > 0;
    if (held) {
        --_purchaseHolds;
    }
    // Marked before the request starts, so a retry that runs meanwhile sees the order as in
    // progress. The continuation removes the mark on success and failure alike, which lets a kept
    // order be tried again.
    _verifying.insert(orderNum);
    std::weak_ptr<bool> alive = _alive;
    Engine::StartTask([this, &model] {
        return requests.saveOrder(model);
    }).ContinueWith([this, alive, orderNum, purchase, held](const Engine::Task<Model::PayResultInfo>& task) {
        if (alive.expired()) {
            return;
        }
        if (held) {
            LoadingManager::Instance().HideLoading();
        }
        _verifying.erase(orderNum);
        std::optional<Model::PayResultInfo> result;
        std::exception_ptr error;
        try {
            // A failed request surfaces here as an exception. It is stored, so that the handling
            // below runs outside the catch block.
            result = task.GetResult();
        } catch (...) {
            error = std::current_exception();
        }
        if (result) {
            UnverifiedOrders::Remove(orderNum);
            Engine::Log::Info("PaySDK SignatureOrder success ");
            // The panel reads the result first, because the answer to the requester moves it away.
            StorePanelManager::Instance().UpdatePayResult(*result);
            if (purchase) {
                AnswerPurchase(std::move(result));
            }
            return;
        }
        const VerifyFailure failure = Describe(error);
        if (failure.refused) {
            UnverifiedOrders::Remove(orderNum);
        }
        Engine::Log::Error("PaySDK SignatureOrder fail {}{}", failure.message,
                           failure.refused ? "" : " (kept for a later retry)");
        if (purchase) {
            AnswerPurchase(std::nullopt);
            UI::GameToast::ShowCenter(failure.toast, ToastSeconds);
        }
    });
}

// Answers from the cached record when it has content, in which case the callback runs before this
// method returns. Otherwise it asks the server and the callback runs when the reply arrives. A
// failed request leaves the cache untouched and answers with nothing, so a later call tries again.
void KorvPayManager::GetMyShopCenterInfo(ShopCenterCallback callback) {
    if (_shopCenterInfo && !_shopCenterInfo->ContentIsNull()) {
        if (callback) {
            callback(_shopCenterInfo);
        }
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    Engine::StartTask([this] {
        return requests.shopCenter();
    }).ContinueWith([this, alive, callback](const Engine::Task<Model::ShopCenterInfo>& task) {
        if (alive.expired()) {
            return;
        }
        std::optional<Model::ShopCenterInfo> info;
        std::exception_ptr error;
        try {
            info = task.GetResult();
        } catch (...) {
            error = std::current_exception();
        }
        if (!info) {
            const VerifyFailure failure = Describe(error);
            Engine::Log::Error("网络异常{}", failure.message);
            if (callback) {
                callback(std::nullopt);
            }
            UI::GameToast::ShowCenter(failure.toast, ToastSeconds);
            return;
        }
        // Cached before the callback runs, so the callback already sees the new purchases through
        // TransactionRecordList and IsNotBuyByDiamondProduct.
        _shopCenterInfo = info;
        if (callback) {
            callback(info);
        }
        if (info->TransactionRecordList) {
            for (const std::string& id : *info->TransactionRecordList) {
                Engine::Log::Debug("PaySDK 已购买 {}", id);
            }
        }
    });
}

// Notes a bought product locally, creating the record and its list when there are none. Returns
// whether the id was new: adding "ads.diamond60" twice gives true, then false.
bool KorvPayManager::UpdateTransactionRecordList(const std::string& id) {
    if (!_shopCenterInfo) {
        _shopCenterInfo.emplace();
    }
    if (!_shopCenterInfo->TransactionRecordList) {
        _shopCenterInfo->TransactionRecordList.emplace();
    }
    auto& list = *_shopCenterInfo->TransactionRecordList;
    if (std::find(list.begin(), list.end(), id) != list.end()) {
        return false;
    }
    list.push_back(id);
    return true;
}

// Returns a reference to a shared empty list when there is no record. Otherwise it refers into the
// cached record, so it should not be held across a fetch that replaces that record.
const std::vector<std::string>& KorvPayManager::TransactionRecordList() const {
    static const std::vector<std::string> none;
    return _shopCenterInfo && _shopCenterInfo->TransactionRecordList ? *_shopCenterInfo->TransactionRecordList
                                                                     : none;
}

// Compares the server's product id, not the placement id. Until a record exists the list is empty,
// so every product counts as not yet bought.
bool KorvPayManager::IsNotBuyByDiamondProduct(const Model::KorvProductInfo& product) const {
    Engine::Log::Debug("PaySDK IsNotBuy {}", product.ServerProductId);
    const auto& list = TransactionRecordList();
    return std::find(list.begin(), list.end(), product.ServerProductId) == list.end();
}

void KorvPayManager::ResumePurchase() {
    // The callback captures nothing and only logs the code, so unlike the others it needs no check
    // that the manager still exists.
    KorvPay::Restore([](int64_t code, const std::string&, const std::string&) {
        Engine::Log::Info("PaySDK ResumePurchase code = {}", code);
    });
}

} // namespace KestroCat::Manager
