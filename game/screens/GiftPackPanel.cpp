/*
 * The panel draws the state held by GiftPackMgr and turns presses into calls on it. InitUI binds
 * the buttons and toggles once; each showing then subscribes to the two notifications and loads
 * the lists, and the load's callback draws through RefreshUI. RefreshUI fills the header and then
 * the rows, getting each row's object from RowObject and its look from Look. A tab press changes
 * the manager's pack and redraws at once, while buying and collecting only call the manager and
 * leave the redraw to the notification.
 */
#include "game/screens/GiftPackPanel.h"

#include "engine/core/Log.h"
#include "engine/core/WeakPtr.h"
#include "engine/platform/Localization.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/resources/KorvResourceManager.h"
#include "framework/ui/UIManager.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/state/UserInfoManager.h"
#include "game/features/giftpacks/GiftPackMgr.h"
#include "game/model/NumberText.h"
#include "game/model/RewardsIconPath.h"
#include "game/screens/GiftPackRewardItem.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"

#include <exception>
#include <string>

#include <fmt/format.h>

namespace KestroCat::Panel {

namespace {

using Define::KestroCatNotifyConstants;
using KorvFramework::Extensions::LocalizationExtension;
using Manager::GiftPackMgr;
using Model::GiftPackRewardsState;
using Model::GiftPackType;

// A normal set would call the toggle listeners, which change the pack and call RefreshUI, and
// RefreshUI sets the toggles again.
void SetQuietly(Engine::Toggle* toggle, bool value) {
    if (toggle != nullptr) {
        toggle->SetIsOnWithoutNotify(value);
    }
}

// The language is read on each call, so a changed language shows with the next drawing.
std::string CountText(int32_t count) {
    return Model::NumberText::Count(count, Engine::Localization::CurrentLanguage());
}

// A reward type without an icon is logged and gives an empty path, so the rest of its row is still
// drawn.
std::string IconOf(const Model::RewardData& reward) {
    const auto path = Model::RewardsIconPath::Find(reward.Type);
    if (!path) {
        Engine::Log::Error("no icon for the reward {}", reward.ToString());
    }
    return path ? std::string(*path) : std::string();
}

} // namespace

GiftPackPanel* GiftPackPanel::StartPanel() {
    return PanelOpener<GiftPackPanel>::Open();
}

// The four button and state objects each compare with a different state, so at most one of them is
// on. For example, ContinueReceived in a pack not bought turns on receiveBtn1, reward0Mark0 and
// reward1Mark1 and darkens both rewards; once the pack is bought, reward1Mark1 goes and the
// advanced reward turns light.
GiftPackPanel::RowLook GiftPackPanel::Look(GiftPackRewardsState state, bool own) {
    RowLook look;
    look.receiveBtn0 = state == GiftPackRewardsState::Receive;
    look.receiveBtn1 = state == GiftPackRewardsState::ContinueReceived;
    look.receivedState0 = state == GiftPackRewardsState::CompleteReceive;
    look.receivedState1 = state == GiftPackRewardsState::Incomplete;
    // In both states the normal reward has been collected; only the second has the advanced one
    // collected too.
    look.reward0Mark0 =
        state == GiftPackRewardsState::ContinueReceived || state == GiftPackRewardsState::CompleteReceive;
    look.reward1Mark0 = state == GiftPackRewardsState::CompleteReceive;
    // Follows the purchase alone, whatever the row's state.
    look.reward1Mark1 = !own;
    look.reward0Dark = state != GiftPackRewardsState::Incomplete && state != GiftPackRewardsState::Receive;
    look.reward1Dark = !own || state == GiftPackRewardsState::CompleteReceive;
    return look;
}

void GiftPackPanel::OnInit() {
    InitUI();
}

void GiftPackPanel::InitUI() {
    // A second run would add another pair of toggle listeners, and each tab press would then be
    // handled twice.
    if (_bound) {
        return;
    }
    _bound = true;
    ScreenUtil::Attach(_buyBtn, [this] { OnClickBuyPack(); });
    ScreenUtil::Attach(_closeBtn, [this] { OnClickClose(); });
    ScreenUtil::Attach(_maskBtn, [this] { OnClickClose(); });
    if (_toggle0 != nullptr) {
        // The subscriptions are kept for the panel's whole life, not for one showing, since the
        // listeners end with them.
        _toggleChanges.push_back(
            _toggle0->onValueChanged.Listen([this](bool on) { OnToggle0ValueChange(on); }));
    }
    if (_toggle1 != nullptr) {
        _toggleChanges.push_back(
            _toggle1->onValueChanged.Listen([this](bool on) { OnToggle1ValueChange(on); }));
    }
}

void GiftPackPanel::OnEnter() {
    // Asked before the base call, so it tells the state the panel had on entry.
    if (!IsShowing()) {
        _refreshPending = true;
    }
    BasePanel::OnEnter();
    // The first showing enters before the layout is bound; the screen listens and loads once it is.
    if (!_bound || !_refreshPending) {
        return;
    }
    // Cleared only once the panel is bound, so an enter that comes too early leaves the work to
    // the next one, and a further enter while showing does not load again.
    _refreshPending = false;
    auto& events = KorvFramework::MulticastProxy::Instance();
    // Both listeners are in place before the load starts, so a change announced while it runs is
    // not missed.
    _userInfoChange = events.Listen(KestroCatNotifyConstants::BaseUserInfoChange,
                                    [this](const std::string&) { OnBaseUserInfoChange(); });
    _refreshUI = events.Listen(KestroCatNotifyConstants::GiftPackUpdateUI,
                               [this](const std::string&) { OnRefreshUI(); });
    // The load may finish after the panel is gone, so its callback holds the panel weakly.
    Engine::WeakPtr<GiftPackPanel> self(this);
    InitData([self] {
        if (GiftPackPanel* panel = self.Get()) {
            panel->RefreshUI();
        }
    });
}

// A hidden panel needs no redraw, so it stops listening here; the button and toggle listeners stay
// for the next showing.
void GiftPackPanel::OnExit() {
    BasePanel::OnExit();
    _userInfoChange.Reset();
    _refreshUI.Reset();
}

// Covers a panel destroyed while it is still showing, without an exit before.
void GiftPackPanel::OnDestroy() {
    _userInfoChange.Reset();
    _refreshUI.Reset();
    BasePanel::OnDestroy();
}

// The callback is passed on unchanged, so it must itself check that the panel still exists, as the
// one made in OnEnter does.
void GiftPackPanel::InitData(std::function<void()> callback) {
    GiftPackMgr::Instance().GetGiftPackList(std::move(callback));
}

// Only the two balances are redrawn; the rows and their listeners stay as they are.
void GiftPackPanel::OnBaseUserInfoChange() {
    RefreshCurrency();
}

void GiftPackPanel::OnRefreshUI() {
    RefreshUI();
}

void GiftPackPanel::RefreshCurrency() {
    const auto& base = Manager::UserInfoManager::Instance().BaseInfo();
    const std::string language = Engine::Localization::CurrentLanguage();
    ScreenUtil::SetText(_goldText, Model::NumberText::Count(base.Coin, language));
    ScreenUtil::SetText(_diamondText, Model::NumberText::Count(base.Gem, language));
}

void GiftPackPanel::RefreshUI() {
    const Model::GiftPackUIData& data = GiftPackMgr::Instance().GetUIData();
    Engine::Log::Info("刷新礼包UI{}", data.ToString());
    RefreshCurrency();

    // Any pack type other than the player-level one is drawn as the box-level pack.
    const bool player = data.PackType == GiftPackType::player_lv_grow;
    // The one switched on first, so the group never sees both off.
    if (player) {
        SetQuietly(_toggle0, true);
        SetQuietly(_toggle1, false);
    } else {
        SetQuietly(_toggle1, true);
        SetQuietly(_toggle0, false);
    }
    ScreenUtil::SetText(_title, LocalizationExtension::Localization(player ? "PlayerLevel" : "BoxLevel"));
    ScreenUtil::SetText(_packDesc, data.GiftPackDesc);
    ScreenUtil::SetSprite(_packImage, player ? PlayerPackPicture : BoxPackPicture);

    // A pack without an entry counts as not bought.
    const auto bought = data.PurchasedState.find(data.PackType);
    const bool own = bought != data.PurchasedState.end() && bought->second;
    ScreenUtil::SetInteractable(_buyBtn, !own);
    // The price and the bought mark exclude each other, and the buy button can be pressed only
    // while the price shows.
    ScreenUtil::SetActive(_priceText, !own);
    ScreenUtil::SetActive(_boughtMark, own);
    // The entry may be missing or hold a null product; both lead to an empty price.
    const auto product = data.PackageProductInfo.find(data.PackType);
    // Without its store product the pack has no price to show, only the unlock text.
    const std::string price = product != data.PackageProductInfo.end() && product->second
                                  ? product->second->PriceDesc
                                  : std::string();
    const std::string unlock = LocalizationExtension::Localization("Common/Unlock");
    // A price of "$1.99" with the unlock text "Unlock" gives "$1.99 Unlock".
    ScreenUtil::SetText(_priceText, price.empty() ? unlock : price + " " + unlock);

    if (_rowContainer == nullptr) {
        return;
    }
    const auto pack = data.PackInfo.find(data.PackType);
    static const std::vector<Model::GiftPackRewardsItemInfo> none;
    // The static empty list gives the reference something lasting to bind to when the pack has no
    // entry, and the manager's list is used without a copy.
    const auto& rows = pack != data.PackInfo.end() ? pack->second.GiftPackRewardsList : none;
    for (size_t i = 0; i < rows.size(); ++i) {
        Engine::SceneObject* object = RowObject(i);
        auto* item = object != nullptr ? object->GetComponent<GiftPackRewardItem>() : nullptr;
        if (item == nullptr) {
            Engine::Log::Error("GiftPackPanel: row {} cannot be drawn", i);
            return;
        }
        RefreshRewardsListItem(*item, rows[i], own);
    }
    // Spare rows are hidden, not destroyed, so a longer list can use them again. With 10 children
    // and 8 rows, children 8 and 9 are switched off.
    for (size_t i = rows.size(); i < _rowContainer->ChildCount(); ++i) {
        ScreenUtil::SetActive(_rowContainer->Child(i), false);
    }
}

// Needs a container, which RefreshUI checks first. A new copy becomes the last child, so it lands
// at `index` only when rows are asked for in rising order, as RefreshUI does.
Engine::SceneObject* GiftPackPanel::RowObject(size_t index) {
    if (index < _rowContainer->ChildCount()) {
        return _rowContainer->Child(index);
    }
    auto* resources = KorvFramework::KorvEntry::ResourceManager();
    const auto row = resources != nullptr ? resources->UITemplates().Get(RowTemplate) : nullptr;
    if (!row) {
        return nullptr;
    }
    // A template that cannot be built throws; turned into null here, it ends the filling of rows
    // with a log line and not with an exception out of RefreshUI.
    try {
        Engine::SceneObject* object = row->Instantiate(_rowContainer);
        // Named after the first row and its position ("RewardPackItem (1)" the second), so each row
        // has a path of its own.
        object->SetName(fmt::format("RewardPackItem ({})", index));
        return object;
    } catch (const std::exception& e) {
        Engine::Log::Error("{}", e.what());
        return nullptr;
    }
}

// Every part is set on each call, whether on or off, because the object may still show another row
// from an earlier drawing.
void GiftPackPanel::RefreshRewardsListItem(GiftPackRewardItem& item,
                                           const Model::GiftPackRewardsItemInfo& info, bool own) {
    ScreenUtil::SetText(item._desc, info.Desc);
    ScreenUtil::SetSprite(item._reward0Icon, IconOf(info.NormalRewards));
    ScreenUtil::SetSprite(item._reward1Icon, IconOf(info.AdvancedRewards));
    ScreenUtil::SetText(item._reward0Count, CountText(info.NormalRewards.Count));
    ScreenUtil::SetText(item._reward1Count, CountText(info.AdvancedRewards.Count));

    const RowLook look = Look(info.State, own);
    ScreenUtil::SetActive(item._receiveBtn0, look.receiveBtn0);
    ScreenUtil::SetActive(item._receiveBtn1, look.receiveBtn1);
    ScreenUtil::SetActive(item._receivedState0, look.receivedState0);
    ScreenUtil::SetActive(item._receivedState1, look.receivedState1);
    ScreenUtil::SetActive(item._reward0Mark0, look.reward0Mark0);
    ScreenUtil::SetActive(item._reward1Mark0, look.reward1Mark0);
    ScreenUtil::SetActive(item._reward1Mark1, look.reward1Mark1);

    // One colour for the frame, icon and count, so a reward dims as a whole.
    const Engine::Color normal = look.reward0Dark ? _darkColor : _lightColor;
    ScreenUtil::SetColor(item._reward0, normal);
    ScreenUtil::SetColor(item._reward0Icon, normal);
    ScreenUtil::SetColor(item._reward0Count, normal);
    const Engine::Color advanced = look.reward1Dark ? _darkColor : _lightColor;
    ScreenUtil::SetColor(item._reward1, advanced);
    ScreenUtil::SetColor(item._reward1Icon, advanced);
    ScreenUtil::SetColor(item._reward1Count, advanced);

    // Copied out of `info`, which belongs to the manager's data and may have changed by the time
    // of the press. It is the row's own index from the data, not its place in the container.
    const int32_t index = info.Index;
    Engine::WeakPtr<GiftPackPanel> self(this);
    // Set again with each drawing, since a reused row may now stand for another index.
    item.SetActions(
        [self, index] {
            if (GiftPackPanel* panel = self.Get()) {
                panel->OnClickReceive(index);
            }
        },
        [self, index] {
            if (GiftPackPanel* panel = self.Get()) {
                panel->OnClickContinueReceive(index);
            }
        });

    Engine::SceneObject* object = item.GetSceneObject();
    object->GetRectTransform().SetLocalScale({1, 1});
    // Needed for a reused row that a shorter list switched off earlier.
    ScreenUtil::SetActive(object, true);
}

// Changing tabs can report both the toggle going off and the one going on; acting only on the
// latter switches the pack once.
void GiftPackPanel::OnToggle0ValueChange(bool isOn) {
    Engine::Log::Info("OnToggle0ValueChange {}", isOn);
    if (!isOn) {
        return;
    }
    // The type is changed first because RefreshUI reads it back from the manager to choose what to
    // draw.
    GiftPackMgr::Instance().ChangeGiftPackType(GiftPackType::player_lv_grow);
    RefreshUI();
}

void GiftPackPanel::OnToggle1ValueChange(bool isOn) {
    Engine::Log::Info("OnToggle1ValueChange {}", isOn);
    if (!isOn) {
        return;
    }
    GiftPackMgr::Instance().ChangeGiftPackType(GiftPackType::box_lv_grow);
    RefreshUI();
}

// No pack is passed, so which one is bought rests on the manager's current type, the same one the
// tabs follow.
void GiftPackPanel::OnClickBuyPack() {
    Engine::Log::Info("OnClickBuyPack");
    GiftPackMgr::Instance().BuyGiftPackage();
}

// The second argument tells the two collect buttons apart: 1 for this one, 2 for the continue
// button.
void GiftPackPanel::OnClickReceive(int32_t index) {
    Engine::Log::Info("点击领取领取礼包奖励index:{}", index);
    GiftPackMgr::Instance().ReveicedReward(index, 1);
}

void GiftPackPanel::OnClickContinueReceive(int32_t index) {
    Engine::Log::Info("点击继续领取{}", index);
    GiftPackMgr::Instance().ReveicedReward(index, 2);
}

// The close button, the mask and the back action all end here. Without an interface manager
// nothing can hide the panel, so only the exit work is done, which drops the notification
// listeners.
void GiftPackPanel::OnClickClose() {
    Engine::Log::Info("Close");
    if (KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager()) {
        uiManager->HidePanel<GiftPackPanel>();
    } else {
        OnExit();
    }
}

KC_COMPONENT_FIELDS(GiftPackPanel) {
    using P = GiftPackPanel;
    // The strings are the names the template uses for these members, so a changed string must be
    // changed in the template too.
    type.Field("goldText", &P::_goldText)
        .Field("diamondText", &P::_diamondText)
        .Field("packImage", &P::_packImage)
        .Field("packDesc", &P::_packDesc)
        .Field("buyBtn", &P::_buyBtn)
        .Field("priceText", &P::_priceText)
        .Field("boughtMark", &P::_boughtMark)
        .Field("title", &P::_title)
        .Field("rowContainer", &P::_rowContainer)
        .Field("closeBtn", &P::_closeBtn)
        .Field("maskBtn", &P::_maskBtn)
        .Field("toggle0", &P::_toggle0)
        .Field("toggle1", &P::_toggle1);
}
// Registered with BasePanel as its base, unlike the row component, which is registered as a root.
KC_REGISTER_COMPONENT(GiftPackPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
