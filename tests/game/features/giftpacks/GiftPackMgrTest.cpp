/*
 * Checks how GiftPackMgr turns pack lists into row states and how it collects rewards and buys
 * packs. The fixture answers the list, product, payout and purchase requests and records what was
 * sent; Load brings the lists in, and Settle runs the frames in which answers arrive. Rows are
 * addressed by index within the current pack, which is the player pack until ChangeGiftPackType is
 * called. Many tests end by checking that LoadingManager's count is back at 0, since an overlay
 * left up after an answer or a failure would block the player.
 */
#include "game/features/giftpacks/GiftPackMgr.h"

#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "tests/game/core/GameCoreTestSupport.h"

#include <stdexcept>

namespace GameCoreTests {
namespace {

using KestroCat::Manager::DisplayRewardsMgr;
using KestroCat::Manager::GiftPackMgr;
using KestroCat::Manager::LoadingManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::GiftItem;
using KestroCat::Model::GiftPack;
using KestroCat::Model::GiftPackMsg;
using KestroCat::Model::GiftPackRewards;
using KestroCat::Model::GiftPackRewardsState;
using KestroCat::Model::GiftPackType;
using KestroCat::Model::KorvProductInfo;
using KestroCat::Model::PayResultInfo;
using KestroCat::Model::RewardData;
using KestroCat::Model::RewardType;
using KorvFramework::Extensions::LocalizationExtension;
using State = GiftPackRewardsState;

// Placement ids tie a pack to its product: the placementId request returns them, and an entry in
// the product list belongs to a pack when it carries the same id.
constexpr const char* BoxPackId = "b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0";
constexpr const char* PlayerPackId = "a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0";

// Builds one milestone in its text form, such as "lv_10" with "diamond_50". rec and vipRec tell
// whether the normal and the advanced reward were already collected.
GiftItem Row(int milestone, int reward, int vipReward, bool rec = false, bool vipRec = false) {
    return GiftItem{.req = "lv_" + std::to_string(milestone),
                    .rew = "diamond_" + std::to_string(reward),
                    .vipRew = "diamond_" + std::to_string(vipReward),
                    .rec = rec,
                    .vipRec = vipRec};
}

// The player rows cover each stage of collecting: row 0 has both rewards taken, row 1 only the
// normal one, rows 2 and 3 none. Rows 1 and 2 share milestone 10, so a row can be told apart only
// by its index.
GiftPackMsg Lists(bool playerVip = false, bool boxVip = false) {
    GiftPackMsg msg;
    msg.player_lv_grow = GiftPack{.vip = playerVip,
                                  .progressList = {Row(5, 10, 30, true, true), Row(10, 20, 60, true),
                                                   Row(10, 50, 90), Row(15, 40, 120)}};
    msg.box_lv_grow = GiftPack{.vip = boxVip, .progressList = {Row(2, 5, 15), Row(4, 8, 24)}};
    return msg;
}

// The manager with its lists, payouts, products and purchases answered by the test.
class GiftPackMgrTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        // Level 10 reaches player rows 0 to 2 but not row 3 (15), and box level 3 reaches box row
        // 0 (2) but not row 1 (4).
        store.BaseInfo().Level = 10;
        store.BaseInfo().Gem = 100;
        store.UserInfo().BoxInfo.Level = 3;
        store.UserInfo().BoxInfo.Count = 7;
        manager.requests.giftPackList = [this] {
            ++listRequests;
            // Read when the request is made, so a test can swap the answer before calling Load.
            return listAnswer;
        };
        manager.requests.receiveGift = [this](const std::string& pack, int32_t progress, int32_t type) {
            // Recorded as pack:row:type, where type 1 is the normal reward and 2 the advanced one.
            payouts.push_back(fmt::format("{}:{}:{}", pack, progress, type));
            return payoutAnswer;
        };
        manager.requests.products = [this] {
            ++productRequests;
            return products;
        };
        manager.requests.purchase = [this](const std::string& id,
                                           std::function<void(std::optional<PayResultInfo>)> done) {
            purchases.push_back(id);
            // Left unanswered until the test calls it, so the state during an open purchase can be
            // looked at.
            purchaseDone = std::move(done);
        };
        manager.requests.placementId = [](GiftPackType type) {
            return std::string(type == GiftPackType::box_lv_grow ? BoxPackId : PlayerPackId);
        };
    }
    // Also used for repeat loads: the callback has to come even when the lists are already known
    // and no request is sent.
    void Load() {
        bool called = false;
        manager.GetGiftPackList([&] { called = true; });
        Settle();
        ASSERT_TRUE(called);
    }
    // Answers reach the manager only as frames run; three leave room for steps that follow one
    // another, such as lists and then products.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            Engine::Application::Instance().RunFrame();
        }
    }
    std::vector<State> States(GiftPackType type) {
        std::vector<State> states;
        // Asks for the UI data afresh each time, so the states reflect the level and the collected
        // marks at this moment.
        for (const auto& row : manager.GetUIData().PackInfo.at(type).GiftPackRewardsList) {
            states.push_back(row.State);
        }
        return states;
    }
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> texts;
        for (const auto& toast : toasts->toasts) {
            texts.push_back(toast.text);
        }
        return texts;
    }

    GiftPackMgr& manager = GiftPackMgr::Instance();
    UserInfoManager& store = UserInfoManager::Instance();
    Engine::Task<GiftPackMsg> listAnswer = Engine::Task<GiftPackMsg>::FromResult(Lists());
    // A balance of -1 means "not changed". diamond is the new balance and addDiamond the amount
    // paid, so 150 follows from 100 plus 50.
    Engine::Task<GiftPackRewards> payoutAnswer = Engine::Task<GiftPackRewards>::FromResult(
        GiftPackRewards{.boxCount = -1, .coin = -1, .diamond = 150, .addDiamond = 50});
    std::vector<KorvProductInfo> products{
        KorvProductInfo(BoxPackId, "", "", "USD 4.99", "box_lv_grow"),
        KorvProductInfo(PlayerPackId, "", "", "USD 9.99", "player_lv_grow")};
    std::function<void(std::optional<PayResultInfo>)> purchaseDone;
    std::vector<std::string> payouts;
    std::vector<std::string> purchases;
    int listRequests = 0;
    int productRequests = 0;
    LogCapture log;
};

TEST_F(GiftPackMgrTest, RowsTakeTheirStateFromTheLevelAndWhatWasCollected) {
    ASSERT_NO_FATAL_FAILURE(Load());
    struct Case {
        int level;
        int boxLevel;
        std::vector<State> player;
        std::vector<State> box;
    };
    // The level is checked before the collected marks: at level 9, player row 1 is Incomplete
    // although its normal reward is marked as taken. Reaching a milestone exactly is enough, as
    // level 10 and box level 2 show.
    const Case cases[] = {
        {9,
         1,
         {State::CompleteReceive, State::Incomplete, State::Incomplete, State::Incomplete},
         {State::Incomplete, State::Incomplete}},
        {10,
         2,
         {State::CompleteReceive, State::ContinueReceived, State::Receive, State::Incomplete},
         {State::Receive, State::Incomplete}},
        {99,
         4,
         {State::CompleteReceive, State::ContinueReceived, State::Receive, State::Receive},
         {State::Receive, State::Receive}},
    };
    for (const Case& c : cases) {
        // Levels change after the lists were loaded and without loading again, so the states must
        // be worked out when the data is read.
        store.BaseInfo().Level = c.level;
        store.UserInfo().BoxInfo.Level = c.boxLevel;
        EXPECT_EQ(States(GiftPackType::player_lv_grow), c.player) << "level " << c.level;
        EXPECT_EQ(States(GiftPackType::box_lv_grow), c.box) << "box level " << c.boxLevel;
    }
    const auto& ui = manager.GetUIData();
    const auto& row = ui.PackInfo.at(GiftPackType::player_lv_grow).GiftPackRewardsList[2];
    EXPECT_EQ(row.Index, 2);
    EXPECT_EQ(row.Desc, LocalizationExtension::LocalizationFormat("GiftPack/LimitDesc", 10));
    // The pack decides the kind, whatever the text says before the "_".
    EXPECT_EQ(row.NormalRewards, (RewardData{.Type = RewardType::Diamond, .Count = 50}));
    EXPECT_EQ(ui.PackInfo.at(GiftPackType::box_lv_grow).GiftPackRewardsList[0].NormalRewards,
              (RewardData{.Type = RewardType::Box, .Count = 5}));
    EXPECT_EQ(ui.PackageProductInfo.at(GiftPackType::box_lv_grow)->PriceDesc, "USD 4.99");
    EXPECT_EQ(ui.PackageProductInfo.at(GiftPackType::player_lv_grow)->PriceDesc, "USD 9.99");
    // No pack was chosen yet, so this is the description of the pack that is current by default.
    EXPECT_EQ(ui.GiftPackDesc, LocalizationExtension::Localization("GiftPack/PlayerPackage"));
}

TEST_F(GiftPackMgrTest, TheListsAreRequestedOnceAndTheProductsWhileNoneAreKnown) {
    // An empty answer counts as no products known, so the second Load asks again. The third does
    // not, even though the list then names only one of the two packs: one list request and two
    // product requests in all.
    products.clear();
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_FALSE(manager.GetUIData().PackageProductInfo.at(GiftPackType::box_lv_grow)) << "no price";
    products = {KorvProductInfo(BoxPackId, "", "", "USD 4.99", "box_lv_grow")};
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(listRequests, 1);
    EXPECT_EQ(productRequests, 2);
    EXPECT_TRUE(manager.GetUIData().PackageProductInfo.at(GiftPackType::box_lv_grow));
    EXPECT_FALSE(manager.GetUIData().PackageProductInfo.at(GiftPackType::player_lv_grow))
        << "a placement the list does not name has no product";
}

TEST_F(GiftPackMgrTest, UnreadableRowsAreNeverReachedNorCollected) {
    GiftPackMsg lists = Lists();
    // Each of the first three rows has one unreadable field: the milestone, the normal reward,
    // then the advanced reward. Level 10 would reach "lv_2", so only the unreadable field keeps
    // those rows Incomplete. The last row is sound and shows that its neighbours do not spoil it.
    lists.player_lv_grow->progressList = {GiftItem{.req = "lv", .rew = "diamond_5", .vipRew = "diamond_6"},
                                          GiftItem{.req = "lv_2", .rew = "diamond_x", .vipRew = "diamond_6"},
                                          GiftItem{.req = "lv_2", .rew = "diamond_5", .vipRew = ""},
                                          Row(1, 5, 6)};
    listAnswer = Engine::Task<GiftPackMsg>::FromResult(lists);
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(States(GiftPackType::player_lv_grow),
              (std::vector<State>{State::Incomplete, State::Incomplete, State::Incomplete, State::Receive}));
    for (int index = 0; index < 3; ++index) {
        // The normal reward is asked for even on the row where only the advanced text is
        // unreadable: one bad field rules out the whole row.
        manager.ReveicedReward(index, 1);
        EXPECT_TRUE(log.Contains(fmt::format("礼包player_lv_grow第{}行无法读取", index))) << index;
    }
    Settle();
    EXPECT_TRUE(payouts.empty());
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
}

TEST_F(GiftPackMgrTest, BeforeTheListsLoadedThePacksAreEmptyAndNothingIsSent) {
    const auto& ui = manager.GetUIData();
    // at() throws for an absent key, so this also proves that both maps hold an entry for a pack
    // before anything is loaded.
    EXPECT_TRUE(ui.PackInfo.at(GiftPackType::player_lv_grow).GiftPackRewardsList.empty());
    EXPECT_FALSE(ui.PurchasedState.at(GiftPackType::box_lv_grow));
    manager.ReveicedReward(0, 1);
    // The advanced reward of a pack not bought normally leads to a purchase, so this path has to
    // stop as well as the direct BuyGiftPackage.
    manager.ReveicedReward(0, 2);
    manager.BuyGiftPackage();
    Settle();
    EXPECT_TRUE(payouts.empty());
    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
    EXPECT_TRUE(log.Contains("the lists are not loaded"));
}

TEST_F(GiftPackMgrTest, APayoutSetsTheBalanceItChangedShowsWhatItPaidAndMarksTheRow) {
    struct Case {
        const char* name;
        GiftPackRewards answer;
        int gem;
        int boxes;
        std::vector<RewardData> shown;
        std::vector<std::string> events;
    };
    // The expected balances follow the answer's totals, with -1 leaving 100 diamonds or 7 boxes as
    // they were. When both change, both are stored, but there is one change event and only the
    // diamonds are displayed. The last case pays nothing, yet the row is still marked and the
    // redraw still sent.
    const Case cases[] = {
        {"diamonds",
         {.boxCount = -1, .coin = -1, .diamond = 120, .addDiamond = 20},
         120,
         7,
         {{.Type = RewardType::Diamond, .Count = 20}},
         {"BASEUSERINFOCHANGE"}},
        {"boxes",
         {.boxCount = 12, .coin = -1, .diamond = -1, .addBoxCount = 5},
         100,
         12,
         {{.Type = RewardType::Box, .Count = 5}},
         {"BASEUSERINFOCHANGE"}},
        {"both: diamonds are shown",
         {.boxCount = 9, .coin = -1, .diamond = 130, .addBoxCount = 2, .addDiamond = 30},
         130,
         9,
         {{.Type = RewardType::Diamond, .Count = 30}},
         {"BASEUSERINFOCHANGE"}},
        {"nothing changed", {.boxCount = -1, .coin = -1, .diamond = -1}, 100, 7, {}, {}},
    };
    ASSERT_NO_FATAL_FAILURE(Load());
    for (const Case& c : cases) {
        // Row 2 collectable again, and the balances as at the start.
        manager.UpdatePackReceivedData(2, 0);
        store.BaseInfo().Gem = 100;
        store.UserInfo().BoxInfo.Count = 7;
        payouts.clear();
        // Empties the display, so the case that pays nothing cannot pass or fail on the rewards of
        // the case before it.
        DisplayRewardsMgr::Instance().DisplayRewards(std::vector<RewardData>{});
        payoutAnswer = Engine::Task<GiftPackRewards>::FromResult(c.answer);
        EventRecorder events;
        int redraws = 0;
        // Listens only from here on, after the reset above, so the count covers the payout alone.
        auto redraw = KorvFramework::MulticastProxy::Instance().Listen(
            KestroCat::Define::KestroCatNotifyConstants::GiftPackUpdateUI,
            [&](const std::string&) { ++redraws; });
        manager.ReveicedReward(2, 1);
        Settle();
        EXPECT_EQ(payouts, std::vector<std::string>{"player_lv_grow:2:1"}) << c.name;
        EXPECT_EQ(store.BaseInfo().Gem, c.gem) << c.name;
        EXPECT_EQ(store.UserInfo().BoxInfo.Count, c.boxes) << c.name;
        EXPECT_EQ(events.Names(), c.events) << c.name;
        EXPECT_EQ(redraws, 1) << c.name;
        EXPECT_EQ(DisplayRewardsMgr::Instance().CurDisplayRewardsData(), c.shown) << c.name;
        // The normal reward is now taken and the advanced one still open, hence ContinueReceived
        // and not CompleteReceive.
        EXPECT_EQ(States(GiftPackType::player_lv_grow)[2], State::ContinueReceived) << c.name;
        EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0) << c.name;
    }
}

TEST_F(GiftPackMgrTest, AFailedPayoutChangesNothingAndReleasesTheOverlay) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Two unrelated exception types, because the overlay must be released whatever the request
    // throws.
    for (auto error : {std::make_exception_ptr(std::runtime_error("connection refused")),
                       std::make_exception_ptr(std::out_of_range("bad"))}) {
        payoutAnswer = Engine::Task<GiftPackRewards>::FromException(error);
        manager.ReveicedReward(2, 1);
        Settle();
        EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
        // The row stays collectable, which is what lets the second round of this loop try the same
        // row again.
        EXPECT_EQ(States(GiftPackType::player_lv_grow)[2], State::Receive);
        EXPECT_EQ(store.BaseInfo().Gem, 100);
    }
    EXPECT_EQ(log.Count("网络异常"), 2u);
}

TEST_F(GiftPackMgrTest, TheAdvancedRewardOfAPackNotBoughtStartsThePurchaseInstead) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Row 1 is reached and its normal reward is taken, so only the unbought pack stands between
    // the player and the advanced reward.
    manager.ReveicedReward(1, 2);
    Settle();
    EXPECT_TRUE(payouts.empty());
    EXPECT_EQ(purchases, std::vector<std::string>{PlayerPackId});
    ASSERT_TRUE(purchaseDone);
    // The overlay stays up as long as the purchase has no answer.
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 1);
    // An empty optional stands for a purchase that did not complete; it must release the overlay
    // without unlocking the pack.
    std::exchange(purchaseDone, nullptr)(std::nullopt);
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0) << "a purchase that did not complete";
    EXPECT_FALSE(manager.GetUIData().PurchasedState.at(GiftPackType::player_lv_grow));
}

// The purchase marks the pack that was current when it started, not when its answer arrives.
TEST_F(GiftPackMgrTest, APurchaseAnsweredAfterATabSwitchUnlocksThePackItWasFor) {
    ASSERT_NO_FATAL_FAILURE(Load());
    manager.ChangeGiftPackType(GiftPackType::box_lv_grow);
    manager.BuyGiftPackage();
    ASSERT_EQ(purchases, std::vector<std::string>{BoxPackId});
    manager.ChangeGiftPackType(GiftPackType::player_lv_grow);
    // Answered while the player pack is current, so marking the current pack would unlock the
    // wrong one.
    std::exchange(purchaseDone, nullptr)(PayResultInfo{});
    const auto& ui = manager.GetUIData();
    EXPECT_TRUE(ui.PurchasedState.at(GiftPackType::box_lv_grow));
    EXPECT_FALSE(ui.PurchasedState.at(GiftPackType::player_lv_grow));
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
    EXPECT_EQ(ToastTexts(),
              std::vector<std::string>{LocalizationExtension::Localization("Common/PurchaseSuccess")});
    EXPECT_TRUE(log.HasLine("礼包购买成功"));

    // Bought now: its advanced reward is paid, and buying again says so without a purchase.
    manager.ChangeGiftPackType(GiftPackType::box_lv_grow);
    // Box row 0 needs box level 2 and the fixture has 3, so the reward is within reach now that
    // the pack is bought.
    manager.ReveicedReward(0, 2);
    Settle();
    EXPECT_EQ(payouts, std::vector<std::string>{"box_lv_grow:0:2"});
    // Removes the purchase success toast, so the count below covers only the second attempt.
    toasts->toasts.clear();
    manager.BuyGiftPackage();
    EXPECT_EQ(purchases.size(), 1u);
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_EQ(toasts->toasts[0].text, LocalizationExtension::Localization("GiftPack/Purchased"));
    EXPECT_EQ(toasts->toasts[0].seconds, GiftPackMgr::PurchasedToastSeconds);
    EXPECT_TRUE(log.Contains("已经购买过了box_lv_grow"));
}

TEST_F(GiftPackMgrTest, APackWithoutItsProductSaysThePurchaseFailedWithoutTheSdk) {
    // The list is not empty, so products count as known, but neither id belongs to the player
    // pack. The failure must come from the lookup, before the purchase request is made.
    products = {KorvProductInfo(BoxPackId), KorvProductInfo("ffffffffffffffffffffffffffffffff")};
    ASSERT_NO_FATAL_FAILURE(Load());
    manager.BuyGiftPackage();
    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(ToastTexts(),
              std::vector<std::string>{LocalizationExtension::Localization("Pay/PurchaseFail")});
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
    manager.ChangeGiftPackType(GiftPackType::box_lv_grow);
    manager.BuyGiftPackage();
    EXPECT_EQ(purchases, std::vector<std::string>{BoxPackId}) << "the other pack finds its own product";
}

TEST_F(GiftPackMgrTest, AFailedListRequestCallsNothingBackAndIsAskedAgainLater) {
    listAnswer =
        Engine::Task<GiftPackMsg>::FromException(std::make_exception_ptr(std::runtime_error("down")));
    bool called = false;
    manager.GetGiftPackList([&] { called = true; });
    Settle();
    // The caller is not told of a failure through its callback, so the released overlay and the
    // log line are the only signs of it.
    EXPECT_FALSE(called);
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
    EXPECT_TRUE(log.Contains("网络异常"));
    listAnswer = Engine::Task<GiftPackMsg>::FromResult(Lists());
    ASSERT_NO_FATAL_FAILURE(Load());
    // The failed answer was not kept as a loaded list: the second Load sends its own request,
    // which makes two.
    EXPECT_EQ(listRequests, 2);
}

TEST(GiftPackNumbers, TheNumberAfterTheFirstUnderscoreIsRead) {
    struct Case {
        const char* text;
        std::optional<int32_t> number;
    };
    // Only the piece between the first and the second underscore counts, so "diamond_7_x" gives 7.
    // That piece must be a number to its end: "lv_1a" gives nothing instead of 1. A minus sign is
    // accepted.
    for (const Case c :
         {Case{"lv_10", 10}, Case{"box_50", 50}, Case{"diamond_7_x", 7}, Case{"lv_", std::nullopt},
          Case{"lv", std::nullopt}, Case{"lv_1a", std::nullopt}, Case{"", std::nullopt}, Case{"lv_-3", -3}}) {
        EXPECT_EQ(GiftPackMgr::NumberOf(c.text), c.number) << c.text;
    }
}

} // namespace
} // namespace GameCoreTests
