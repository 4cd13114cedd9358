#pragma once

#include "engine/core/Subscription.h"
#include "framework/ui/BasePanel.h"
#include "game/protocol/ShopCenterInfo.h"
#include "store/pay/KorvProductInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Panel {

// The store: a tab of diamond products sold for real money and a tab of gold products sold for
// diamonds, each a list of StoreProductItem tiles, and the confirmation of a gold purchase. It is
// opened only once the store manager has loaded its data, and destroyed when closed. A list is
// built when its tab is first shown; a purchase rebuilds the gold list (its prices turn red or
// white with the diamonds), and a first purchase of a diamond product the diamond list (its
// marker goes). Payouts show in the reward display. Main thread only.
class StorePanel : public KorvFramework::BasePanel {
    KC_COMPONENT(StorePanel)

public:
    static constexpr const char* ItemTemplate = "StoreProductItem";
    // The tiles are "Item1", "Item2", ... after the lists' hidden template "Item".
    static constexpr std::string_view ItemName = "Item";
    static constexpr double ToastSeconds = 3;

    // Loads the store data, then opens the screen on the diamond tab (true) or the gold tab.
    // Nothing opens when the data cannot be loaded.
    static void StartPanel(bool isDiamond);

    // The tab the screen opens on, read when it starts.
    bool isDiamond = true;

    void OnInit() override;
    void OnEnter() override;
    void OnBack() override { OnCloseAction(); }

    void OnDiamondBtnAction();
    void OnCoinBtnAction();
    void OnDiamondBuyAction(const Model::KorvProductInfo& product);
    void OnCoinBuyAction(const Model::CoinProductInfo& product);
    void ShowAlert(const Model::CoinProductInfo& product);
    void OnAlertCloseBtnAction();
    void OnAlertBuyBtnAction();
    void UpdateTransactionRecordList(const std::string& ignored);
    static void OnCloseAction();

    void RefreshDiamondList();
    void RefreshCoinList();
    const std::optional<Model::CoinProductInfo>& SelectedProduct() const { return _selectedProductInfo; }

private:
    // Destroys every tile after the container's template; false without a container.
    static bool ClearList(Engine::SceneObject* container);
    static Engine::SceneObject* AddTile(Engine::SceneObject* container);

    // Bound by the template.
    Engine::Button* _backBtn = nullptr;
    Engine::SceneObject* _diamondBtnS = nullptr;
    Engine::Button* _diamondBtnU = nullptr;
    Engine::SceneObject* _coinBtnS = nullptr;
    Engine::Button* _coinBtnU = nullptr;
    Engine::SceneObject* _gemMain = nullptr;
    Engine::SceneObject* _gemContent = nullptr;
    Engine::SceneObject* _coinMain = nullptr;
    Engine::SceneObject* _coinContent = nullptr;
    Engine::SceneObject* _buyAlert = nullptr;
    Engine::Button* _alertCloseBtn = nullptr;
    Engine::Button* _alertBuyBtn = nullptr;
    Engine::Text* _alertTitle = nullptr;
    Engine::Image* _alertIcon = nullptr;
    Engine::Text* _alertCount = nullptr;
    Engine::Text* _alertPrice = nullptr;

    std::optional<Model::CoinProductInfo> _selectedProductInfo;
    Engine::Subscription _recordUpdates;
};

} // namespace KestroCat::Panel
