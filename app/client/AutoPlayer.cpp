#include "app/client/AutoPlayer.h"

#include "engine/automation/AutomationDriver.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"
#include "engine/scene/SceneObject.h"
#include "framework/MulticastProxy.h"
#include "framework/ui/Motion.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/features/autoopen/AutoOpenBoxMgr.h"
#include "game/features/boxlevel/BoxLevelMgr.h"
#include "game/features/dailyrewards/DailyRewardsMgr.h"
#include "game/features/giftpacks/GiftPackMgr.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "game/features/settings/SettingsMgr.h"
#include "game/features/tasks/MainlineTaskMgr.h"
#include "game/screens/AutoOpenBoxPanel.h"
#include "game/screens/KestroCatMainPanel.h"
#include "game/screens/SettingsPanel.h"
#include "sdk/ads/sandbox/SandboxAdView.h"
#include "sdk/ads/sandbox/SandboxRewardVideoAd.h"
#include "store/pay/KorvPayManager.h"
#include "store/shop/StorePanelManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <fmt/format.h>

namespace KestroCat::App {

namespace {

const std::string MainPanel = "Canvas/KestroCatMainPanel";
const std::string MainView = MainPanel + "/MainView";
const std::string NameText = MainView + "/TopView/NameBg/NameText";
const std::string Grid = MainView + "/CentreView/CentreBg/BaseEquipBg";
const std::string FirstAttribute = MainView + "/CentreView/CentreBg/InfoBg/Item1/Text11";
const std::string InfoButton = MainView + "/CentreView/CentreBg/InfoButton";
const std::string BoxButton = MainView + "/BottomView/BoxButton";
const std::string BoxOpenButton = MainView + "/BottomView/BoxOpenButton";
const std::string TaskButton = MainView + "/BottomView/TaskButton";
const std::string TaskText = TaskButton + "/DescText";
const std::string Compare = MainPanel + "/CompareEquipmentPanel";
const std::string CompareName = Compare + "/Content/EQGroup/EQ1/EQInfo/EQName";
const std::string CompareSecond = Compare + "/Content/EQGroup/EQ2";
const std::string CompareSecondName = CompareSecond + "/EQInfo/EQName";
const std::string EquipBtn = Compare + "/Content/Bottom/EquipBtn";
const std::string SaleBtn = Compare + "/Content/Bottom/SaleBtn";
const std::string Prompt = "Canvas/UniversalPromptPanel";
const std::string PromptMessage = Prompt + "/Content/BG/Message";
const std::string PromptOk = Prompt + "/Content/BG/GroupBtn/OKBtn";
const std::string Info = "Canvas/EquipmentInfoPanel";
const std::string InfoName = Info + "/Content/EQName";
const std::string InfoClose = Info + "/Content/CloseBtn";
const std::string Detail = "Canvas/DetailAttributePanel";
const std::string DetailFirst = Detail + "/Content/InfoList/infoItem (0)/attribute";
const std::string DetailHelp = Detail + "/Content/BG/Help";
const std::string DetailClose = Detail + "/Content/CloseBtn";
const std::string Help = "Canvas/HelpPanel";
const std::string HelpBody = Help + "/Content/Body";
const std::string HelpClose = Help + "/Content/CloseBtn";
const std::string StoreGemButton = MainView + "/TopView/GemBg";
const std::string Store = "Canvas/StorePanel";
const std::string StoreBottom = Store + "/Bg/Bottom";
const std::string StoreGemTile = Store + "/Bg/Center/GemMain/ScrollView/Viewport/Content/Item1";
const std::string StoreCoinTile = Store + "/Bg/Center/CoinMain/ScrollView/Viewport/Content/Item1";
const std::string StoreAlert = Store + "/Bg/BuyAlert";
const std::string StoreAlertBuy = StoreAlert + "/Content/BG/BuyBtn";
const std::string StoreSheetBuy = "SandboxStore/StoreSheet/Sheet/Buy";
const std::string GiftButton = MainView + "/CentreView/Container/GiftBtn";
const std::string Gift = "Canvas/GiftPackPanel";
const std::string GiftTitle = Gift + "/Content/TopView/title0";
const std::string GiftRows = Gift + "/Content/RewardsList/ScrollView/Viewport/Content";
const std::string GiftBoxTab = Gift + "/Content/ToggleGroup/Toggle1";
const std::string GiftClose = Gift + "/Content/CloseBtn";
const std::string SettingsBtn = MainView + "/TopView/SettingsBtn";
const std::string SettingsScreen = "Canvas/SettingsPanel";
const std::string SettingsTitle = SettingsScreen + "/Content/Title";
const std::string SettingsClose = SettingsScreen + "/Content/CloseBtn";
const std::string Adventure = "Canvas/AdventurePanel";
const std::string ExploreButton = MainView + "/BottomView/ExploreButton";
const std::string AdventureTitle = Adventure + "/Content/ChapterInfo/title/titleText";
const std::string AttackBtn = Adventure + "/Content/AttackBtn";
const std::string AttackLevelBtn = Adventure + "/Content/AttackLevelBtn";
const std::string SweepBtn = Adventure + "/Content/SweepBtn";
const std::string AdventureClose = Adventure + "/Content/CloseBtn";
const std::string AdventureSuccess = Adventure + "/Success";
const std::string AdventureFail = Adventure + "/Fail";
const std::string AdventureFailBtn = AdventureFail + "/BG/FailBtn";
const std::string AutoOpenBtn = MainView + "/BottomView/AutoOpenBoxBtn";
const std::string AutoOpenPanel = "Canvas/AutoOpenBoxPanel";
const std::string AutoOpenRarity = AutoOpenPanel + "/Content/CenterView/Dropdown";
const std::string AutoOpenFilter1 = AutoOpenPanel + "/Content/BottomView/Filter1/Toggle";
const std::string AutoOpenCount = AutoOpenPanel + "/Content/BottomView/OpenTimes/Dropdown";
const std::string AutoOpenStart = AutoOpenPanel + "/Content/BottomView/StartBtn";
// Pieces below Rare are sold: at the first box level nearly every piece, so the run goes on until
// the tour ends it (with filter 1 on, any attribute keeps a Rare piece or better).
constexpr size_t AutoOpenRarityOption = 2;
// "x5": locked, the screen says from which level and goes back to one box.
constexpr size_t AutoOpenCountOption = 1;
const std::string BoxLevelBtn = MainView + "/BottomView/LevelBg";
const std::string BoxLevel = "Canvas/BoxLevelPanel";
const std::string BoxLevelCur = BoxLevel + "/Content/BoxUpgradeInfo/CurLevel/value";
const std::string BoxLevelClose = BoxLevel + "/Content/CloseBtn";
const std::string BoxSteps = BoxLevel + "/Content/BoxUpgradeState/Upgrade";
const std::string BoxBuyBtn = BoxSteps + "/BuyBtn";
const std::string BoxUpgradeBtn = BoxSteps + "/UpgradeBtn";
const std::string BoxQuicken = BoxLevel + "/Content/BoxUpgradeState/Quicken";
const std::string BoxAdvertPage = BoxLevel + "/Content/Speedup";
const std::string BoxDiamondPage = BoxLevel + "/Content/DiamondSpeedup";
const std::string BirdButton = MainPanel + "/DailyRewardsBirdPanel/Bird";
const std::string Offer = "Canvas/DailyRewardsPanel";
const std::string OfferButton = Offer + "/Content/RewardBtn";
const std::string Advert = KorvSDK::Sandbox::SandboxRewardVideoAd::kOverlayName;
const std::string AdvertClose = Advert + "/AdOverlay/Screen/Close";
const std::string Rewards = "Canvas/DisplayRewardsPanel";
const std::string RewardsCount = Rewards + "/Content/RewardContainer/RewardItem/CountText";
const std::string RewardsMask = Rewards + "/Mask";
const std::string Loading = "Canvas/LoadingView";
const std::string LoadingText = Loading + "/MainView/TextDesc";

} // namespace

AutoPlayer::AutoPlayer(int boxes, Engine::AutomationDriver& driver, std::filesystem::path screenshots,
                       std::FILE* out, bool allRequired)
    : _boxes(boxes), _driver(driver), _screenshots(std::move(screenshots)), _out(out),
      _allRequired(allRequired), _motionWas(KorvFramework::Motion::IsOn()) {
    KorvFramework::Motion::SetOn(false);
    // The run's openings are the automatic opening's, not taps of the closed box.
    _openings = KorvFramework::MulticastProxy::Instance().Listen<Model::EquipmentPtr>(
        Socket::SocketConstants::OpenBox, [this](const Model::EquipmentPtr&) {
            if (_tour == Tour::AutoOpenRun && Manager::AutoOpenBoxMgr::Instance().AutoOpenBoxState()) {
                ++_played;
                ++_autoOpened;
                _runProgress = true;
                Progress();
            }
        });
}

AutoPlayer::~AutoPlayer() {
    KorvFramework::Motion::SetOn(_motionWas);
}

double AutoPlayer::Strength(const Model::Equipment& piece) {
    return piece.Speed() + piece.Health() * 0.2 + piece.Attack() + piece.Defense();
}

bool AutoPlayer::Active(const std::string& path) const {
    Engine::SceneObject* object = _driver.Find(path);
    return object != nullptr && object->ActiveInHierarchy();
}

bool AutoPlayer::Filled(const std::string& path) const {
    if (!Active(path)) {
        return false;
    }
    const std::optional<std::string> text = _driver.ReadText(path);
    return text && !text->empty();
}

void AutoPlayer::Tap(const std::string& path) {
    if (!_driver.Tap(path)) {
        std::fprintf(_out, "autoplay: %s\n", _driver.LastError().c_str());
    }
}

bool AutoPlayer::TapOption(const std::string& path, size_t index) {
    Engine::SceneObject* list = _driver.Find(path + "/Dropdown List");
    if (list == nullptr || list->ChildCount() <= index) {
        return false;
    }
    Tap(list->Child(index)->Path());
    return true;
}

void AutoPlayer::ShotOnce(const std::string& name) {
    if (!_shots.insert(name).second) {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(_screenshots, ignored);
    const auto file = _screenshots / (name + ".png");
    if (_driver.Screenshot(file)) {
        std::fprintf(_out, "screenshot %s\n", file.string().c_str());
    }
}

bool AutoPlayer::WaitsOnGameTime() const {
    if (BirdHoldsTheScreen()) {
        return _bird == Bird::Collect;
    }
    return _tour == Tour::AutoOpenStart || _tour == Tour::AutoOpenRun || _tour == Tour::StoreDiamondPaid ||
           _tour == Tour::StoreGoldPaid || _tour == Tour::GiftPlayerPaid || _tour == Tour::GiftBoxPaid;
}

bool AutoPlayer::Step(int64_t wallMs, double gameSeconds) {
    if (_done) {
        return false;
    }
    if (_lastProgressMs == 0) {
        _lastProgressMs = wallMs;
    }
    // The overlay may come and go between two actions; a shot is no action, so it is not paced.
    if (Filled(LoadingText)) {
        ShotOnce("loading");
    }
    // The reward pop-up closes by itself, in game time, possibly before the next paced action.
    if (_bird == Bird::Collect && Filled(RewardsCount)) {
        ShotOnce("daily-reward");
    }
    if (Active(Rewards) && (_tour == Tour::StoreDiamondPaid || _tour == Tour::StoreGoldPaid)) {
        ShotOnce(_tour == Tour::StoreDiamondPaid ? "store-diamond-payout" : "store-gold-payout");
    }
    if (Active(Rewards) && (_tour == Tour::GiftPlayerPaid || _tour == Tour::GiftBoxPaid)) {
        ShotOnce("gift-payout");
    }
    const bool paused = WaitsOnGameTime() ? gameSeconds - _lastActionSeconds < GameTimePauseSeconds
                                          : wallMs - _lastActionMs < TapPauseMs;
    if (paused) {
        return true;
    }
    if (Act()) {
        _lastActionMs = wallMs;
        _lastActionSeconds = gameSeconds;
        _lastProgressMs = wallMs;
    } else if (wallMs - _lastProgressMs > StuckMs) {
        std::fprintf(_out, "autoplay: nothing happened for %lld s; stopping\n",
                     static_cast<long long>(StuckMs / 1000));
        _stuck = true;
        _done = true;
    }
    if (_done) {
        Summary();
    }
    return !_done;
}

bool AutoPlayer::TourStep() {
    // The settings screen's button for a language.
    const auto languageButton = [](const std::string& code) {
        return SettingsScreen + (code == Panel::SettingsPanel::English ? "/Content/Languages/EnglishBtn"
                                                                       : "/Content/Languages/ChineseBtn");
    };
    const auto otherLanguage = [](const std::string& code) {
        return std::string(code == Panel::SettingsPanel::English ? Panel::SettingsPanel::Chinese
                                                                 : Panel::SettingsPanel::English);
    };
    switch (_tour) {
    case Tour::Settings:
        Tap(SettingsBtn);
        _tour = Tour::SettingsFirstLanguage;
        return true;
    case Tour::SettingsFirstLanguage:
        if (!Active(SettingsScreen) || !Filled(SettingsTitle)) {
            return false;
        }
        // Both languages: the screen in the one it opened in, then in the other.
        _tourLanguage = Engine::Localization::CurrentLanguage();
        _hadStoredLanguage = Engine::KeyValueStore::Instance().HasKey(Manager::SettingsMgr::LanguageKey);
        ShotOnce("settings-" + _tourLanguage);
        Tap(languageButton(otherLanguage(_tourLanguage)));
        _tour = Tour::SettingsSecondLanguage;
        return true;
    case Tour::SettingsSecondLanguage:
        if (Engine::Localization::CurrentLanguage() == _tourLanguage) {
            return false;
        }
        ShotOnce("settings-" + Engine::Localization::CurrentLanguage());
        Tap(languageButton(_tourLanguage));
        _tour = Tour::CloseSettings;
        return true;
    case Tour::CloseSettings:
        if (Engine::Localization::CurrentLanguage() != _tourLanguage) {
            return false;
        }
        // The player's choice stays as the tour found it.
        if (!_hadStoredLanguage) {
            Engine::KeyValueStore::Instance().DeleteKey(Manager::SettingsMgr::LanguageKey);
        }
        Tap(SettingsClose);
        _tour = Tour::Detail;
        return true;
    case Tour::Detail:
        Tap(InfoButton);
        _tour = Tour::Help;
        return true;
    case Tour::Help:
        if (!Filled(DetailFirst)) {
            return false;
        }
        ShotOnce("attribute-detail");
        Tap(DetailHelp);
        _tour = Tour::CloseHelp;
        return true;
    case Tour::CloseHelp:
        if (!Filled(HelpBody)) {
            return false;
        }
        ShotOnce("help");
        Tap(HelpClose);
        _tour = Tour::CloseDetail;
        return true;
    case Tour::CloseDetail:
        if (Active(Help)) {
            return false;
        }
        Tap(DetailClose);
        _tour = Tour::Info;
        return true;
    case Tour::Info: {
        // A fresh player wears nothing; the information screen waits for the first worn piece.
        const auto& worn = Manager::UserInfoManager::Instance().Equipments();
        for (size_t i = 0; i < worn.size(); ++i) {
            if (worn[i] && worn[i]->Level() > 0) {
                Tap(fmt::format("{}/Item{}/Button", Grid, i + 1));
                _tour = Tour::CloseInfo;
                return true;
            }
        }
        return false;
    }
    case Tour::CloseInfo:
        if (!Filled(InfoName)) {
            return false;
        }
        ShotOnce("equipment-info");
        Tap(InfoClose);
        _tour = Tour::AutoOpen;
        return true;
    case Tour::AutoOpen: {
        if (Active(Info)) {
            return false;
        }
        if (Active(AutoOpenBtn)) {
            Tap(AutoOpenBtn);
        } else {
            // A fresh player sees the button only later in the task chain; the tour shows the
            // screen and a run all the same.
            std::fprintf(_out,
                         "autoplay: the automatic opening button shows from task %d (now %d); "
                         "opening its screen directly\n",
                         Panel::KestroCatMainPanel::FirstAutoOpenTaskId,
                         Manager::MainlineTaskMgr::Instance().CurUIData().TaskID);
            Panel::AutoOpenBoxPanel::StartPanel();
        }
        _tour = Tour::AutoOpenRarity;
        return true;
    }
    case Tour::AutoOpenRarity:
        if (!Filled(AutoOpenRarity)) {
            return false;
        }
        ShotOnce("auto-open");
        Tap(AutoOpenRarity);
        _tour = Tour::AutoOpenRarityChoice;
        return true;
    case Tour::AutoOpenRarityChoice:
        if (_driver.Find(AutoOpenRarity + "/Dropdown List") == nullptr) {
            return false;
        }
        ShotOnce("auto-open-rarity-list");
        if (!TapOption(AutoOpenRarity, AutoOpenRarityOption)) {
            return false;
        }
        _tour = Tour::AutoOpenFilter;
        return true;
    case Tour::AutoOpenFilter:
        Tap(AutoOpenFilter1);
        _tour = Tour::AutoOpenCount;
        return true;
    case Tour::AutoOpenCount:
        Tap(AutoOpenCount);
        _tour = Tour::AutoOpenCountChoice;
        return true;
    case Tour::AutoOpenCountChoice:
        if (!TapOption(AutoOpenCount, AutoOpenCountOption)) {
            return false;
        }
        _tour = Tour::AutoOpenStart;
        return true;
    case Tour::AutoOpenStart:
        // The settings as set, under the toast that says when more boxes per opening unlock.
        ShotOnce("auto-open-settings");
        Tap(AutoOpenStart);
        _tour = Tour::AutoOpenRun;
        return true;
    case Tour::AutoOpenRun: {
        const bool progressed = std::exchange(_runProgress, false);
        if (Active(Compare)) {
            // The run stopped on a piece its filters keep; the player decides as usual.
            if (!Filled(CompareName)) {
                return false;
            }
            ShotOnce("auto-open-kept");
            _tour = Tour::AutoOpenKept;
            return true;
        }
        if (!Manager::AutoOpenBoxMgr::Instance().AutoOpenBoxState()) {
            // Ended by itself: no box left.
            _tour = Tour::AutoOpenEnded;
            return true;
        }
        // A piece waits for its sale while the one before it was sold.
        if (_autoOpened >= 2 && Active(BoxOpenButton)) {
            ShotOnce("auto-open-running");
        }
        if ((_autoOpened >= AutoOpenRunBoxes || _played >= _boxes) && !Active(AutoOpenPanel)) {
            // Either box button ends the run.
            Tap(Active(BoxOpenButton) ? BoxOpenButton : BoxButton);
            _tour = Tour::AutoOpenEnded;
            return true;
        }
        return progressed;
    }
    case Tour::AutoOpenKept:
        // After the kept piece was worn or sold (a sale goes on with the run), a box tap ends it.
        if (Manager::AutoOpenBoxMgr::Instance().AutoOpenBoxState()) {
            Tap(BoxButton);
            _tour = Tour::AutoOpenEnded;
        } else {
            _tour = Tour::BoxLevel;
        }
        return true;
    case Tour::AutoOpenEnded:
        ShotOnce("auto-open-ended");
        _tour = Tour::BoxLevel;
        return true;
    case Tour::BoxLevel:
        if (Active(Info)) {
            return false;
        }
        _boxLevelBefore = Manager::UserInfoManager::Instance().UserInfo().BoxInfo.Level;
        Tap(BoxLevelBtn);
        _tour = Tour::BoxLevelStep;
        return true;
    case Tour::BoxLevelStep: {
        if (!Filled(BoxLevelCur)) {
            return false;
        }
        const auto& info = Manager::UserInfoManager::Instance().UserInfo();
        if (Active(BoxQuicken)) {
            ShotOnce("box-level-countdown");
            Tap(BoxQuicken + "/ADQuickenBtn");
            _tour = Tour::BoxLevelAdvert;
            return true;
        }
        if (!Active(BoxSteps)) {
            // The top level: nothing to buy.
            ShotOnce("box-level-full");
            Tap(BoxLevelClose);
            _tour = Tour::Adventure;
            return true;
        }
        ShotOnce("box-level-steps");
        const auto* row = Manager::BoxLevelMgr::Instance().GetBoxLevelDataByLevel(info.BoxInfo.Level);
        if (row != nullptr && info.BoxInfo.exp >= row->step) {
            Tap(BoxUpgradeBtn);
        } else if (row != nullptr && Active(BoxBuyBtn) && info.BaseInfo.Coin >= row->coin) {
            Tap(BoxBuyBtn);
        } else {
            // Not enough gold for the next step: the tour goes on without the upgrade.
            Tap(BoxLevelClose);
            _tour = Tour::Adventure;
        }
        return true;
    }
    case Tour::BoxLevelAdvert:
        if (!Active(BoxAdvertPage)) {
            return false;
        }
        ShotOnce("box-level-advert-page");
        Tap(BoxAdvertPage + "/closeSpeedup");
        _tour = Tour::BoxLevelDiamond;
        return true;
    case Tour::BoxLevelDiamond:
        if (Active(BoxAdvertPage)) {
            return false;
        }
        Tap(BoxQuicken + "/NormalQuickenBtn");
        _tour = Tour::BoxLevelConfirm;
        return true;
    case Tour::BoxLevelConfirm:
        if (!Active(BoxDiamondPage)) {
            return false;
        }
        ShotOnce("box-level-diamond-page");
        Tap(BoxDiamondPage + "/NormalSpeedupBtn");
        _tour = Tour::BoxLevelAfter;
        return true;
    case Tour::BoxLevelAfter:
        if (Active(BoxDiamondPage)) {
            return false;
        }
        // The diamonds end a short countdown; a long one stays running, shorter.
        ShotOnce(Manager::UserInfoManager::Instance().UserInfo().BoxInfo.Level > _boxLevelBefore
                     ? "box-level-next"
                     : "box-level-sped-up");
        Tap(BoxLevelClose);
        _tour = Tour::Adventure;
        return true;
    case Tour::Adventure:
        // With a piece worn the first level passes, so the sweep offer appears after it.
        if (Active(Info) || _played < _adventureRetryAt) {
            return false;
        }
        Tap(ExploreButton);
        _tour = Tour::Attack;
        return true;
    case Tour::Attack:
        if (!Filled(AdventureTitle)) {
            return false;
        }
        ShotOnce("adventure");
        Tap(Active(AttackBtn) ? AttackBtn : AttackLevelBtn);
        _tour = Tour::AttackResult;
        return true;
    case Tour::AttackResult:
        if (Active(AdventureSuccess)) {
            ShotOnce("adventure-passed");
            Tap(AdventureSuccess);
        } else if (Active(AdventureFail)) {
            ShotOnce("adventure-failed");
            Tap(AdventureFailBtn);
            // The failure view's button closes the screen; more boxes may bring the strength.
            _tour = _played < _boxes ? Tour::Adventure : Tour::Store;
            _adventureRetryAt = _played + AdventureRetryBoxes;
            return true;
        } else {
            return false;
        }
        _tour = Tour::Sweep;
        return true;
    case Tour::Sweep:
        if (Active(AdventureSuccess) || Active(AdventureFail)) {
            return false;
        }
        if (!Active(SweepBtn)) {
            _tour = Tour::CloseAdventure;
            return true;
        }
        ShotOnce("adventure-sweep-offer");
        Tap(SweepBtn);
        _tour = Tour::SweepResult;
        return true;
    case Tour::SweepResult:
        if (Active(AdventureSuccess)) {
            ShotOnce("adventure-swept");
            Tap(AdventureSuccess);
        } else if (Active(AdventureFail)) {
            ShotOnce("adventure-sweep-failed");
            Tap(AdventureFail);
        } else {
            // Refused before sending (no sweep left, too few diamonds): a toast said why.
            ShotOnce("adventure-sweep-refused");
        }
        _tour = Tour::CloseAdventure;
        return true;
    case Tour::CloseAdventure:
        if (Active(AdventureSuccess) || Active(AdventureFail)) {
            return false;
        }
        ShotOnce("adventure-after");
        Tap(AdventureClose);
        _tour = Tour::Store;
        return true;
    case Tour::Store:
        Tap(StoreGemButton);
        _tour = Tour::StoreDiamonds;
        return true;
    case Tour::StoreDiamonds:
        // Without a payment SDK (a build without the desktop sandbox) the diamond tab is empty and
        // only gold can be bought.
        if (!Active(Store + "/Bg/Center/GemMain") ||
            (!Active(StoreGemTile) && !Manager::StorePanelManager::Instance().DiamondList.empty())) {
            return false;
        }
        ShotOnce("store-diamonds");
        _payouts = Manager::DisplayRewardsMgr::Instance().RequestCount();
        if (Active(StoreGemTile) && Manager::KorvPayManager::Instance().PurchaseReady()) {
            Tap(StoreGemTile + "/BuyBtn");
            _tour = Tour::StoreSheet;
        } else {
            _tour = Tour::StoreGold;
        }
        return true;
    case Tour::StoreSheet:
        // The sheet's own step runs over the purchase's overlay (in Act); a failed purchase ends
        // without a sheet.
        if (!Manager::LoadingManager::Instance().Showing()) {
            _tour = Tour::StoreGold;
            return true;
        }
        return false;
    case Tour::StoreDiamondPaid:
        // Act runs once the purchase let go of the overlay: the payout, if any, was asked for then
        // (its shot is taken in Step, as the pop-up may close itself before the next action).
        if (Active(Rewards)) {
            Tap(Rewards);
        }
        _tour = Tour::StoreGold;
        return true;
    case Tour::StoreGold:
        if (Active(Rewards)) {
            return false;
        }
        ShotOnce("store-diamonds-after");
        Tap(StoreBottom + "/CoinBtnU");
        _tour = Tour::StoreGoldShown;
        return true;
    case Tour::StoreGoldShown: {
        if (!Active(StoreCoinTile)) {
            return false;
        }
        ShotOnce("store-gold");
        const auto& coins = Manager::StorePanelManager::Instance().CoinList;
        if (!coins.empty() && Manager::StorePanelManager::Instance().CanBuy(coins.front())) {
            Tap(StoreCoinTile + "/BuyBtn");
            _tour = Tour::StoreConfirm;
        } else {
            _tour = Tour::CloseStore;
        }
        return true;
    }
    case Tour::StoreConfirm:
        if (!Active(StoreAlertBuy)) {
            return false;
        }
        ShotOnce("store-confirm");
        _payouts = Manager::DisplayRewardsMgr::Instance().RequestCount();
        Tap(StoreAlertBuy);
        _tour = Tour::StoreGoldPaid;
        return true;
    case Tour::StoreGoldPaid:
        if (Active(Rewards)) {
            Tap(Rewards);
        } else if (Active(StoreAlert) && Manager::DisplayRewardsMgr::Instance().RequestCount() == _payouts) {
            // Refused: the dialog stays open, and is closed here.
            Tap(StoreAlert + "/Content/BG/CloseBtn");
        }
        _tour = Tour::CloseStore;
        return true;
    case Tour::CloseStore:
        if (Active(Rewards)) {
            return false;
        }
        ShotOnce("store-after");
        Tap(StoreBottom + "/BackBtn");
        _tour = Tour::Gift;
        return true;
    case Tour::Gift:
        Tap(GiftButton);
        _tour = Tour::GiftPlayer;
        return true;
    case Tour::GiftPlayer:
        // The screen opens on the player-level pack; its rows come with the lists.
        if (!Filled(GiftTitle) || !Active(GiftRows + "/RewardPackItem")) {
            return false;
        }
        ShotOnce("gift-player");
        CollectGiftOrMoveOn(Tour::GiftPlayerPaid, Tour::GiftBox);
        return true;
    case Tour::GiftPlayerPaid:
    case Tour::GiftBoxPaid:
        // Act runs once the payout let go of the overlay; its pop-up, if any, was shot in Step.
        if (Active(Rewards)) {
            Tap(Rewards);
        }
        _tour = _tour == Tour::GiftPlayerPaid ? Tour::GiftBox : Tour::CloseGift;
        return true;
    case Tour::GiftBox:
        if (Active(Rewards)) {
            return false;
        }
        Tap(GiftBoxTab);
        _tour = Tour::GiftBoxShown;
        return true;
    case Tour::GiftBoxShown:
        if (Manager::GiftPackMgr::Instance().CurPackType() != Model::GiftPackType::box_lv_grow ||
            !Active(GiftRows + "/RewardPackItem")) {
            return false;
        }
        ShotOnce("gift-box");
        CollectGiftOrMoveOn(Tour::GiftBoxPaid, Tour::CloseGift);
        return true;
    case Tour::CloseGift:
        if (Active(Rewards)) {
            return false;
        }
        ShotOnce("gift-after");
        Tap(GiftClose);
        _tour = Tour::Done;
        return true;
    case Tour::Done:
        break;
    }
    return false;
}

void AutoPlayer::CollectGiftOrMoveOn(Tour paid, Tour next) {
    const std::string collect = _giftCollected ? std::string() : GiftCollectButton();
    if (!collect.empty()) {
        Tap(collect);
        _giftCollected = true;
        _tour = paid;
    } else {
        _tour = next;
    }
}

std::string AutoPlayer::GiftCollectButton() const {
    Engine::SceneObject* rows = _driver.Find(GiftRows);
    for (size_t i = 0; rows != nullptr && i < rows->ChildCount(); ++i) {
        const std::string button = rows->Child(i)->Path() + "/ReceiveBtn0";
        if (Active(button)) {
            return button;
        }
    }
    return {};
}

bool AutoPlayer::BirdStep() {
    switch (_bird) {
    case Bird::Waiting:
        if (!Active(BirdButton)) {
            return false;
        }
        ShotOnce("daily-bird");
        Tap(BirdButton);
        _bird = Bird::Offer;
        return true;
    case Bird::Offer:
        if (!Active(Offer)) {
            return false;
        }
        ShotOnce("daily-offer");
        Tap(OfferButton);
        _bird = Bird::Advert;
        return true;
    case Bird::Advert: {
        Engine::SceneObject* overlay = _driver.Find(Advert);
        if (overlay == nullptr) {
            if (Active(Offer)) {
                return false;
            }
            // No advert could be shown (a toast said so): the visit ends here.
            _bird = Bird::Done;
            return true;
        }
        const auto* view = overlay->GetComponent<KorvSDK::Sandbox::SandboxAdView>();
        ShotOnce("daily-advert");
        if (view == nullptr || !view->Completed()) {
            return false;
        }
        Tap(AdvertClose);
        _bird = Bird::Collect;
        return true;
    }
    case Bird::Collect:
        if (Filled(RewardsCount)) {
            ShotOnce("daily-reward");
            Tap(RewardsMask);
            _bird = Bird::Reward;
            return true;
        }
        // The claim was answered and its pop-up has gone already (shot by Step), or it was refused.
        if (!Manager::DailyRewardsMgr::Instance().ClaimInFlight() && !Active(Rewards) &&
            _driver.Find(Advert) == nullptr) {
            _bird = Bird::Reward;
            return true;
        }
        return false;
    case Bird::Reward:
        if (Active(Rewards)) {
            return false;
        }
        ShotOnce("daily-after");
        _bird = Bird::Done;
        return true;
    case Bird::Done:
        break;
    }
    return false;
}

bool AutoPlayer::Act() {
    // The store sheet asks while the purchase holds the overlay.
    if (_tour == Tour::StoreSheet && Active(StoreSheetBuy)) {
        ShotOnce("store-sheet");
        Tap(StoreSheetBuy);
        _tour = Tour::StoreDiamondPaid;
        return true;
    }
    if (!Active(MainPanel) || Manager::LoadingManager::Instance().Showing()) {
        return false;
    }
    // The panel draws its data at its first start and again when the player record arrives; until
    // then the name is empty and the grid holds only its hidden template cell.
    Engine::SceneObject* grid = _driver.Find(Grid);
    if (!Filled(NameText) || !Filled(FirstAttribute) || grid == nullptr || grid->ChildCount() <= 1) {
        return false;
    }
    ShotOnce("main-screen");
    if (BirdHoldsTheScreen()) {
        return BirdStep();
    }
    if (TourHoldsTheScreen()) {
        return TourStep();
    }
    // The bird is visited from the plain main screen, between boxes.
    if (_bird == Bird::Waiting && !Manager::AutoOpenBoxMgr::Instance().AutoOpenBoxState() &&
        !Active(Compare) && !Active(Prompt) && !Active(BoxOpenButton) && BirdStep()) {
        return true;
    }
    // The tour's next screen opens from the plain main screen, between boxes.
    if (_tour != Tour::Done && !Active(Compare) && !Active(Prompt) && !Active(BoxOpenButton) && TourStep()) {
        return true;
    }
    auto& loop = Manager::MainPanelManager::Instance();
    if (Active(Prompt)) {
        if (!Filled(PromptMessage)) {
            return false;
        }
        ShotOnce("confirm-sale");
        Tap(PromptOk);
        return true;
    }
    if (Active(Compare)) {
        const bool two = Active(CompareSecond);
        if (!Filled(CompareName) || (two && !Filled(CompareSecondName))) {
            return false;
        }
        ShotOnce(two ? "compare-two" : "compare-one");
        const Model::EquipmentPtr candidate = loop.BoxEquipment();
        const Model::EquipmentPtr worn = loop.FindUsedEquipmentByBoxEquipment(candidate);
        if (!candidate) {
            return false;
        }
        if (!worn || worn->Level() <= 0 || Strength(*candidate) > Strength(*worn)) {
            ++_worn;
            Tap(EquipBtn);
        } else {
            ++_sold;
            Tap(SaleBtn);
        }
        return true;
    }
    if (Active(BoxOpenButton)) {
        Tap(BoxOpenButton);
        return true;
    }
    const auto& task = Manager::MainlineTaskMgr::Instance().CurUIData();
    if (_claimedTaskId != 0 && task.TaskID != _claimedTaskId && Filled(TaskText)) {
        // The next task is on the button: the claim went through.
        ShotOnce("task-claimed");
        _claimedTaskId = 0;
    }
    // A claim is sent once; the server's answer brings the next task.
    if (task.Complete && !task.Hide && task.TaskID != _claimedTaskId && Active(TaskButton)) {
        ShotOnce("task-complete");
        _claimedTaskId = task.TaskID;
        Tap(TaskButton);
        return true;
    }
    if (_played >= _boxes) {
        _done = true;
        return true;
    }
    if (Manager::UserInfoManager::Instance().UserInfo().BoxInfo.Count <= 0) {
        _outOfBoxes = true;
        _done = true;
        return true;
    }
    ++_played;
    Progress();
    Tap(BoxButton);
    return true;
}

std::string ProgressLine(int played, int boxes) {
    constexpr int width = 20;
    const int filled = boxes > 0 ? std::clamp(played * width / boxes, 0, width) : width;
    return fmt::format("[{}{}] {}/{} boxes", std::string(static_cast<size_t>(filled), '#'),
                       std::string(static_cast<size_t>(width - filled), '.'), played, boxes);
}

void AutoPlayer::Progress() {
    std::fprintf(_out, "%s\n", ProgressLine(_played, _boxes).c_str());
    std::fflush(_out);
}

void AutoPlayer::Summary() {
    auto& store = Manager::UserInfoManager::Instance();
    Model::UserBaseInfo base = store.BaseInfo();
    double strength = 0;
    for (const auto& piece : store.Equipments()) {
        if (piece->Level() > 0) {
            strength += Strength(*piece);
        }
    }
    base.GetLevelExp();
    std::fprintf(
        _out, "%s",
        fmt::format("Summary: {} boxes opened ({} by automatic opening, its low pieces sold), {} worn, "
                    "{} sold; level {}, gold {}, diamonds {}, boxes left {}, total strength {:.0f}\n",
                    _played, _autoOpened, _worn, _sold, base.Level, base.Coin, base.Gem,
                    store.UserInfo().BoxInfo.Count, strength)
            .c_str());
    if (_outOfBoxes) {
        std::fprintf(
            _out, "%s",
            fmt::format("Out of boxes: {} of the {} boxes asked for were played\n", _played, _boxes).c_str());
    }
    std::fflush(_out);
}

} // namespace KestroCat::App
