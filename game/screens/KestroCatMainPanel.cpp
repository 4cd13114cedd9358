/*
 * Draws the home screen from the shared stores and turns button presses into calls on the
 * managers. Their events come back over the message bus, and each handler redraws the parts its
 * event touches. The screen keeps little of its own: the level last drawn, the currency targets,
 * the shown task reward and the box clock, which the next refresh or event uses to choose
 * feedback. RefreshTopBar therefore also plays effects and saves the box clock, so it is more than
 * a repaint, and a handler that needs an earlier value must read it before calling it.
 */
#include "game/screens/KestroCatMainPanel.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/ui/Motion.h"
#include "framework/ui/UIManager.h"
#include "framework/util/DateUtility.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "game/features/autoopen/AutoOpenBoxMgr.h"
#include "game/features/boxlevel/BoxLevelMgr.h"
#include "game/features/dailyrewards/DailyRewardsMgr.h"
#include "game/features/settings/SettingsMgr.h"
#include "game/features/tasks/MainlineTaskMgr.h"
#include "game/features/tasks/MainlineTaskRewardType.h"
#include "game/model/NumberText.h"
#include "game/model/RewardsIconPath.h"
#include "game/protocol/ErrorMsg.h"
#include "game/protocol/FinishTask.h"
#include "game/screens/AdventurePanel.h"
#include "game/screens/AutoOpenBoxPanel.h"
#include "game/screens/BoxLevelPanel.h"
#include "game/screens/CompareEquipmentPanel.h"
#include "game/screens/EquipmentItem.h"
#include "game/screens/Feedback.h"
#include "game/screens/GiftPackPanel.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SettingsPanel.h"
#include "store/ads/AdHelper.h"
#include "store/analytics/AdjustHelper.h"
#include "store/screens/StorePanel.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace KestroCat::Panel {

namespace {

using Define::KestroCatNotifyConstants;
using Manager::MainPanelManager;
using Manager::UserInfoManager;

// Fixed texts that are their own localization terms.
constexpr const char* AutoOpenStopped = "开箱委托结束";
constexpr const char* HandleBoxFirst = "请先处理当前宝箱";
constexpr const char* NoBox = "宝箱不足";
// Not a text like the three above but the name under which RefreshEquipmentGrid fetches the slot's
// cell template.
constexpr const char* ItemTemplate = "EquipmentItem";

using Manager::AutoOpenBoxMgr;

bool AutoOpenRunning() {
    return AutoOpenBoxMgr::Instance().AutoOpenBoxState();
}

// The main screen's toasts show at the top: the middle of the screen is the slots' labels.
void ShowToast(std::string_view term) {
    UI::GameToast::Show(KorvFramework::Extensions::LocalizationExtension::Localization(term));
}

// A press on the box, the opened box or the automatic opening button while a run is on only
// ends the run.
void StopAutoOpen() {
    AutoOpenBoxMgr::Instance().StopAutoSaleEquipmnet();
    ShowToast(AutoOpenStopped);
}

} // namespace

// Takes at most the first five characters, so "abcdef12" becomes "catabcde"; a shorter identifier
// is used whole and an empty one gives just "cat".
std::string KestroCatMainPanel::PlayerName(const std::string& unionId) {
    return "cat" + unionId.substr(0, 5);
}

void KestroCatMainPanel::Awake() {
    _root = GetSceneObject();
    _subscriptions.push_back(KorvFramework::MulticastProxy::Instance().Listen(
        KestroCatNotifyConstants::UpdateMainlineTaskUI,
        [this](const Model::MainlineTaskUIData& data) { RefreshTaskButton(data); }));
    AttachButtons();
    Analytics::AdjustHelper::TrackEnterStarGameEvent();
}

void KestroCatMainPanel::AttachButtons() {
    ScreenUtil::Attach(_boxButton, [this] { OnBoxButton(); });
    ScreenUtil::Attach(_boxOpenButton, [this] { OnOpenedBoxButton(); });
    ScreenUtil::Attach(_taskButton, [] { Manager::MainlineTaskMgr::Instance().GetTaskRewards(); });
    ScreenUtil::Attach(_boxLevelBtn, [] { BoxLevelPanel::StartPanel(); });
    ScreenUtil::Attach(_autoOpenBtn, [this] { OnAutoOpenButton(); });
    // Gold opens on the gold products; diamonds and the shop on the diamond products.
    ScreenUtil::Attach(_coinBtn, [] { StorePanel::StartPanel(false); });
    ScreenUtil::Attach(_gemBtn, [] { StorePanel::StartPanel(true); });
    ScreenUtil::Attach(_shopBtn, [] { StorePanel::StartPanel(true); });
    ScreenUtil::Attach(_giftBtn, [] { GiftPackPanel::StartPanel(); });
    ScreenUtil::Attach(_exploreBtn, [] { AdventurePanel::StartPanel(); });
    ScreenUtil::Attach(_settingsBtn, [] { SettingsPanel::StartPanel(); });
    ScreenUtil::Attach(_infoBtn, [] { MainPanelManager::Instance().ShowDetailAttributePanel(); });
    ScreenUtil::Attach(_moreEquipBtn, [] { ShowToast("UnlockAtLvl100"); });
    ScreenUtil::Attach(_avatarBtn, [] {
        if (KorvFramework::KorvEntry::env == KorvFramework::GameEnvType::Debug) {
            Manager::AdHelper::Instance().ShowRewardDebugTest();
        }
    });
}

void KestroCatMainPanel::OnInit() {
    RefreshAll();
    ListenToTheGame();
}

void KestroCatMainPanel::OnEnter() {
    // Read before the base call, which may change it: the daily rewards bird is for a screen that
    // was not showing, and entering again while it shows must not bring it up a second time.
    const bool wasShowing = IsShowing();
    BasePanel::OnEnter();
    if (!wasShowing) {
        Manager::DailyRewardsMgr::Instance().ShowDailyRewardsBird();
    }
    // The main scene's music; the piece already playing goes on.
    if (auto* audio = KorvFramework::KorvEntry::AudioManager()) {
        audio->PlayBGM(Manager::SettingsMgr::MainMusic);
    }
}

// The handlers work on this object, so their subscriptions are kept in its member list. Calling
// this twice would add a second set of handlers, and with it doubled feedback, such as two toasts
// for one refused box.
void KestroCatMainPanel::ListenToTheGame() {
    auto& bus = KorvFramework::MulticastProxy::Instance();
    using P = KestroCatMainPanel;
    _subscriptions.push_back(bus.Listen(Socket::SocketConstants::OpenBox, this, &P::OnOpenBox));
    _subscriptions.push_back(bus.Listen(Socket::SocketConstants::WearEquipment, this, &P::OnWear));
    _subscriptions.push_back(
        bus.Listen(KestroCatNotifyConstants::BaseUserInfoChange, this, &P::OnBaseUserInfoChange));
    _subscriptions.push_back(
        bus.Listen(KestroCatNotifyConstants::UpdateUserInfo, [this](const std::string&) { RefreshAll(); }));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::SyncUserBaseInfo,
                                        [this](const std::string&) { RefreshTopBar(); }));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::SyncBoxInfo, [this](const std::string&) {
        RefreshTopBar();
        RefreshBoxState();
    }));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::SyncEquipments, [this](const std::string&) {
        RefreshEquipmentGrid();
        RefreshAttributes();
    }));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::Error, this, &P::OnError));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::FinishTask, this, &P::PlayTaskReward));
    // Texts the screen writes itself follow a language change (the template's captions do so alone).
    _subscriptions.push_back(Engine::Localization::ListenLanguageChanged([this] { RefreshAll(); }));
}

void KestroCatMainPanel::RefreshAll() {
    RefreshEquipmentGrid();
    RefreshAttributes();
    RefreshTopBar();
    RefreshTaskButton(Manager::MainlineTaskMgr::Instance().ShownUIData());
    RefreshBoxState();
}

void KestroCatMainPanel::RefreshTopBar() {
    auto& store = UserInfoManager::Instance();
    Model::UserInfo& info = store.UserInfo();
    Model::UserBaseInfo& base = info.BaseInfo;
    ScreenUtil::SetText(_nameText, PlayerName(store.UnionId()));
    const std::string& language = Engine::Localization::CurrentLanguage();
    _coinCount.text = _coinText;
    _gemCount.text = _gemText;
    ShowCount(_coinCount, base.Coin);
    ShowCount(_gemCount, base.Gem);
    if (_progressSlider != nullptr) {
        _progressSlider->SetValueWithoutNotify(base.ProgressValue());
    }
    // The level is recomputed by GetLevelExp, so it is read after.
    const int32_t levelExp = base.GetLevelExp();
    ScreenUtil::SetText(_progressText, fmt::format("{0}/{1}", levelExp, base.UpgradeExp()));
    ScreenUtil::SetText(_levelText, Model::NumberText::Level(base.Level));
    // Zero means nothing was drawn yet, so the first draw of a level 5 player is silent; going
    // from 5 to 6 bursts once, because the new level is stored right after. A lower level is
    // stored without feedback.
    if (_shownLevel > 0 && base.Level > _shownLevel) {
        PlayLevelUp(base.Level);
    }
    _shownLevel = base.Level;
    ScreenUtil::SetText(_boxLevelText, Model::NumberText::Level(info.BoxInfo.Level));
    ScreenUtil::SetText(_boxCountText, Model::NumberText::Count(info.BoxInfo.Count, language));
    ObserveBoxes(info.BoxInfo.Count);
    ScreenUtil::SetActive(_boxLevelRedPoint, Manager::BoxLevelMgr::Instance().CanUpgrade());
    ScreenUtil::SetActive(_shopBtn, store.ShowShopBtn());
}

// Rebuilds all slots. The grid's first child is left alone and the cells follow it, so slot i is
// child i + 1; RefreshSlot and OnWear count on that offset.
void KestroCatMainPanel::RefreshEquipmentGrid() {
    if (_equipGrid == nullptr) {
        return;
    }
    // Removes from the end until one child is left. The destruction has to be immediate, since the
    // condition reads the child count again and a delayed removal would keep the loop running.
    while (_equipGrid->ChildCount() > 1) {
        Engine::SceneObject* extra = _equipGrid->Child(_equipGrid->ChildCount() - 1);
        Engine::SceneObject::DestroyImmediate(extra);
    }
    auto* resources = KorvFramework::KorvEntry::ResourceManager();
    const auto cellTemplate = resources != nullptr ? resources->UITemplates().Get(ItemTemplate) : nullptr;
    if (!cellTemplate) {
        return;
    }
    const auto& worn = UserInfoManager::Instance().Equipments();
    for (size_t i = 0; i < worn.size(); ++i) {
        Engine::SceneObject* cell = nullptr;
        // A cell that fails to instantiate ends the rebuild: the slots made before it stay and the
        // later ones are missing, which RefreshSlot's range check allows for.
        try {
            cell = cellTemplate->Instantiate(_equipGrid);
        } catch (const std::exception& e) {
            Engine::Log::Error("{}", e.what());
            return;
        }
        cell->SetName(fmt::format("Item{}", i + 1));
        cell->SetActive(true);
        if (auto* item = cell->GetComponent<UI::EquipmentItem>()) {
            item->SetData(worn[i]);
            item->SetAction([this](const Model::EquipmentPtr& e) { OnSlotClicked(e); });
        }
    }
}

void KestroCatMainPanel::RefreshSlot(int index) {
    // Child 0 is not a slot, hence the + 1: with twelve cells the grid has 13 children, index 11
    // reads child 12, and index 12 is refused as 13 >= 13. The sign needs its own test because -1,
    // cast and incremented, wraps to 0 and would pass as the first child.
    if (_equipGrid == nullptr || index < 0 || static_cast<size_t>(index) + 1 >= _equipGrid->ChildCount()) {
        return;
    }
    const auto& worn = UserInfoManager::Instance().Equipments();
    if (auto* item = _equipGrid->Child(static_cast<size_t>(index) + 1)->GetComponent<UI::EquipmentItem>()) {
        item->SetData(worn[static_cast<size_t>(index)]);
    }
}

void KestroCatMainPanel::RefreshAttributes() {
    const std::vector<std::string> lines = MainPanelManager::Instance().GetAttributesList();
    for (size_t k = 0; k < _attributeTexts.size() && k < lines.size(); ++k) {
        ScreenUtil::SetText(_attributeTexts[k], lines[k]);
    }
}

void KestroCatMainPanel::RefreshTaskButton(const Model::MainlineTaskUIData& data) {
    // Leaves the automatic opening button as it was, unlike the next case, which shows it whatever
    // the task.
    if (data.Hide) {
        ScreenUtil::SetActive(_taskButton, false);
        return;
    }
    if (!data.rewardMap) {
        ScreenUtil::SetActive(_autoOpenBtn, true);
        ScreenUtil::SetActive(_taskButton, false);
        return;
    }
    ScreenUtil::SetText(_taskDescText, data.ConditionDesc + "\n" + data.ConditionValue);
    // The first reward in the server's order is the one shown; an empty map shows diamonds x0.
    Model::RewardType reward = Model::RewardType::Diamond;
    int32_t count = 0;
    if (!data.rewardMap->empty()) {
        const auto& [key, value] = *data.rewardMap->begin();
        count = value;
        if (key == Model::RewardMapKey(Model::MainlineTaskRewardType::Box)) {
            reward = Model::RewardType::Box;
        } else if (key != Model::RewardMapKey(Model::MainlineTaskRewardType::Diamond)) {
            // An unknown key is logged and still drawn, as diamonds with that key's count.
            Engine::Log::Error("未定义奖励类型 {}", key);
        }
    }
    const auto icon = Model::RewardsIconPath::Find(reward);
    // Remembered because PlayTaskReward needs the picture and the kind once the task is claimed;
    // when no icon is found, the flight is skipped.
    _taskRewardSprite = icon ? std::string(*icon) : "";
    _taskRewardIsBox = reward == Model::RewardType::Box;
    ScreenUtil::SetSprite(_taskAwardImage, _taskRewardSprite);
    ScreenUtil::SetText(_taskCountText,
                        Model::NumberText::Count(count, Engine::Localization::CurrentLanguage()));
    if (_taskLight != nullptr) {
        _taskLight->SetEnabled(data.Complete);
    }
    ScreenUtil::SetActive(_taskClaimText, data.Complete);
    // Task 47 still hides the button and task 48 shows it.
    ScreenUtil::SetActive(_autoOpenBtn, data.TaskID >= FirstAutoOpenTaskId);
    ScreenUtil::SetActive(_taskButton, true);
}

// The closed and the opened box swap on the pending piece alone: a refresh activates one button
// and deactivates the other.
void KestroCatMainPanel::RefreshBoxState() {
    const Model::EquipmentPtr& pending = MainPanelManager::Instance().BoxEquipment();
    ScreenUtil::SetActive(_boxButton, pending == nullptr);
    ScreenUtil::SetActive(_boxOpenButton, pending != nullptr);
    if (pending) {
        ScreenUtil::SetSprite(_boxOpenIcon, pending->GetIconPatch());
    }
}

void KestroCatMainPanel::OnBoxButton() {
    Analytics::AdjustHelper::TrackEnterOpenBoxEvent();
    if (AutoOpenRunning()) {
        StopAutoOpen();
        return;
    }
    MainPanelManager::Instance().OpenBox();
}

void KestroCatMainPanel::OnOpenedBoxButton() {
    if (AutoOpenRunning()) {
        StopAutoOpen();
        return;
    }
    MainPanelManager::Instance().ShowCompareEquipmentPanel(_root);
}

void KestroCatMainPanel::OnAutoOpenButton() {
    // The order matters: a piece may be pending while a run is on, and the press must then stop
    // the run rather than ask for the box to be handled.
    if (AutoOpenRunning()) {
        StopAutoOpen();
    } else if (MainPanelManager::Instance().BoxEquipment()) {
        ShowToast(HandleBoxFirst);
    } else {
        AutoOpenBoxPanel::StartPanel();
    }
}

void KestroCatMainPanel::OnSlotClicked(const Model::EquipmentPtr& equipment) {
    MainPanelManager::Instance().ShowEquipmentInfoPanel(equipment);
}

// The store has made the piece pending and used the box; what is left is drawing and the
// compare screen, unless a run of automatic opening sells the piece.
void KestroCatMainPanel::OnOpenBox(const Model::EquipmentPtr& equipment) {
    if (auto* audio = KorvFramework::KorvEntry::AudioManager()) {
        audio->PlayEffect(Manager::SettingsMgr::OpenBoxEffect);
    }
    // Swaps to the opened box first, so that the shake plays on the button now active and
    // PlayNewPiece starts from the new piece's icon.
    RefreshBoxState();
    RefreshTopBar();
    if (_boxOpenButton != nullptr) {
        UI::Feedback::Shake(*_boxOpenButton->GetSceneObject());
    }
    // CheckAutoOpenBox is asked only while a run is on. When it returns true the compare screen
    // stays shut; otherwise that screen is opened before PlayNewPiece, which looks it up to find
    // where to aim.
    if (!AutoOpenRunning() || !AutoOpenBoxMgr::Instance().CheckAutoOpenBox(equipment)) {
        MainPanelManager::Instance().ShowCompareEquipmentPanel(_root);
        PlayNewPiece();
    }
}

// The store has put the piece on; redraws its slot, the totals and the box.
void KestroCatMainPanel::OnWear(const Model::EquipmentPtr& equipment) {
    const auto& worn = UserInfoManager::Instance().Equipments();
    // Finds the slot by the piece itself, so the event must carry the same piece the store now
    // holds; one that is not among the worn pieces redraws nothing, not even the box.
    const auto found = std::find(worn.begin(), worn.end(), equipment);
    if (found == worn.end()) {
        return;
    }
    const int index = static_cast<int>(found - worn.begin());
    RefreshSlot(index);
    if (_equipGrid != nullptr && static_cast<size_t>(index) + 1 < _equipGrid->ChildCount()) {
        UI::Feedback::Settle(*_equipGrid->Child(static_cast<size_t>(index) + 1));
    }
    RefreshAttributes();
    RefreshBoxState();
}

void KestroCatMainPanel::OnBaseUserInfoChange(const std::string& payload) {
    // Read before RefreshTopBar overwrites it. The target is used rather than the shown number,
    // which may be midway in a count: 500 before and 620 after give "+120" even if the screen
    // still reads 540.
    const int64_t coinBefore = _coinCount.target;
    RefreshTopBar();
    if (payload == Socket::SocketConstants::SaleEquipment) {
        RefreshBoxState();
        // A target of -1 means no earlier amount was drawn, so there is nothing to take a
        // difference from.
        if (coinBefore >= 0 && _coinCount.target > coinBefore) {
            PlaySaleGold(_coinCount.target - coinBefore);
        }
    }
}

void KestroCatMainPanel::ObserveBoxes(int32_t count) {
    auto& store = Engine::KeyValueStore::Instance();
    // The clock is made at first use from what the device store kept, and later calls go on with
    // the one in memory. The fallbacks, -1 for the count and 0 for the time, apply when a key has
    // no value yet.
    if (!_boxClock) {
        Manager::BoxClock::Memory memory;
        memory.lastCount = static_cast<int32_t>(store.GetInt(BoxCountKey, -1));
        memory.nextAtMs = store.GetInt(NextBoxKey, 0);
        _boxClock.emplace(Manager::BoxRegenRules::Current(), memory);
    }
    // The memory is read back only after this call, so what is saved already includes the present
    // count and the next start compares against it.
    const int32_t cameBack =
        _boxClock->Observe(count, KorvFramework::Utility::DateUtility::GetCurrentMilliseconds());
    // The store writes only a value that changed.
    const Manager::BoxClock::Memory& after = _boxClock->Remembered();
    store.SetInt(BoxCountKey, after.lastCount);
    store.SetInt(NextBoxKey, after.nextAtMs);
    if (cameBack > 0) {
        using KorvFramework::Extensions::LocalizationExtension;
        UI::GameToast::Show(LocalizationExtension::LocalizationFormat(
            LocalizationExtension::PluralTerm(WhileAwayTerm, cameBack),
            Model::NumberText::Count(cameBack, Engine::Localization::CurrentLanguage())));
    }
    // Makes the next call write the text even when the second is unchanged, as after a language
    // change, and lets Update go on when the countdown had stopped.
    _boxTimeDrawn = false;
    RefreshBoxTime();
}

void KestroCatMainPanel::RefreshBoxTime() {
    if (!_boxClock || _boxTimeText == nullptr) {
        return;
    }
    const std::optional<int64_t> seconds =
        _boxClock->SecondsToNext(KorvFramework::Utility::DateUtility::GetCurrentMilliseconds());
    // Two empty values compare equal, and _shownBoxSeconds starts empty. Without the flag a first
    // answer of no countdown would pass as already drawn, and the text would not be hidden.
    if (_boxTimeDrawn && seconds == _shownBoxSeconds) {
        return;
    }
    _boxTimeDrawn = true;
    _shownBoxSeconds = seconds;
    ScreenUtil::SetActive(_boxTimeText, seconds.has_value());
    if (seconds) {
        // Minutes and seconds below an hour, with the hours above.
        const int64_t s = *seconds;
        // 3599 seconds give 59:59, 3600 give 1:00:00 and 3725 give 1:02:05; the hours are not
        // padded.
        const std::string left = s >= 3600 ? fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60)
                                           : fmt::format("{:02}:{:02}", s / 60, s % 60);
        ScreenUtil::SetText(
            _boxTimeText,
            KorvFramework::Extensions::LocalizationExtension::LocalizationFormat(NextBoxTerm, left));
    }
}

void KestroCatMainPanel::Update() {
    // At the cap (or before the phase is known) nothing counts until the next record.
    if (_boxTimeDrawn && !_shownBoxSeconds) {
        return;
    }
    RefreshBoxTime();
}

// Keeps the unrounded value so that a count interrupted midway can go on from it; the text shows
// the nearest whole number.
void KestroCatMainPanel::WriteCount(Counter& counter, double value) {
    counter.shown = value;
    ScreenUtil::SetText(counter.text, Model::NumberText::Count(static_cast<int64_t>(std::llround(value)),
                                                               Engine::Localization::CurrentLanguage()));
}

// Counts up only from a known lower amount, on a showing screen with motion on; a first value, a
// drop or an equal value is written at once. An equal value arriving during a count therefore ends
// it at the final number.
void KestroCatMainPanel::ShowCount(Counter& counter, int64_t value) {
    const bool countUp =
        counter.target >= 0 && value > counter.target && IsShowing() && KorvFramework::Motion::IsOn();
    // The old tween has to stop, or two would write the same text in turn. The new one starts from
    // the shown number: at 120 on the way from 100 to 150, a new 180 counts from 120 to 180
    // without a jump.
    if (counter.tween) {
        counter.tween->Kill(false);
        counter.tween.reset();
    }
    counter.target = value;
    if (!countUp) {
        WriteCount(counter, static_cast<double>(value));
        return;
    }
    Counter* target = &counter;
    counter.tween = Engine::Tweens::Value(static_cast<float>(counter.shown), static_cast<float>(value),
                                          CountUpSeconds, [target](float v) { WriteCount(*target, v); });
    counter.tween->SetTarget(*counter.text);
    // The last step writes the exact value, which a float may not hold.
    counter.tween->OnComplete([target] { WriteCount(*target, static_cast<double>(target->target)); });
}

void KestroCatMainPanel::PlayLevelUp(int32_t level) {
    UI::Feedback::Burst(KorvFramework::Extensions::LocalizationExtension::Localization("Feedback/LevelUp") +
                        "\n" + Model::NumberText::Level(level));
}

void KestroCatMainPanel::PlaySaleGold(int64_t gold) {
    if (_boxButton == nullptr) {
        return;
    }
    // Over the box, where the eye is when the compare screen closes; the counter counts up meanwhile.
    const Engine::Vector2 at = UI::Feedback::CentreOf(*_boxButton->GetSceneObject()) + SaleGoldOffset;
    UI::Feedback::FloatText(at, "+" + Model::NumberText::Count(gold, Engine::Localization::CurrentLanguage()),
                            {1, 0.827f, 0.302f, 1}, SaleGoldIcon);
}

// Flies the claimed reward from the task button to its counter, using the picture and kind the
// last RefreshTaskButton stored. It has to run before the button is redrawn for the next task, or
// that task's reward would fly instead.
void KestroCatMainPanel::PlayTaskReward(const std::optional<Model::FinishTask>& finished) {
    if (!finished || _taskAwardImage == nullptr || _taskRewardSprite.empty()) {
        return;
    }
    Engine::Component* counter = _taskRewardIsBox ? static_cast<Engine::Component*>(_boxCountText)
                                                  : static_cast<Engine::Component*>(_gemBtn);
    if (counter == nullptr) {
        return;
    }
    UI::Feedback::Fly(UI::Feedback::CentreOf(*_taskAwardImage->GetSceneObject()),
                      UI::Feedback::CentreOf(*counter->GetSceneObject()), _taskRewardSprite, 96);
}

// The flight ends at an icon of the compare screen, so that screen must be open first. If the
// panel is not found or has another type, or if either icon or the pending piece is missing, the
// flight is left out.
void KestroCatMainPanel::PlayNewPiece() {
    auto* ui = KorvFramework::KorvEntry::UIManager();
    auto* compare = ui != nullptr ? dynamic_cast<CompareEquipmentPanel*>(ui->FindPanel(
                                        KorvFramework::UIManager::PanelName<CompareEquipmentPanel>()))
                                  : nullptr;
    const Model::EquipmentPtr& pending = MainPanelManager::Instance().BoxEquipment();
    Engine::SceneObject* icon = compare != nullptr ? compare->NewPieceIcon() : nullptr;
    if (icon == nullptr || !pending || _boxOpenIcon == nullptr) {
        return;
    }
    UI::Feedback::Fly(UI::Feedback::CentreOf(*_boxOpenIcon->GetSceneObject()), UI::Feedback::CentreOf(*icon),
                      pending->GetIconPatch(), 156);
}

// Only a refused box opening is answered here; errors of other requests pass without a toast. The
// top bar is then drawn again from the store's count.
void KestroCatMainPanel::OnError(const Model::ErrorMsg& error) {
    if (error.RequestType == Socket::SocketConstants::OpenBox) {
        ShowToast(NoBox);
        RefreshTopBar();
    }
}

// The strings are the names the template binds by, so a member can be renamed freely, but a
// changed string must be matched in the template.
KC_COMPONENT_FIELDS(KestroCatMainPanel) {
    using P = KestroCatMainPanel;
    type.Field("avatarBtn", &P::_avatarBtn)
        .Field("nameText", &P::_nameText)
        .Field("levelText", &P::_levelText)
        .Field("coinBtn", &P::_coinBtn)
        .Field("coinText", &P::_coinText)
        .Field("gemBtn", &P::_gemBtn)
        .Field("gemText", &P::_gemText)
        .Field("progressSlider", &P::_progressSlider)
        .Field("progressText", &P::_progressText)
        .Field("attributeTexts", &P::_attributeTexts)
        .Field("equipGrid", &P::_equipGrid)
        .Field("infoBtn", &P::_infoBtn)
        .Field("moreEquipBtn", &P::_moreEquipBtn)
        .Field("shopBtn", &P::_shopBtn)
        .Field("giftBtn", &P::_giftBtn)
        .Field("taskButton", &P::_taskButton)
        .Field("taskDescText", &P::_taskDescText)
        .Field("taskLight", &P::_taskLight)
        .Field("taskClaimText", &P::_taskClaimText)
        .Field("taskAwardImage", &P::_taskAwardImage)
        .Field("taskCountText", &P::_taskCountText)
        .Field("boxButton", &P::_boxButton)
        .Field("boxOpenButton", &P::_boxOpenButton)
        .Field("boxOpenIcon", &P::_boxOpenIcon)
        .Field("boxCountText", &P::_boxCountText)
        .Field("boxTimeText", &P::_boxTimeText)
        .Field("boxLevelBtn", &P::_boxLevelBtn)
        .Field("boxLevelText", &P::_boxLevelText)
        .Field("boxLevelRedPoint", &P::_boxLevelRedPoint)
        .Field("autoOpenBtn", &P::_autoOpenBtn)
        .Field("exploreBtn", &P::_exploreBtn)
        .Field("settingsBtn", &P::_settingsBtn);
}
KC_REGISTER_COMPONENT(KestroCatMainPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
