// The growth gift packs against the embedded server and the desktop store sheet: a normal reward
// collected, the player-level pack bought through the sheet from an advanced reward and that
// reward collected, the balances on the screen and at the server following each payout; the
// box-level tab, its shorter list (the extra rows hidden), and the box-level pack bought and paid
// after the screen was closed and opened again on that tab. Plus the row's look in each state.
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastDisplay.h"
#include "engine/ui/Toggle.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/startup/LoadingManager.h"
#include "game/features/giftpacks/GiftPackMgr.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "game/model/RewardData.h"
#include "game/screens/GiftPackPanel.h"
#include "store/pay/KorvPayManager.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <string>
#include <vector>

// Its own namespace: the screen tests share unity groups.
namespace KestroCatScreensTest::GiftPackScreen {
namespace {

using KestroCat::Manager::DisplayRewardsMgr;
using KestroCat::Manager::GiftPackMgr;
using KestroCat::Manager::KorvPayManager;
using KestroCat::Manager::LoadingManager;
using KestroCat::Model::GiftPackRewardsState;
using KestroCat::Model::GiftPackType;
using KestroCat::Model::RewardData;
using KestroCat::Model::RewardType;
using KestroCat::Panel::GiftPackPanel;
using KorvFramework::Extensions::LocalizationExtension;
using namespace Paths;

const std::string GiftBtn = std::string(Main) + "/MainView/CentreView/Container/GiftBtn";
const std::string Screen = "Canvas/GiftPackPanel";
const std::string Content = Screen + "/Content";
const std::string Gold = Content + "/GoldView/Count";
const std::string Diamonds = Content + "/DiamondView/Count";
const std::string Picture = Content + "/TopView";
const std::string Title = Content + "/TopView/title0";
const std::string Desc = Content + "/TopView/Desc";
const std::string BuyBtn = Content + "/TopView/BuyBtn";
const std::string Rows = Content + "/RewardsList/ScrollView/Viewport/Content";
const std::string Tab0 = Content + "/ToggleGroup/Toggle0";
const std::string Tab1 = Content + "/ToggleGroup/Toggle1";
const std::string CloseBtn = Content + "/CloseBtn";
const std::string Pop = "Canvas/DisplayRewardsPanel";
const std::string Sheet = "SandboxStore/StoreSheet/Sheet";

// A player at level 10; eight player-level rows and five box-level rows, so a switch of tabs
// leaves rows over.
const char* Packs = R"(
[rules.player]
start_level = 10
[rules.gift_packs]
player_lv_grow_milestones = [5, 10, 15, 20, 25, 30, 40, 50]
player_lv_grow_rewards = [20, 30, 40, 50, 60, 80, 100, 120]
player_lv_grow_vip_rewards = [100, 150, 200, 250, 300, 400, 500, 600]
box_lv_grow_milestones = [2, 3, 5, 8, 10]
box_lv_grow_rewards = [5, 6, 10, 10, 15]
box_lv_grow_vip_rewards = [20, 25, 30, 40, 50]
)";

// Row `index` of the list: the template row first, then its copies.
std::string Row(int index) {
    return Rows + (index == 0 ? "/RewardPackItem" : "/RewardPackItem (" + std::to_string(index) + ")");
}

class GiftPackScreenTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        sandboxBridges = true;
        RestartServerWith(Packs);
        ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
        ASSERT_TRUE(RunUntil([] { return KorvPayManager::Instance().PurchaseReady(); }, 600))
            << "the payment SDK never started";
        ASSERT_TRUE(RunUntil([] { return !LoadingManager::Instance().Showing(); }, 600));
        _holds = LoadingManager::Instance().ShowingCount();
        // Player level 10 and box level 3: rows 0 and 1 of each pack reached.
        ASSERT_NO_FATAL_FAILURE(ChangeServerRecord([](KestroCatServer::PlayerRecord& r) {
            r.boxLevel = 3;
            r.diamond = 40;
            r.boxCount = 7;
        }));
    }

    static std::string Term(std::string_view term) { return LocalizationExtension::Localization(term); }
    int Children(const std::string& path) const {
        Engine::SceneObject* object = driver->Find(path);
        return object != nullptr ? static_cast<int>(object->ChildCount()) : -1;
    }
    template <class T>
    T* ComponentOf(const std::string& path) const {
        Engine::SceneObject* object = driver->Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    bool TabOn(const std::string& path) const {
        auto* toggle = ComponentOf<Engine::Toggle>(path);
        return toggle != nullptr && toggle->IsOn();
    }
    bool Dark(const std::string& path) const {
        auto* image = ComponentOf<Engine::Image>(path);
        return image != nullptr && image->GetColor() == GiftPackPanel::_darkColor;
    }
    bool Light(const std::string& path) const {
        auto* image = ComponentOf<Engine::Image>(path);
        return image != nullptr && image->GetColor() == GiftPackPanel::_lightColor;
    }
    bool BuyEnabled() const {
        auto* button = ComponentOf<Engine::Button>(BuyBtn);
        return button != nullptr && button->IsInteractable();
    }
    // What a row shows: which of its buttons and marks are on.
    std::string Shown(int index) const {
        std::string shown;
        for (const char* part : {"ReceiveBtn0", "ReceiveBtn1", "ReceivedState0", "ReceivedState1",
                                 "Reward0/mark0", "Reward1/mark0", "Reward1/mark1"}) {
            if (Active(Row(index) + "/" + part)) {
                shown += (shown.empty() ? "" : " ") + std::string(part);
            }
        }
        return shown;
    }
    void Open() {
        Tap(GiftBtn);
        ASSERT_TRUE(RunUntil([&] { return Active(Row(0)) && !LoadingManager::Instance().Showing(); }, 600))
            << "the gift pack screen showed no rows";
        Frames(2);
    }
    void ClosePop() {
        ASSERT_TRUE(RunUntil([&] { return Active(Pop); }, 120)) << "no reward pop-up";
        Tap(Pop);
        ASSERT_TRUE(RunUntil([&] { return !Active(Pop); }, 60));
    }
    // Buys the current pack at the sandbox store sheet the last press brought up.
    void BuyAtTheSheet() {
        ASSERT_TRUE(RunUntil([&] { return Active(Sheet + "/Buy"); }, 240)) << "no store sheet";
        EXPECT_TRUE(LoadingManager::Instance().Showing()) << "the purchase holds the overlay";
        Tap(Sheet + "/Buy");
        ASSERT_TRUE(RunUntil([&] { return Active(Content + "/TopView/BuyBtn/Text1"); }, 2000))
            << "not unlocked";
        ExpectOverlayReleased();
    }
    void ExpectOverlayReleased() {
        EXPECT_TRUE(RunUntil([] { return !LoadingManager::Instance().Showing(); }, 600));
        EXPECT_EQ(LoadingManager::Instance().ShowingCount(), _holds);
    }

private:
    int _holds = 0;
};

TEST_F(GiftPackScreenTest, CollectBuyAndCollectTheAdvancedRewardOnBothTracks) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The player-level pack: its tab, title, picture, description and unlock price.
    EXPECT_TRUE(TabOn(Tab0));
    EXPECT_FALSE(TabOn(Tab1));
    EXPECT_EQ(TextOf(Title), Term("PlayerLevel"));
    EXPECT_EQ(TextOf(Desc), Term("GiftPack/PlayerPackage"));
    EXPECT_EQ(ComponentOf<Engine::Image>(Picture)->GetSprite(), Sprite(GiftPackPanel::PlayerPackPicture));
    EXPECT_EQ(TextOf(BuyBtn + "/Text0"), "USD 9.99 " + Term("Common/Unlock"));
    EXPECT_TRUE(BuyEnabled());
    EXPECT_FALSE(Active(BuyBtn + "/Text1"));
    EXPECT_EQ(NumberOf(Diamonds), 40);
    EXPECT_EQ(TextOf(Gold), TextOf(Coin));
    ASSERT_EQ(Children(Rows), 8);
    EXPECT_EQ(TextOf(Row(1) + "/Desc"), LocalizationExtension::LocalizationFormat("GiftPack/LimitDesc", 10));
    EXPECT_EQ(TextOf(Row(1) + "/Reward0/Count"), "30");
    EXPECT_EQ(TextOf(Row(1) + "/Reward1/Count"), "150");
    EXPECT_EQ(ComponentOf<Engine::Image>(Row(1) + "/Reward0/Icon")->GetSprite(),
              Sprite("Common/RewardIcon3"));
    EXPECT_EQ(Shown(0), "ReceiveBtn0 Reward1/mark1");
    EXPECT_EQ(Shown(2), "ReceivedState1 Reward1/mark1") << "level 15 is ahead";
    EXPECT_TRUE(Light(Row(0) + "/Reward0"));
    EXPECT_TRUE(Dark(Row(0) + "/Reward1")) << "not bought";

    // The normal reward of row 0: 20 diamonds, on the screen, at the server and in the pop-up.
    Tap(Row(0) + "/ReceiveBtn0");
    ASSERT_TRUE(RunUntil([&] { return NumberOf(Diamonds) == 60; }, 2000)) << "not paid";
    ExpectOverlayReleased();
    EXPECT_EQ(NumberOf(Gem), 60);
    EXPECT_EQ(ServerRecord().diamond, 60);
    EXPECT_EQ(DisplayRewardsMgr::Instance().CurDisplayRewardsData(),
              (std::vector<RewardData>{{RewardType::Diamond, 20}}));
    EXPECT_EQ(Shown(0), "ReceiveBtn1 Reward0/mark0 Reward1/mark1");
    EXPECT_TRUE(Dark(Row(0) + "/Reward0")) << "collected";
    ASSERT_NO_FATAL_FAILURE(ClosePop());

    // Its advanced reward on a pack not bought starts the purchase; the sheet buys the pack.
    Tap(Row(0) + "/ReceiveBtn1");
    ASSERT_NO_FATAL_FAILURE(BuyAtTheSheet());
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), Term("Common/PurchaseSuccess"));
    EXPECT_FALSE(BuyEnabled());
    EXPECT_FALSE(Active(BuyBtn + "/Text0"));
    EXPECT_EQ(NumberOf(Diamonds), 60) << "the purchase pays nothing by itself";
    EXPECT_EQ(Shown(0), "ReceiveBtn1 Reward0/mark0");
    EXPECT_TRUE(Light(Row(0) + "/Reward1"));

    // Bought: the advanced reward pays 100 diamonds and the row is done.
    Tap(Row(0) + "/ReceiveBtn1");
    ASSERT_TRUE(RunUntil([&] { return NumberOf(Diamonds) == 160; }, 2000)) << "not paid";
    ExpectOverlayReleased();
    EXPECT_EQ(ServerRecord().diamond, 160);
    EXPECT_EQ(Shown(0), "ReceivedState0 Reward0/mark0 Reward1/mark0");
    EXPECT_TRUE(Dark(Row(0) + "/Reward1"));
    EXPECT_EQ(Shown(1), "ReceiveBtn0") << "the other reached row, unlocked now";
    ASSERT_NO_FATAL_FAILURE(ClosePop());

    // The box-level tab: five rows drawn, the other three hidden, boxes as the rewards.
    Tap(Tab1);
    ASSERT_TRUE(RunUntil([&] { return TextOf(Title) == Term("BoxLevel"); }, 60));
    EXPECT_TRUE(TabOn(Tab1));
    EXPECT_FALSE(TabOn(Tab0));
    EXPECT_EQ(GiftPackMgr::Instance().CurPackType(), GiftPackType::box_lv_grow);
    EXPECT_EQ(ComponentOf<Engine::Image>(Picture)->GetSprite(), Sprite(GiftPackPanel::BoxPackPicture));
    EXPECT_EQ(TextOf(Desc), Term("GiftPack/BoxPackage"));
    EXPECT_TRUE(BuyEnabled()) << "the box-level pack is not bought";
    EXPECT_EQ(Children(Rows), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Active(Row(i)), i < 5) << "row " << i;
    }
    EXPECT_EQ(ComponentOf<Engine::Image>(Row(0) + "/Reward0/Icon")->GetSprite(),
              Sprite("Common/RewardIcon1"));
    EXPECT_EQ(Shown(1), "ReceiveBtn0 Reward1/mark1");
    EXPECT_EQ(Shown(2), "ReceivedState1 Reward1/mark1");

    // Closing only hides the screen; opened again it is still on the box-level pack.
    Tap(CloseBtn);
    ASSERT_TRUE(RunUntil([&] { return !Active(Screen); }, 60));
    EXPECT_NE(driver->Find(Screen), nullptr) << "closing keeps the screen";
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(TabOn(Tab1));
    EXPECT_EQ(TextOf(Title), Term("BoxLevel"));

    // Collecting and buying act on the box-level pack: 5 boxes, the pack bought through its buy
    // button, then 20 boxes of the advanced reward.
    Tap(Row(0) + "/ReceiveBtn0");
    ASSERT_TRUE(RunUntil([&] { return NumberOf(BoxCount) == 12; }, 2000)) << "no boxes";
    ExpectOverlayReleased();
    EXPECT_EQ(DisplayRewardsMgr::Instance().CurDisplayRewardsData(),
              (std::vector<RewardData>{{RewardType::Box, 5}}));
    ASSERT_NO_FATAL_FAILURE(ClosePop());
    Tap(BuyBtn);
    ASSERT_NO_FATAL_FAILURE(BuyAtTheSheet());
    EXPECT_EQ(Shown(0), "ReceiveBtn1 Reward0/mark0");
    Tap(Row(0) + "/ReceiveBtn1");
    ASSERT_TRUE(RunUntil([&] { return NumberOf(BoxCount) == 32; }, 2000)) << "no boxes";
    ExpectOverlayReleased();
    EXPECT_EQ(Shown(0), "ReceivedState0 Reward0/mark0 Reward1/mark0");
    EXPECT_EQ(ServerRecord().boxCount, 32);
    EXPECT_EQ(NumberOf(Diamonds), 160) << "boxes leave the diamonds alone";
    ASSERT_NO_FATAL_FAILURE(ClosePop());

    // Back on the player-level tab: still bought, its rows as they were left.
    Tap(Tab0);
    ASSERT_TRUE(RunUntil([&] { return TextOf(Title) == Term("PlayerLevel"); }, 60));
    EXPECT_FALSE(BuyEnabled());
    EXPECT_EQ(Shown(0), "ReceivedState0 Reward0/mark0 Reward1/mark0");
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Active(Row(i))) << "row " << i;
    }

    // The back key closes it as the close button does: hidden, kept.
    driver->PressKey(Engine::Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return !Active(Screen); }, 60)) << "the back key left the screen open";
    EXPECT_NE(driver->Find(Screen), nullptr);
    EXPECT_TRUE(Active(Main));
}

// The row's buttons, marks and greying in every state, bought or not.
TEST(GiftPackRowLook, EachStateShowsItsButtonMarksAndColours) {
    using Look = GiftPackPanel::RowLook;
    struct Case {
        GiftPackRewardsState state;
        bool own;
        Look look;
    };
    const Case cases[] = {
        {GiftPackRewardsState::Incomplete,
         false,
         {.receivedState1 = true, .reward1Mark1 = true, .reward1Dark = true}},
        {GiftPackRewardsState::Incomplete, true, {.receivedState1 = true}},
        {GiftPackRewardsState::Receive,
         false,
         {.receiveBtn0 = true, .reward1Mark1 = true, .reward1Dark = true}},
        {GiftPackRewardsState::Receive, true, {.receiveBtn0 = true}},
        // Not bought: the advanced reward stays grey and locked, but its button shows (it buys).
        {GiftPackRewardsState::ContinueReceived,
         false,
         {.receiveBtn1 = true,
          .reward0Mark0 = true,
          .reward1Mark1 = true,
          .reward0Dark = true,
          .reward1Dark = true}},
        {GiftPackRewardsState::ContinueReceived,
         true,
         {.receiveBtn1 = true, .reward0Mark0 = true, .reward0Dark = true}},
        {GiftPackRewardsState::CompleteReceive,
         true,
         {.receivedState0 = true,
          .reward0Mark0 = true,
          .reward1Mark0 = true,
          .reward0Dark = true,
          .reward1Dark = true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GiftPackPanel::Look(c.state, c.own), c.look)
            << KestroCat::Model::GiftPackRewardsStateName(c.state) << (c.own ? " bought" : " not bought");
    }
}

} // namespace
} // namespace KestroCatScreensTest::GiftPackScreen
