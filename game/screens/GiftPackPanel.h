#pragma once

#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "framework/ui/BasePanel.h"
#include "game/features/giftpacks/GiftPackData.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
class Toggle;
} // namespace Engine

namespace KestroCat::Panel {

class GiftPackRewardItem;

// The growth gift packs: the player-level and box-level tabs, the shown pack's picture, title,
// description and buy button, the player's gold and diamonds, and one row per milestone with its
// normal and advanced reward. Everything it draws is GiftPackMgr's; a press asks the manager.
//
// Closing only hides the screen. Each showing listens to "BASEUSERINFOCHANGE" (the balances) and
// "GIFTPACKUPDATEUI" (a payout or a purchase: everything) until it is hidden, and asks the manager
// for its lists (loaded once per process) before it draws. The tabs follow the manager's pack and
// are set without notifying, so drawing never switches the pack. Rows are drawn into the
// container's children, the template row first, copies of Prefabs/UI/GiftPackRewardItem added
// when there are more rows than children; children beyond the rows are deactivated. Main thread
// only.
class GiftPackPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(GiftPackPanel)

public:
    static constexpr Engine::Color _lightColor{1, 1, 1, 1};
    static constexpr Engine::Color _darkColor{150.0f / 255, 150.0f / 255, 150.0f / 255, 1};
    // The row template the container grows with.
    static constexpr const char* RowTemplate = "GiftPackRewardItem";
    // The pack pictures: the player-level pack's and the box-level pack's.
    static constexpr const char* PlayerPackPicture = "Common/Tex1";
    static constexpr const char* BoxPackPicture = "Common/Tex0";

    // Opens (or shows again) the screen under the interface root; null without an interface.
    static GiftPackPanel* StartPanel();

    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;
    void OnBack() override { OnClickClose(); }

    // Loads the manager's lists, then runs `callback` while the screen still exists.
    void InitData(std::function<void()> callback);
    void RefreshUI();
    void OnBaseUserInfoChange();
    void OnRefreshUI();
    void OnToggle0ValueChange(bool isOn);
    void OnToggle1ValueChange(bool isOn);
    void OnClickBuyPack();
    void OnClickReceive(int32_t index);
    void OnClickContinueReceive(int32_t index);
    void OnClickClose();
    // Draws one row; `own` is whether its pack was bought.
    void RefreshRewardsListItem(GiftPackRewardItem& item, const Model::GiftPackRewardsItemInfo& info,
                                bool own);

    // What a row shows in a state, on its own.
    struct RowLook {
        bool receiveBtn0 = false;
        bool receiveBtn1 = false;
        bool receivedState0 = false;
        bool receivedState1 = false;
        bool reward0Mark0 = false;
        bool reward1Mark0 = false;
        bool reward1Mark1 = false;
        bool reward0Dark = false;
        bool reward1Dark = false;
        bool operator==(const RowLook&) const = default;
    };
    static RowLook Look(Model::GiftPackRewardsState state, bool own);

private:
    void InitUI();
    void RefreshCurrency();
    // Child `index` of the row container, a new copy of the row template past its end; null when
    // the template cannot be built.
    Engine::SceneObject* RowObject(size_t index);

    Engine::Subscription _userInfoChange;
    Engine::Subscription _refreshUI;
    std::vector<Engine::Subscription> _toggleChanges;
    bool _bound = false;
    // Set on the hidden-to-shown edge: the first showing enters twice.
    bool _refreshPending = true;

    // Bound by the template.
    Engine::Text* _goldText = nullptr;
    Engine::Text* _diamondText = nullptr;
    Engine::Image* _packImage = nullptr;
    Engine::Text* _packDesc = nullptr;
    Engine::Button* _buyBtn = nullptr;
    Engine::Text* _priceText = nullptr;
    Engine::SceneObject* _boughtMark = nullptr;
    Engine::Text* _title = nullptr;
    Engine::SceneObject* _rowContainer = nullptr;
    Engine::Button* _closeBtn = nullptr;
    Engine::Button* _maskBtn = nullptr;
    Engine::Toggle* _toggle0 = nullptr;
    Engine::Toggle* _toggle1 = nullptr;
};

} // namespace KestroCat::Panel
