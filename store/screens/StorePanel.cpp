/*
 * Shows the store's two tabs, diamond products and coin products, and runs the purchases started
 * from them. StartPanel fetches the shop data before it opens the panel; OnInit then wires the
 * buttons and opens one tab, whose list is filled from StorePanelManager when it has no tiles yet.
 * A tap on a diamond tile goes straight to KorvPayManager, while a coin tile first opens an alert
 * that remembers the product until it is bought or closed. Purchase callbacks hold the panel
 * weakly, because the answer can arrive after it has closed.
 */
#include "store/screens/StorePanel.h"

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/WeakPtr.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/resources/KorvResourceManager.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/ui/GameToast.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "game/model/NumberText.h"
#include "game/model/RewardData.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"
#include "store/pay/KorvPayManager.h"
#include "store/screens/StoreProductItem.h"
#include "store/shop/StorePanelManager.h"

#include <exception>
#include <string>

namespace KestroCat::Panel {

namespace {

using KorvFramework::Extensions::LocalizationExtension;

Manager::StorePanelManager& Store() {
    return Manager::StorePanelManager::Instance();
}

// A result without a count is displayed as 0 rather than skipped.
void ShowPayout(Model::RewardType type, const std::optional<int32_t>& count) {
    Manager::DisplayRewardsMgr::Instance().DisplayRewards(Model::RewardData{type, count.value_or(0)});
}

void NoDiamond() {
    UI::GameToast::ShowCenter(LocalizationExtension::Localization("Common/NoDiamond"),
                              StorePanel::ToastSeconds);
}

} // namespace

void StorePanel::StartPanel(bool isDiamond) {
    // The flag is captured by value because the answer may come after StartPanel has returned. If
    // the shop data fails, no panel opens.
    Store().GetShopData([isDiamond](bool success) {
        if (!success) {
            return;
        }
        if (StorePanel* panel = PanelOpener<StorePanel>::Open()) {
            panel->isDiamond = isDiamond;
        }
    });
}

void StorePanel::OnInit() {
    Engine::WeakPtr<StorePanel> self(this);
    // Wraps a method of this panel as a click handler that looks the panel up at each click and
    // does nothing once it is gone.
    const auto on = [self](void (StorePanel::*action)()) {
        return [self, action] {
            if (StorePanel* panel = self.Get()) {
                (panel->*action)();
            }
        };
    };
    ScreenUtil::Attach(_backBtn, [] { OnCloseAction(); });
    ScreenUtil::Attach(_diamondBtnU, on(&StorePanel::OnDiamondBtnAction));
    ScreenUtil::Attach(_coinBtnU, on(&StorePanel::OnCoinBtnAction));
    ScreenUtil::Attach(_alertCloseBtn, on(&StorePanel::OnAlertCloseBtnAction));
    ScreenUtil::Attach(_alertBuyBtn, on(&StorePanel::OnAlertBuyBtnAction));
    ScreenUtil::SetActive(_buyAlert, false);
    // Calling the tab's own click action sets the buttons and areas to a matching state and fills
    // the first list, so no separate setup is needed.
    if (isDiamond) {
        OnDiamondBtnAction();
    } else {
        OnCoinBtnAction();
    }
    _recordUpdates = KorvFramework::MulticastProxy::Instance().Listen(
        Define::KestroCatNotifyConstants::UpdateTransactionRecordList, this,
        &StorePanel::UpdateTransactionRecordList);
}

void StorePanel::OnEnter() {
    // Read before the base call, so the log line tells whether the panel was already showing when
    // OnEnter began.
    const bool wasShowing = IsShowing();
    BasePanel::OnEnter();
    if (!wasShowing) {
        Engine::Log::Info("Show StorePanel");
    }
}

void StorePanel::OnCloseAction() {
    PanelOpener<StorePanel>::Close();
}

// Each tab has two button objects: the S one is shown while its tab is open, the U one while the
// other tab is open. Only the U buttons got a click handler in OnInit, so tapping the open tab
// does nothing.
void StorePanel::OnDiamondBtnAction() {
    ScreenUtil::SetActive(_diamondBtnS, true);
    ScreenUtil::SetActive(_coinBtnU, true);
    ScreenUtil::SetActive(_diamondBtnU, false);
    ScreenUtil::SetActive(_coinBtnS, false);
    ScreenUtil::SetActive(_gemMain, true);
    ScreenUtil::SetActive(_coinMain, false);
    // The first child is the tile template, so a count of 1 means that no tiles exist yet. Going
    // back to a filled tab keeps its tiles; later changes reach them through explicit refreshes.
    if (_gemContent != nullptr && _gemContent->ChildCount() <= 1) {
        RefreshDiamondList();
    }
}

void StorePanel::OnCoinBtnAction() {
    ScreenUtil::SetActive(_coinBtnS, true);
    ScreenUtil::SetActive(_diamondBtnU, true);
    ScreenUtil::SetActive(_coinBtnU, false);
    ScreenUtil::SetActive(_diamondBtnS, false);
    ScreenUtil::SetActive(_coinMain, true);
    ScreenUtil::SetActive(_gemMain, false);
    if (_coinContent != nullptr && _coinContent->ChildCount() <= 1) {
        RefreshCoinList();
    }
}

// Removes the tiles but keeps the template at index 0. False means there is no container, and the
// refresh methods then stop.
bool StorePanel::ClearList(Engine::SceneObject* container) {
    if (container == nullptr) {
        return false;
    }
    // Immediately, so the tiles added next are the only ones after the template.
    while (container->ChildCount() > 1) {
        // Taken from the end, so the remaining indices stay valid: with four children, 3, 2 and 1
        // go and 0 stays.
        Engine::SceneObject::DestroyImmediate(container->Child(container->ChildCount() - 1));
    }
    return true;
}

// Gives null when the resource manager or the template is missing, or when building the tile
// throws; the callers check for it.
Engine::SceneObject* StorePanel::AddTile(Engine::SceneObject* container) {
    auto* resources = KorvFramework::KorvEntry::ResourceManager();
    const auto row = resources != nullptr ? resources->UITemplates().Get(ItemTemplate) : nullptr;
    if (!row) {
        return nullptr;
    }
    try {
        // The new tile is already counted when it is named: with only the template before it, the
        // count is 2 and the tile becomes "Item1".
        Engine::SceneObject* item = row->Instantiate(container);
        // "Item1", "Item2", ... after the template "Item", so each tile has a path of its own.
        item->SetName(std::string(ItemName) + std::to_string(container->ChildCount() - 1));
        item->SetActive(true);
        return item;
    } catch (const std::exception& e) {
        Engine::Log::Error("{}", e.what());
        return nullptr;
    }
}

// Rebuilds the whole list from the store's current data instead of updating single tiles.
void StorePanel::RefreshDiamondList() {
    if (!ClearList(_gemContent)) {
        return;
    }
    Engine::WeakPtr<StorePanel> self(this);
    for (const auto& product : Store().DiamondList) {
        Engine::SceneObject* tile = AddTile(_gemContent);
        auto* item = tile != nullptr ? tile->GetComponent<StoreProductItem>() : nullptr;
        // A tile that could not be made, or that lacks its StoreProductItem, ends the fill; tiles
        // added before it stay.
        if (item == nullptr) {
            return;
        }
        item->SetData(product);
        // The tile hands back the product that was chosen, so the handler needs only the weak
        // panel reference.
        item->SetBuyDiamondAction([self](const Model::KorvProductInfo& chosen) {
            if (StorePanel* panel = self.Get()) {
                panel->OnDiamondBuyAction(chosen);
            }
        });
    }
}

// Works like RefreshDiamondList, but with the coin products and the coin buy action. It also runs
// after a successful purchase of either kind, as both change what the player owns.
void StorePanel::RefreshCoinList() {
    if (!ClearList(_coinContent)) {
        return;
    }
    Engine::WeakPtr<StorePanel> self(this);
    for (const auto& product : Store().CoinList) {
        Engine::SceneObject* tile = AddTile(_coinContent);
        auto* item = tile != nullptr ? tile->GetComponent<StoreProductItem>() : nullptr;
        if (item == nullptr) {
            return;
        }
        item->SetData(product);
        item->SetBuyCoinAction([self](const Model::CoinProductInfo& chosen) {
            if (StorePanel* panel = self.Get()) {
                panel->OnCoinBuyAction(chosen);
            }
        });
    }
}

void StorePanel::OnDiamondBuyAction(const Model::KorvProductInfo& product) {
    Engine::WeakPtr<StorePanel> self(this);
    Manager::KorvPayManager::Instance().Purchase(
        product.ProductId, [self](std::optional<Model::PayResultInfo> result) {
            // No result means the purchase failed, was cancelled or was refused; KorvPayManager
            // has already shown any toast, so nothing is added here.
            if (!result) {
                return;
            }
            // The payout is shown even if the panel has closed meanwhile; only the list refresh
            // needs the panel.
            ShowPayout(Model::RewardType::Diamond, result->rewardCount);
            if (StorePanel* panel = self.Get()) {
                panel->RefreshCoinList();
            }
        });
}

// The balance is checked before the alert opens, so a player who cannot afford the product gets
// the toast instead.
void StorePanel::OnCoinBuyAction(const Model::CoinProductInfo& product) {
    if (Store().CanBuy(product)) {
        ShowAlert(product);
    } else {
        NoDiamond();
    }
}

void StorePanel::ShowAlert(const Model::CoinProductInfo& product) {
    // Remembered for the alert's buy button, whose click carries no product.
    _selectedProductInfo = product;
    ScreenUtil::SetActive(_buyAlert, true);
    ScreenUtil::SetText(_alertTitle, Manager::StorePanelManager::GetCoinProductDesc(product));
    ScreenUtil::SetSprite(_alertIcon, Manager::StorePanelManager::GetCoinProductIcon(&product));
    ScreenUtil::SetText(_alertCount, Model::NumberText::Grouped(product.CoinCount()));
    ScreenUtil::SetText(_alertPrice, Model::NumberText::Grouped(product.DiamondPrice()));
    if (_alertPrice != nullptr) {
        const char* color =
            Store().CanBuy(product) ? StoreProductItem::PriceColor : StoreProductItem::TooExpensiveColor;
        // The + 1 skips the first character of the colour text, since FromHexDigits is given the
        // digits alone. Text that it cannot read gives white.
        _alertPrice->SetColor(Engine::Color::FromHexDigits(color + 1).value_or(Engine::Color::White()));
    }
}

void StorePanel::OnAlertCloseBtnAction() {
    // Forgetting the product together with hiding the alert keeps the two in step:
    // OnAlertBuyBtnAction does nothing without a selection.
    _selectedProductInfo.reset();
    ScreenUtil::SetActive(_buyAlert, false);
}

void StorePanel::OnAlertBuyBtnAction() {
    if (!_selectedProductInfo) {
        return;
    }
    // Checked again because the balance may have changed while the alert was open. The alert stays
    // open after the toast.
    if (!Store().CanBuy(*_selectedProductInfo)) {
        NoDiamond();
        return;
    }
    Engine::WeakPtr<StorePanel> self(this);
    Store().BuyCoinProduction(_selectedProductInfo->KestroProductId,
                              [self](std::optional<Model::PayResultInfo> result) {
                                  // Without a result the alert and its selection stay, so the
                                  // player can try again or close it.
                                  if (!result) {
                                      return;
                                  }
                                  StorePanel* panel = self.Get();
                                  if (panel != nullptr) {
                                      // Closing the alert also clears the selection, so another
                                      // tap on the buy button cannot reuse the product just
                                      // bought.
                                      panel->OnAlertCloseBtnAction();
                                  }
                                  ShowPayout(Model::RewardType::Gold, result->rewardCount);
                                  if (panel != nullptr) {
                                      panel->RefreshCoinList();
                                  }
                              });
}

// The id in the notification is not used: any change to the bought products rebuilds the full
// diamond list, even while the coin tab is open.
void StorePanel::UpdateTransactionRecordList(const std::string&) {
    RefreshDiamondList();
}

KC_COMPONENT_FIELDS(StorePanel) {
    using P = StorePanel;
    // Pairs each field name with its member. The names are plain text, so the compiler cannot
    // notice one that no longer matches the data that uses it.
    type.Field("backBtn", &P::_backBtn)
        .Field("diamondBtnS", &P::_diamondBtnS)
        .Field("diamondBtnU", &P::_diamondBtnU)
        .Field("coinBtnS", &P::_coinBtnS)
        .Field("coinBtnU", &P::_coinBtnU)
        .Field("gemMain", &P::_gemMain)
        .Field("gemContent", &P::_gemContent)
        .Field("coinMain", &P::_coinMain)
        .Field("coinContent", &P::_coinContent)
        .Field("buyAlert", &P::_buyAlert)
        .Field("alertCloseBtn", &P::_alertCloseBtn)
        .Field("alertBuyBtn", &P::_alertBuyBtn)
        .Field("alertTitle", &P::_alertTitle)
        .Field("alertIcon", &P::_alertIcon)
        .Field("alertCount", &P::_alertCount)
        .Field("alertPrice", &P::_alertPrice);
}
KC_REGISTER_COMPONENT(StorePanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
