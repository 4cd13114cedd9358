/*
 * Sells the configured products through a store sheet and reports each outcome to the registered
 * listeners. Purchase checks the state, opens the sheet and wires its two actions: cancelling
 * answers from the handler, while buying goes through Buy, which sends the order and answers from
 * the task's continuation. The state these steps need lives in one shared block, which a pending
 * order keeps alive after the bridge is destroyed. InitIAP must run before Purchase, because it
 * stores the account id and the primary listener. The other methods answer from the settings or
 * with fixed results.
 */
#include "sdk/pay/sandbox/SandboxKorvPay.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/WeakPtr.h"
#include "engine/scene/SceneObject.h"
#include "framework/net/rest/NetworkException.h"
#include "sdk/ads/sandbox/SandboxOverlay.h"
#include "sdk/pay/Debugger.h"
#include "sdk/pay/ios/CommonResponse.h"
#include "sdk/pay/sandbox/StoreSheetView.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace KorvSDK::InAppPurchase::Sandbox {

using KorvFramework::Network::NetworkException;
using KorvSDK::Sandbox::SandboxOverlay;

// What outlives the bridge while an order is in flight: the listeners that must hear the outcome.
struct SandboxKorvPay::Shared {
    // Declared before service, because members initialise in declaration order and the service is
    // built from this URL and timeout.
    SandboxPaySettings settings;
    SandboxOrderService service;
    // Set by InitIAP and sent as the order's casId.
    std::string uid;
    bool iapReady = false;
    PurchaseCallback purchaseCallback;
    std::vector<PurchaseCallback> extraListeners;
    // Weak, so the sheet may vanish on its own; each use checks Get() for null first.
    Engine::WeakPtr<StoreSheetView> sheet;
    // From the sheet opening until the purchase is answered; ordering once "Buy" sent the order.
    bool purchasing = false;
    // While true, a cancel is ignored and the destructor leaves the sheet open.
    bool ordering = false;

    explicit Shared(SandboxPaySettings s)
        : settings(std::move(s)), service(settings.serviceUrl, settings.timeoutSeconds) {}

    // Tells the primary listener first, then the extra ones in the order they were registered.
    void Answer(std::int64_t code, const std::string& msg, const std::string& payload,
                const std::string& extra) {
        // Copies: a listener may register another one or start the next purchase.
        const PurchaseCallback primary = purchaseCallback;
        // A listener added during delivery goes into extraListeners, not into this copy, so it
        // first hears the next outcome. Looping over the member itself would break when push_back
        // reallocates it.
        const std::vector<PurchaseCallback> others = extraListeners;
        if (primary) {
            primary(code, msg, payload, extra);
        }
        for (const PurchaseCallback& listener : others) {
            if (listener) {
                listener(code, msg, payload, extra);
            }
        }
    }

    void Fail(std::int64_t code, const std::string& msg, const std::string& developerExtra,
              const std::string& placementId) {
        Debugger::Log("Sandbox Purchase failed. code: " + std::to_string(code) + ", msg: " + msg);
        Answer(code, msg, developerExtra, placementId);
    }

    // Can be called when no sheet exists. The reset makes Sheet() return null from here on.
    void CloseSheet() {
        if (StoreSheetView* view = sheet.Get()) {
            view->Close();
        }
        sheet.Reset();
    }
};

namespace {

// One entry of the placement JSON, shared by the single and the list query. The ordered type keeps
// the keys in the sequence written here, and the disabled countdown agrees with
// MonitorForPlacement, which reports that there is none.
nlohmann::ordered_json PlacementInfo(const SandboxProduct& product) {
    nlohmann::ordered_json info;
    info["placementId"] = product.placementId;
    info["productId"] = product.productId;
    info["productName"] = product.name;
    info["productPrice"] = product.price;
    info["productCurrency"] = product.currency;
    info["productFormattedPrice"] = product.FormattedPrice();
    info["placementShowType"] = 0;
    info["productType"] = product.type;
    info["isCountDownEnable"] = false;
    return info;
}

} // namespace

SandboxKorvPay::SandboxKorvPay(SandboxPaySettings settings)
    : _shared(std::make_shared<Shared>(std::move(settings))) {}

SandboxKorvPay::~SandboxKorvPay() {
    // A sheet still waiting for the player goes with the bridge; an order already sent still
    // answers the listeners through the shared state.
    if (!_shared->ordering) {
        _shared->CloseSheet();
    }
}

// A view that is already closed counts as no sheet, even if its object still exists.
Engine::SceneObject* SandboxKorvPay::Sheet() const {
    StoreSheetView* view = _shared->sheet.Get();
    return view && !view->Closed() ? view->GetSceneObject() : nullptr;
}

void SandboxKorvPay::Init(const std::string&, const std::string&, int mode, InitCallback callback) {
    Debugger::Log("Sandbox Init, mode: " + std::to_string(mode));
    if (callback) {
        // Posted, so the callback runs after Init has returned.
        Engine::MainThreadQueue::Post([callback = std::move(callback)] { callback(0, "success"); });
    }
}

// The access token is not kept: the sandbox service needs only the account id.
void SandboxKorvPay::InitIAP(const std::string& uid, const std::string&, InitCallback initCallback,
                             PurchaseCallback purchaseCallback) {
    Debugger::Log("Sandbox InitIAP");
    _shared->uid = uid;
    // A repeated call replaces the account and the primary listener but keeps the extra listeners.
    _shared->purchaseCallback = std::move(purchaseCallback);
    // Set before initCallback runs, so a purchase started inside that callback passes the
    // readiness check.
    _shared->iapReady = true;
    if (initCallback) {
        initCallback(0, "Success");
    }
}

// Extra listeners do not depend on InitIAP: they may be added before it, and they stay for the
// life of the shared state.
void SandboxKorvPay::RegisterInitPayResultListener(PurchaseCallback callback) {
    if (callback) {
        _shared->extraListeners.push_back(std::move(callback));
    }
}

void SandboxKorvPay::Purchase(const std::string& placementId, const std::string& developerExtra) {
    Debugger::Log("Sandbox Purchase placementId:" + placementId);
    std::shared_ptr<Shared> shared = _shared;
    // Posts the failure so no listener runs inside Purchase. The strong reference lets the answer
    // arrive even if the bridge is destroyed before the queue runs. No flag is changed, so
    // refusing a second purchase leaves the first one untouched.
    auto refuse = [shared, placementId, developerExtra](std::int64_t code, std::string msg) {
        Engine::MainThreadQueue::Post([shared, placementId, developerExtra, code, msg = std::move(msg)] {
            shared->Fail(code, msg, developerExtra, placementId);
        });
    };
    // Tested before the other conditions: a second call while a sheet is open gets kOccupied even
    // when its placement is unknown.
    if (shared->purchasing) {
        refuse(kOccupied, "another purchase is in progress");
        return;
    }
    if (!shared->iapReady) {
        refuse(kNotInitialised, "purchasing is not initialised (InitIAP)");
        return;
    }
    const SandboxProduct* product = shared->settings.Find(placementId);
    if (product == nullptr) {
        refuse(kFailed, "unknown placement " + placementId);
        return;
    }
    Engine::SceneObject* root = SandboxOverlay::Open(kSheetName, StoreSheetView::kTemplate);
    auto* view = root ? root->AddComponent<StoreSheetView>() : nullptr;
    // purchasing is still false here, so a sheet that cannot be built leaves the bridge ready for
    // another attempt.
    if (view == nullptr || !view->Bind(root->Find("StoreSheet"), *product)) {
        SandboxOverlay::Close(root);
        refuse(kFailed, "the store sheet could not be built");
        return;
    }
    shared->purchasing = true;
    shared->sheet = view;
    // Copied because product points into the settings' vector, while the buy handler runs later
    // and needs a value of its own.
    const SandboxProduct chosen = *product;
    // The sheet's handlers hold the state weakly, so an open sheet does not keep it alive. Once
    // the bridge is gone and nothing else holds the state, lock() gives null and the handlers do
    // nothing.
    std::weak_ptr<Shared> weak = shared;
    view->onCancel = [weak, placementId, developerExtra] {
        // After Buy has sent the order the outcome belongs to the service, so a late cancel must
        // not answer the same purchase as well.
        if (auto state = weak.lock(); state && !state->ordering) {
            state->CloseSheet();
            // Cleared before Fail, so a listener can start the next purchase from its callback
            // without being told kOccupied.
            state->purchasing = false;
            state->Fail(kCancelled, "cancelled", developerExtra, placementId);
        }
    };
    view->onBuy = [weak, chosen, developerExtra] {
        if (auto state = weak.lock()) {
            Buy(state, chosen, developerExtra);
        }
    };
}

// Static and working on the shared state alone, so nothing here or in the continuation touches a
// bridge that may have been destroyed.
void SandboxKorvPay::Buy(const std::shared_ptr<Shared>& shared, const SandboxProduct& product,
                         const std::string& developerExtra) {
    shared->ordering = true;
    if (StoreSheetView* view = shared->sheet.Get()) {
        view->SetBusy(true);
        view->SetStatus("Creating order...");
    }
    SandboxOrderRequest request{product.placementId, shared->uid, developerExtra};
    shared->service.Create(request).ContinueWith(
        [shared, product, developerExtra](const Engine::Task<SandboxOrder>& created) {
            // The sheet and both flags are reset before the result is read, so success and failure
            // leave the same state and a listener can buy again at once.
            shared->CloseSheet();
            shared->purchasing = false;
            shared->ordering = false;
            try {
                // Rethrows the order's failure, which the handlers below turn into an answer.
                const SandboxOrder order = created.GetResult();
                // The configured product fills what the service left out: an answer holding only
                // orderNum still yields a complete response.
                CommonResponse response{product.placementId, order.orderNum,
                                        order.productId.empty() ? product.productId : order.productId,
                                        order.productName.empty() ? product.name : order.productName,
                                        developerExtra};
                Debugger::Log("Sandbox Purchase success. orderNum: " + order.orderNum);
                shared->Answer(0, "success", response.ToJson(), "");
            } catch (const NetworkException& error) {
                // Code 0 means success to the listeners, so an error carrying 0 is reported as
                // kFailed; a code such as -3 passes through unchanged.
                shared->Fail(error.Code() != 0 ? error.Code() : kFailed, error.what(), developerExtra,
                             product.placementId);
            } catch (const std::exception& error) {
                shared->Fail(kFailed, error.what(), developerExtra, product.placementId);
            }
        });
}

// The progress callback is dropped, since no task ever runs.
void SandboxKorvPay::SetDownloadListener(DownloadProgressCallback, DownloadDoneCallback done) {
    // The sandbox has no promotional materials to fetch: the download is done at once.
    if (done) {
        Engine::MainThreadQueue::Post([done = std::move(done)] { done(0, "Success", ""); });
    }
}

std::optional<std::string> SandboxKorvPay::GetIconAsset(const std::string&) {
    return std::nullopt;
}

std::optional<std::string> SandboxKorvPay::GetLoadAsset(const std::string&) {
    return std::nullopt;
}

// The callback still runs, with null, so the caller learns that there is no image.
void SandboxKorvPay::GetIconTexture(const std::string&, TextureCallback callback) {
    if (callback) {
        callback(nullptr);
    }
}

void SandboxKorvPay::GetLoadTexture(const std::string&, TextureCallback callback) {
    if (callback) {
        callback(nullptr);
    }
}

// The video target is left untouched; onLoaded runs anyway so a caller waiting for it can go on.
void SandboxKorvPay::GetIconVideo(const std::string&, IVideoTarget*, std::function<void()> onLoaded) {
    if (onLoaded) {
        onLoaded();
    }
}

void SandboxKorvPay::GetLoadVideo(const std::string&, IVideoTarget*, std::function<void()> onLoaded) {
    if (onLoaded) {
        onLoaded();
    }
}

// The counting callback is never used. Every placement gets the error, whether or not it is in the
// settings.
void SandboxKorvPay::MonitorForPlacement(const std::string& placementId, CountingCallback,
                                         ErrorCallback error) {
    if (error) {
        Engine::MainThreadQueue::Post([error = std::move(error), placementId] {
            error(static_cast<int>(kFailed), "placement " + placementId + " has no countdown");
        });
    }
}

// The group id is ignored and all products are listed; with none configured the result is "[]".
std::optional<std::string> SandboxKorvPay::GetPlacementInfos(const std::string&) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SandboxProduct& product : _shared->settings.products) {
        list.push_back(PlacementInfo(product));
    }
    return list.dump();
}

std::optional<std::string> SandboxKorvPay::GetPlacementInfo(const std::string& placementId) {
    const SandboxProduct* product = _shared->settings.Find(placementId);
    if (product == nullptr) {
        // An unknown placement gives no value rather than an empty object.
        return std::nullopt;
    }
    return PlacementInfo(*product).dump();
}

void SandboxKorvPay::Restore(RestoreCallback callback) {
    // Every sandbox order is answered when it is created, so nothing is ever left to restore.
    if (callback) {
        Engine::MainThreadQueue::Post([callback = std::move(callback)] { callback(0, "[]", ""); });
    }
}

// Only stored for AutoRestore() to return; Restore and the purchase flow do not consult it.
void SandboxKorvPay::SetAutoRestore(bool autoRestore) {
    _autoRestore = autoRestore;
}

} // namespace KorvSDK::InAppPurchase::Sandbox
