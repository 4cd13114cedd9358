/*
 * Connects a store sheet's scene objects to two callbacks: Bind finds the parts by path, fills in
 * the product and wires the buttons, after which clicks reach the owner through onBuy and
 * onCancel. The _closed flag ties the ways out together: Close sets it before the sheet is torn
 * down, so the OnDestroy that follows stays quiet, while a destroy without Close reports a cancel.
 */
#include "sdk/pay/sandbox/StoreSheetView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/sandbox/SandboxOverlay.h"
#include "sdk/pay/sandbox/SandboxPaySettings.h"

namespace KorvSDK::InAppPurchase::Sandbox {

namespace {

template <class T>
T* Part(Engine::SceneObject* sheet, const char* path) {
    Engine::SceneObject* found = sheet->Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

bool StoreSheetView::Bind(Engine::SceneObject* sheet, const SandboxProduct& product) {
    auto* productText = Part<Engine::Text>(sheet, "Sheet/Product");
    auto* priceText = Part<Engine::Text>(sheet, "Sheet/Price");
    _status = Part<Engine::Text>(sheet, "Sheet/Status");
    _buy = Part<Engine::Button>(sheet, "Sheet/Buy");
    _cancel = Part<Engine::Button>(sheet, "Sheet/Cancel");
    // Checked before anything is written or subscribed, so a sheet with a missing part is left
    // untouched.
    if (!productText || !priceText || !_status || !_buy || !_cancel) {
        return false;
    }
    productText->SetText(product.name);
    priceText->SetText(product.FormattedPrice());
    // The handlers hold a weak pointer, so a click after the view is gone does nothing, and one
    // after Close is dropped by the _closed test.
    Engine::WeakPtr<StoreSheetView> self(this);
    _buy->onClick.Subscribe([self] {
        if (StoreSheetView* view = self.Get(); view && !view->_closed && view->onBuy) {
            view->onBuy();
        }
    });
    _cancel->onClick.Subscribe([self] {
        if (StoreSheetView* view = self.Get(); view && !view->_closed && view->onCancel) {
            view->onCancel();
        }
    });
    return true;
}

void StoreSheetView::SetBusy(bool busy) {
    if (Engine::Button* buy = _buy.Get()) {
        buy->SetInteractable(!busy);
    }
    if (Engine::Button* cancel = _cancel.Get()) {
        cancel->SetInteractable(!busy);
    }
}

void StoreSheetView::SetStatus(const std::string& text) {
    if (Engine::Text* status = _status.Get()) {
        status->SetText(text);
    }
}

void StoreSheetView::Close() {
    if (_closed) {
        return;
    }
    _closed = true;
    KorvSDK::Sandbox::SandboxOverlay::Close(GetSceneObject());
}

void StoreSheetView::OnDestroy() {
    if (_closed) {
        return;
    }
    _closed = true;
    if (onCancel) {
        onCancel();
    }
}

} // namespace KorvSDK::InAppPurchase::Sandbox
