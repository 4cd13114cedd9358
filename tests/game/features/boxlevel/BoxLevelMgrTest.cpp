/*
 * Covers the box upgrade from its arithmetic up to its server confirmations. Commands such as
 * BuyProgress only check the balance and send; the player's record changes when a confirmation
 * like OnBoxExp, OnBoxLvUp or OnBoxSpeedup comes in, after which the view model is refilled and
 * events tell the screens. The fixture replaces the clock, the command channel, the rewarded
 * advert and the benefit request, so each answer and its timing are the test's choice. The level
 * table has to be handed over before anything that looks up a price, a step count or a countdown.
 */
#include "game/features/boxlevel/BoxLevelMgr.h"

#include "framework/net/rest/NetworkException.h"
#include "framework/util/DateUtility.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/protocol/ErrorMsg.h"
#include "tests/game/core/GameCoreTestSupport.h"

#include <stdexcept>

namespace GameCoreTests {
namespace {

using KestroCat::Manager::BoxLevelMgr;
using KestroCat::Manager::LoadingManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::BoxLevelData;
using KestroCat::Model::BoxLvAcc;
using KestroCat::Model::BoxUpgradeState;
using KestroCat::Model::DailyTimesData;
using KestroCat::Model::UpdateDailyTimes;
using KorvFramework::Utility::DateUtility;

// A fixed wall-clock time in milliseconds. The tests move the now member relative to it, which
// makes limits exact to one millisecond.
constexpr int64_t kNow = 1'767'000'000'000;

// Thirty rows: level n costs 100 * n gold a step, needs n % 5 + 1 steps, counts down n minutes
// (plus half a second, cut by the view model) and has odds that name the level.
std::vector<BoxLevelData> Table(int levels = 30) {
    std::vector<BoxLevelData> rows;
    for (int level = 1; level <= levels; ++level) {
        BoxLevelData row;
        row.level = level;
        row.coin = 100 * level;
        row.step = level % 5 + 1;
        // The extra 500 ms shows the rounding: level 3 gives 180500 ms, which must become 180 s
        // and not 181.
        row.upgradePeriods = 60'000LL * level + 500;
        // Only three odds are given although the view model has nine places, so the padding with
        // zeros is tested too. The third value tells the rows apart: 0.03 is level 3 and 0.04
        // level 4.
        row.levelRarityList = {0.5f, 0.25f, static_cast<float>(level) / 100.0f};
        rows.push_back(row);
    }
    return rows;
}

// Here lastTime is the time passed since the last use, as it is handed over, and not a point in
// time; the manager turns it into one. The default of an hour with no uses makes an advert
// speed-up available.
DailyTimesData Speedup(int64_t sinceLastUse = 3'600'000, int useNum = 0, int dailyNum = 5) {
    return DailyTimesData{.id = 2, .lastTime = sinceLastUse, .dailyNum = dailyNum, .useNum = useNum};
}

class BoxLevelMgrTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        // Set before the table is handed over, because that call reads the clock to work out when
        // the last speed-up was.
        DateUtility::SetNowSource([this] { return now; });
        manager.sendCommand = [this](std::string_view text) { sent.emplace_back(text); };
        manager.showRewardAd = [this](std::function<void(bool)> callback) {
            // Counted before the readiness check, so an advert that was asked for but could not be
            // shown is counted as well.
            ++advertsAsked;
            if (!advertReady) {
                return false;
            }
            // Kept instead of called, so that a test decides when the advert ends and whether it
            // was watched.
            advertCallback = std::move(callback);
            return true;
        };
        manager.updateDailyTimes = [this](int32_t benefitId, int32_t videoType) {
            // Recorded before the possible throw, so a call that fails still leaves its trace.
            benefitCalls.emplace_back(benefitId, videoType);
            // Fails while the call itself is being made, before there is any task; a failed task
            // is a different path and is set through benefitAnswer.
            if (throwOnCall) {
                throw std::runtime_error("no request today");
            }
            return benefitAnswer;
        };
        manager.UpdateBoxLevelData(Table(), Speedup());
        manager.Init();
        // Enough for ten steps at level 1, which cost 100 each. Tests about refusals lower the
        // balances themselves.
        store.BaseInfo().Coin = 1000;
        store.BaseInfo().Gem = 100;
        store.UserInfo().BoxInfo.Level = 1;
    }
    void TearDown() override {
        // The time source reads a member of this fixture, so it has to go before the fixture does.
        DateUtility::ResetNowSource();
        GameCoreTest::TearDown();
    }
    // The answer to a benefit request is handled over the following frames, so its effects are
    // checked only after these have run.
    void Settle() {
        for (int frame = 0; frame < 3; ++frame) {
            Engine::Application::Instance().RunFrame();
        }
    }
    // Besides collecting the texts it checks that each toast is centred and lasts one second, so
    // using it also tests how the toasts are shown.
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> texts;
        for (const auto& toast : toasts->toasts) {
            EXPECT_TRUE(toast.centred) << toast.text;
            EXPECT_EQ(toast.seconds, 1) << toast.text;
            texts.push_back(toast.text);
        }
        return texts;
    }
    // Hands out the live record by reference. Assigning {} to it resets level, progress, status
    // and countdown together.
    KestroCat::Model::BoxInfo& Box() { return store.UserInfo().BoxInfo; }

    int64_t now = kNow;
    BoxLevelMgr& manager = BoxLevelMgr::Instance();
    UserInfoManager& store = UserInfoManager::Instance();
    std::vector<std::string> sent;
    int advertsAsked = 0;
    bool advertReady = true;
    std::function<void(bool)> advertCallback;
    std::vector<std::pair<int32_t, int32_t>> benefitCalls;
    bool throwOnCall = false;
    Engine::Task<UpdateDailyTimes> benefitAnswer = Engine::Task<UpdateDailyTimes>::FromResult(
        UpdateDailyTimes{.userDiamond = 100, .benefitsResult = true});
};

TEST(BoxLevelRulesTest, MinutesRoundHalfToEvenAndTheProposalFollowsHalfHoursAndTheBalance) {
    struct Case {
        int32_t seconds;
        int32_t minutes;
    };
    // Exact halves go to the even neighbour: 90 s is 1.5 minutes and 150 s is 2.5, and both give
    // 2, while 210 s is 3.5 and gives 4. Ordinary rounding up would fail at 30, 150 and 1830.
    for (const Case& c : {Case{0, 0}, Case{29, 0}, Case{30, 0}, Case{31, 1}, Case{90, 2}, Case{150, 2},
                          Case{210, 4}, Case{1830, 30}, Case{1890, 32}, Case{5400, 90}, Case{-90, -2}}) {
        EXPECT_EQ(BoxLevelMgr::ProposalMinutes(c.seconds), c.minutes) << c.seconds << " s";
    }
    struct Proposal {
        int32_t seconds;
        int32_t gems;
        int32_t expected;
    };
    // Five diamonds for each started half hour, with five as the least. 1830 s rounds to 30
    // minutes and stays at 5, 1890 s rounds to 32 and costs 10. The balance then limits the result
    // in steps of five, so 12 diamonds allow 10, but even an empty balance still proposes 5.
    for (const Proposal& p : {
             Proposal{0, 100, 5},
             Proposal{30, 100, 5},
             Proposal{1800, 100, 5},
             Proposal{1830, 100, 5},
             Proposal{1890, 100, 10},
             Proposal{5400, 100, 15},
             Proposal{7200, 100, 20},
             Proposal{7200, 12, 10},
             Proposal{7200, 3, 5},
             Proposal{7200, 0, 5},
             Proposal{-40, 100, 5},
             Proposal{86400, 1000, 240},
         }) {
        EXPECT_EQ(BoxLevelMgr::ProposedGems(p.seconds, p.gems), p.expected)
            << p.seconds << " s with " << p.gems << " diamonds";
    }
}

TEST(BoxLevelRulesTest, TimesAreTheDiamondsInFivesTruncated) {
    for (const auto& [count, times] :
         std::vector<std::pair<int, int>>{{12, 2}, {15, 3}, {5, 1}, {4, 0}, {0, 0}}) {
        EXPECT_EQ(BoxLevelMgr::TimesFor(count), times) << count;
    }
}

TEST(BoxLevelRulesTest, AnAdvertSpeedupIsAllowedStrictlyAfterAMinuteWhileUsesAreLeft) {
    struct Case {
        int useNum;
        int dailyNum;
        int64_t elapsed;
        bool allowed;
    };
    // Exactly 60000 ms is still refused and 60001 is allowed. The uses made must stay below the
    // daily number, so 4 of 5 passes and 5 of 5 does not. A last use that lies in the future, here
    // by 1 ms, is refused too.
    for (const Case& c : {Case{0, 5, 60000, false}, Case{0, 5, 60001, true}, Case{4, 5, 600000, true},
                          Case{5, 5, 600000, false}, Case{6, 5, 600000, false}, Case{0, 0, 600000, false},
                          Case{0, 5, -1, false}}) {
        const DailyTimesData data{.id = 2, .lastTime = kNow, .dailyNum = c.dailyNum, .useNum = c.useNum};
        EXPECT_EQ(BoxLevelMgr::ADSpeedupAllowed(data, kNow + c.elapsed), c.allowed)
            << c.useNum << "/" << c.dailyNum << " after " << c.elapsed << " ms";
    }
}

TEST_F(BoxLevelMgrTest, TheHandOverKeepsTheLastUseAsAWallClockTimeSoAZeroMeansJustNow) {
    // Zero time since the last use means it happened now, so the stored time is the current one
    // and the one-minute wait starts afresh.
    manager.UpdateBoxLevelData(Table(), Speedup(0));
    ASSERT_TRUE(manager.SpeedupData().has_value());
    EXPECT_EQ(manager.SpeedupData()->lastTime, kNow);
    now = kNow + 60000;
    EXPECT_FALSE(manager.CheckADSpeedupAvailable());
    now = kNow + 60001;
    EXPECT_TRUE(manager.CheckADSpeedupAvailable());

    manager.UpdateBoxLevelData(Table(), Speedup(25000));
    // Measured from the moved clock and not from kNow: the conversion uses the time at which the
    // data is handed over.
    EXPECT_EQ(manager.SpeedupData()->lastTime, now - 25000);
}

TEST_F(BoxLevelMgrTest, TheViewModelIsRefilledInPlaceWithNineOddsAndTheState) {
    Box().Level = 3;
    Box().exp = 2;
    // The values show both conversions of the hand-over: 20000 ms ago becomes kNow - 20000, and 2
    // of 5 uses are passed on as they are.
    BoxLevelMgr::Instance().UpdateBoxLevelData(Table(), Speedup(20000, 2, 5));
    KestroCat::Model::BoxLevelUIData* data = manager.GetCurBoxLevelUIData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data, &manager.UIData()) << "one object, refilled";
    EXPECT_EQ(data->CurLevel, 3);
    EXPECT_EQ(data->NextLevel, 4);
    EXPECT_EQ(data->CurLevelRarityList, (std::vector<float>{0.5f, 0.25f, 0.03f, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data->NextLevelRarityList, (std::vector<float>{0.5f, 0.25f, 0.04f, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data->UpgradeState, BoxUpgradeState::UpgradeProgress);
    EXPECT_EQ(data->UpgradeStateDesc, "BoxUpgrade/BoxUpgrade");
    // Level 3 needs 3 % 5 + 1 = 4 steps, of which exp says 2 are done.
    EXPECT_EQ(data->ReqProgress, 4);
    EXPECT_EQ(data->CurProgress, 2);
    EXPECT_EQ(data->UpgradeTime, 180) << "milliseconds cut to whole seconds";
    EXPECT_EQ(data->UpgradeCostGold, 300);
    EXPECT_EQ(data->ADSpeedupDailyNum, 5);
    EXPECT_EQ(data->ADSpeedupUsedTimes, 2);
    EXPECT_EQ(data->ADSpeedupLastTime, kNow - 20000);
    EXPECT_EQ(data->ToString(), "CurLevel:3 UpgradeState:1 Countdown:0 ADSpeedupLastTime:" +
                                    std::to_string(kNow - 20000) + "ADSpeedupUsedTimes:2 UpgradeTime:180");

    // A status of 1 marks a running countdown and et holds its seconds. The pointer taken above is
    // read again without a new one, which works only because the same object is refilled.
    Box().status = 1;
    Box().et = 77;
    manager.GetCurBoxLevelUIData();
    EXPECT_EQ(data->UpgradeState, BoxUpgradeState::UpgradeCountdown);
    EXPECT_EQ(data->UpgradeStateDesc, "BoxUpgrade/BoxUpgradeDoing");
    EXPECT_EQ(data->Countdown, 77);

    // At the top level the state is full whatever the record says, and the next level stays.
    Box().Level = 30;
    manager.GetCurBoxLevelUIData();
    EXPECT_EQ(data->UpgradeState, BoxUpgradeState::FullLevel);
    EXPECT_EQ(data->CurLevel, 30);
    // There is no row above 30 to read, so the next level and its odds keep what the fill for
    // level 3 left there.
    EXPECT_EQ(data->NextLevel, 4);
    EXPECT_EQ(data->NextLevelRarityList[2], 0.04f);
}

TEST_F(BoxLevelMgrTest, CanUpgradeNeedsGoldForTheStepNoCountdownAndALevelBelowTheTop) {
    struct Case {
        int level;
        int status;
        int coin;
        bool expected;
    };
    // The price is that of the current level, so 2900 is just enough at 29. Level 30 has a row but
    // nothing above it, and 31 and 0 have no row; for these no amount of gold helps.
    for (const Case& c :
         {Case{1, 0, 100, true}, Case{1, 0, 99, false}, Case{1, 1, 100000, false}, Case{29, 0, 2900, true},
          Case{30, 0, 1000000, false}, Case{31, 0, 1000000, false}, Case{0, 0, 1000000, false}}) {
        Box().Level = c.level;
        Box().status = c.status;
        store.BaseInfo().Coin = c.coin;
        EXPECT_EQ(manager.CanUpgrade(), c.expected)
            << "level " << c.level << " status " << c.status << " gold " << c.coin;
    }
}

TEST_F(BoxLevelMgrTest, AMissingRowNeverCrashesCanUpgradeIsFalseAndTheLookUpsSayWhy) {
    LogCapture log;
    // An empty table stands for data that has not arrived or has no usable rows. Lookups must
    // answer null and log the level instead of reading past the end.
    manager.UpdateBoxLevelData({}, Speedup());
    store.BaseInfo().Coin = 1000000;
    EXPECT_FALSE(manager.CanUpgrade());
    EXPECT_EQ(manager.GetCurBoxLevelUIData(), nullptr);
    EXPECT_EQ(manager.GetBoxLevelDataByLevel(1), nullptr);
    // A lower bound, since both the view model and the direct lookup log the missing row.
    EXPECT_GE(log.Count("宝箱数据不存在 level:1"), 2u);

    manager.UpdateBoxLevelData(Table(29), Speedup());
    EXPECT_NE(manager.GetBoxLevelDataByLevel(29), nullptr);
    EXPECT_EQ(manager.GetBoxLevelDataByLevel(30), nullptr);
    EXPECT_TRUE(log.HasLine("宝箱数据不存在 level:30"));
    // With 29 rows the current level can still be shown. Only the row for the next level is
    // absent, and that must not empty the whole view model.
    Box().Level = 29;
    ASSERT_NE(manager.GetCurBoxLevelUIData(), nullptr) << "the next row is missing, not the current";

    // Confirmations for a level without a row change nothing they cannot price.
    Box().Level = 31;
    manager.OnBoxExp("");
    manager.OnBoxLvUp("");
    EXPECT_EQ(store.BaseInfo().Coin, 1000000);
}

TEST_F(BoxLevelMgrTest, ABoughtStepCountsTakesThePriceAndAnnouncesInOrder) {
    // Made before the confirmation, so the names come in the order in which listeners were told.
    // The upgrade screen is told first, then the balance, then the task progress.
    EventRecorder events;
    Box().Level = 2;
    Box().exp = 1;
    manager.GetCurBoxLevelUIData();
    manager.OnBoxExp("");
    EXPECT_EQ(Box().exp, 2);
    EXPECT_EQ(manager.UIData().CurProgress, 2);
    // 1000 less the level 2 price of 200. The gold is taken on the confirmation, not when the
    // command is sent.
    EXPECT_EQ(store.BaseInfo().Coin, 800);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"REFRESHBOXUPGRADEUI", "BASEUSERINFOCHANGE",
                                                        "MAINLINETASKPROGRESSEVENT"}));
    EXPECT_EQ(events.DetailOf("MAINLINETASKPROGRESSEVENT"), "TaskType:9 Value1:1 Value2:0");
}

TEST_F(BoxLevelMgrTest, AStartedUpgradeRunsTheLevelsCountdown) {
    EventRecorder events;
    Box().Level = 4;
    manager.OnBoxLvUp("");
    EXPECT_EQ(Box().status, 1);
    // Level 4 stores 240500 ms, which is cut to 240 whole seconds.
    EXPECT_EQ(Box().et, 240);
    EXPECT_EQ(manager.UIData().UpgradeState, BoxUpgradeState::UpgradeCountdown);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"REFRESHBOXUPGRADEUI", "BASEUSERINFOCHANGE"}));
}

TEST_F(BoxLevelMgrTest, ASpeedupSetsTheCountdownAndTheServersBalanceAndFinishesAtZeroOrBelow) {
    struct Case {
        int remain;
        int level;
        int et;
        std::vector<std::string> events;
    };
    // A positive remainder only sets the countdown. Zero or less finishes the upgrade: the level
    // rises, progress, status and countdown go back to zero, and the balance event comes a second
    // time. A remainder of -30 must never be stored as the countdown.
    for (const Case& c : {
             Case{120, 1, 120, {"REFRESHBOXUPGRADEUI", "BASEUSERINFOCHANGE"}},
             Case{0, 2, 0, {"REFRESHBOXUPGRADEUI", "BASEUSERINFOCHANGE", "BASEUSERINFOCHANGE"}},
             Case{-30, 2, 0, {"REFRESHBOXUPGRADEUI", "BASEUSERINFOCHANGE", "BASEUSERINFOCHANGE"}},
         }) {
        SCOPED_TRACE(c.remain);
        // The record is shared by the cases, so it is reset and filled again; otherwise a level
        // raised by one case would spoil the next.
        Box() = {};
        Box().Level = 1;
        Box().exp = 2;
        Box().status = 1;
        Box().et = 3000;
        store.BaseInfo().Gem = 100;
        toasts->toasts.clear();
        EventRecorder events;
        manager.OnBoxSpeedup(BoxLvAcc{.remain = c.remain, .srcType = 1, .diamond = 37});
        EXPECT_EQ(store.BaseInfo().Gem, 37) << "the balance is the server's, not a change";
        EXPECT_EQ(Box().Level, c.level);
        EXPECT_EQ(Box().et, c.et);
        EXPECT_EQ(Box().status, c.level == 1 ? 1 : 0);
        EXPECT_EQ(Box().exp, c.level == 1 ? 2 : 0);
        EXPECT_EQ(events.Names(), c.events);
        EXPECT_EQ(ToastTexts(), std::vector<std::string>{"BoxUpgrade/UpgradeSpeedupSuccess"});
    }
}

// A confirmation without content must change nothing: no new countdown, no event and no success
// toast.
TEST_F(BoxLevelMgrTest, ANullSpeedupConfirmationIsLoggedAndIgnored) {
    LogCapture log;
    EventRecorder events;
    Box().status = 1;
    Box().et = 50;
    manager.OnBoxSpeedup(std::nullopt);
    EXPECT_EQ(Box().et, 50);
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(toasts->toasts.empty());
    EXPECT_TRUE(log.Contains("宝箱加速消息为空"));
}

TEST_F(BoxLevelMgrTest, TheLevelUpFinishesOnceWhateverFinishesItFirst) {
    // A speed-up ends the countdown; the screen's countdown ending afterwards does nothing.
    Box().status = 1;
    Box().et = 10;
    manager.OnBoxSpeedup(BoxLvAcc{.remain = 0, .srcType = 1, .diamond = 90});
    ASSERT_EQ(Box().Level, 2);
    // The status is already back at 0 here, and that is what stops a second raise. Without the
    // check the box would reach level 3 on one upgrade.
    manager.OnBoxLvUpOver();
    EXPECT_EQ(Box().Level, 2);

    // A reconnection's record already carries the new level.
    Box().status = 1;
    // A copy of the record, changed as the server would have it, so the store sees a real
    // difference when it is applied.
    KestroCat::Model::UserInfo pushed = store.UserInfo();
    pushed.BoxInfo.Level = 3;
    pushed.BoxInfo.status = 0;
    pushed.BoxInfo.et = 0;
    store.ApplyPlayerInfo(pushed);
    EXPECT_EQ(manager.UIData().UpgradeState, BoxUpgradeState::UpgradeProgress)
        << "the view model follows the push";
    manager.OnBoxLvUpOver();
    EXPECT_EQ(Box().Level, 3);

    // A running countdown that ends on the client raises the level, never past the top.
    Box().status = 1;
    // This time the status is 1, so the same call does raise the level, from 3 to 4.
    manager.OnBoxLvUpOver();
    EXPECT_EQ(Box().Level, 4);
    Box().Level = 30;
    Box().status = 1;
    manager.OnBoxLvUpOver();
    EXPECT_EQ(Box().Level, 30);
}

TEST_F(BoxLevelMgrTest, TheCountdownSecondNeverGoesBelowZero) {
    Box().status = 1;
    Box().et = 1;
    manager.GetCurBoxLevelUIData();
    // Takes one second from the record and the view model together. The second call finds both at
    // zero and has to leave them there.
    manager.OnCountdownSecond();
    EXPECT_EQ(Box().et, 0);
    EXPECT_EQ(manager.UIData().Countdown, 0);
    manager.OnCountdownSecond();
    EXPECT_EQ(Box().et, 0);
    EXPECT_EQ(manager.UIData().Countdown, 0);
}

TEST_F(BoxLevelMgrTest, CommandsAreCheckedLocallyThenSent) {
    manager.GetCurBoxLevelUIData();
    store.BaseInfo().Coin = 99;
    // One gold short of the level 1 price: a toast appears and nothing is sent, so the server
    // never sees a request the client knows to be too dear.
    manager.BuyProgress();
    EXPECT_TRUE(sent.empty());
    store.BaseInfo().Coin = 100;
    manager.BuyProgress();
    manager.BoxUpgrade();
    store.BaseInfo().Gem = 11;
    manager.GemSpeedup(12);
    store.BaseInfo().Gem = 12;
    // The command carries times and not diamonds: 12 / 5 gives 2. With 11 diamonds the request
    // just before was stopped at the client.
    manager.GemSpeedup(12);
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"type":"boxExp"})", R"({"type":"boxLvUp"})",
                                              R"({"type":"boxLvAcc","times":2})"}));
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"金币不足", "Common/NoDiamond"}));
}

TEST_F(BoxLevelMgrTest, RefusalsToastTheirTermAndTheScreenRedrawsFromTheServersBox) {
    struct Case {
        const char* requestType;
        const char* toast;
    };
    // The last case is a command of another feature. It gets no toast from here, but its corrected
    // box is still applied and redrawn.
    for (const Case& c :
         {Case{"boxLvAcc", "BoxUpgrade/UpgradeSpeedupFail"}, Case{"boxExp", "BoxUpgrade/BuyUpgradeFail"},
          Case{"boxLvUp", "BoxUpgrade/UpgradeFail"}, Case{"finishTask", nullptr}}) {
        SCOPED_TRACE(c.requestType);
        toasts->toasts.clear();
        Box() = {};
        Box().Level = 1;
        manager.GetCurBoxLevelUIData();
        KestroCat::Model::ErrorMsg error;
        error.RequestType = c.requestType;
        error.Box = KestroCat::Model::BoxInfo{};
        error.Box->Level = 5;
        error.Box->exp = 3;
        // Declared before the recorder that refers to it, so it lives longer than the callback
        // does.
        bool redrawn = false;
        EventRecorder events;
        // Looks at the view model while the event is being sent. Checking afterwards would miss a
        // refill that came too late for the screens that redraw on this event.
        events.onEvent = [&](const EventRecorder::Event& event) {
            if (event.name == "REFRESHBOXUPGRADEUI") {
                redrawn = manager.UIData().CurLevel == 5 && manager.UIData().CurProgress == 3;
            }
        };
        store.ApplyError(error);
        EXPECT_TRUE(redrawn) << "no redraw from the corrected box";
        if (c.toast != nullptr) {
            EXPECT_EQ(ToastTexts(), std::vector<std::string>{c.toast});
        } else {
            EXPECT_TRUE(toasts->toasts.empty());
        }
    }
}

TEST_F(BoxLevelMgrTest, TheAdvertSpeedupAsksForAnAdvertAndRecordsAWatchedOne) {
    now = kNow;
    // Only half a minute since the last use, so both ways to a speed-up are refused with a toast
    // before an advert or a benefit is asked for.
    manager.UpdateBoxLevelData(Table(), Speedup(30000));
    manager.ADSpeedup();
    manager.GemSkipADSpeedup();
    EXPECT_EQ(advertsAsked, 0);
    EXPECT_TRUE(benefitCalls.empty());

    // 30000 ms before the hand-over plus 30001 after it makes 60001, the first millisecond at
    // which a speed-up is allowed.
    now = kNow + 30001;
    advertReady = false;
    manager.ADSpeedup();
    EXPECT_EQ(advertsAsked, 1);

    advertReady = true;
    manager.ADSpeedup();
    ASSERT_TRUE(advertCallback);
    // An advert that was not watched to the end gives a failure toast and uses nothing up, so the
    // next request at the same time is allowed again.
    advertCallback(false);
    EXPECT_TRUE(benefitCalls.empty());
    manager.ADSpeedup();
    advertCallback(true);
    Settle();
    // Only the watched advert reaches the benefit request; the refused, missing and broken-off
    // attempts have left no call.
    EXPECT_EQ(benefitCalls, (std::vector<std::pair<int32_t, int32_t>>{{2, 2}}));
    EXPECT_EQ(manager.SpeedupData()->useNum, 1);
    EXPECT_EQ(manager.SpeedupData()->lastTime, now);
    EXPECT_EQ(manager.UIData().ADSpeedupLastTime, now);
    EXPECT_EQ(ToastTexts(),
              (std::vector<std::string>{"AD/NotAvailable", "AD/NotAvailable", "AD/NoAD", "AD/SpeedupFail"}));
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
}

TEST_F(BoxLevelMgrTest, RecordingAnAdvertSpeedupReleasesTheOverlayOnEveryPath) {
    // The two failures differ in where they arise: NetworkError is carried by the returned task,
    // while Throws leaves the call before a task exists. The overlay has to go away in both.
    enum class Outcome { Granted, Refused, NetworkError, Throws };
    struct Case {
        Outcome outcome;
        int useNum;
        const char* toast;
        const char* log;
    };
    for (const Case& c : {Case{Outcome::Granted, 1, nullptr, nullptr},
                          Case{Outcome::Refused, 0, "BoxUpgrade/UpgradeSpeedupFail", "广告加速次数更新失败"},
                          Case{Outcome::NetworkError, 0, nullptr, "网络异常"},
                          Case{Outcome::Throws, 0, nullptr, "网络异常"}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        LogCapture log;
        toasts->toasts.clear();
        // Puts the uses back to 0, so that useNum shows for each case whether its answer was
        // counted.
        manager.UpdateBoxLevelData(Table(), Speedup());
        throwOnCall = c.outcome == Outcome::Throws;
        if (c.outcome == Outcome::NetworkError) {
            benefitAnswer = Engine::Task<UpdateDailyTimes>::FromException(
                std::make_exception_ptr(KorvFramework::Network::NetworkException(-1, "connection refused")));
        } else {
            benefitAnswer = Engine::Task<UpdateDailyTimes>::FromResult(
                UpdateDailyTimes{.userDiamond = 95, .benefitsResult = c.outcome == Outcome::Granted});
        }
        EventRecorder events;
        // Called directly, without the advert step, as when the video is skipped for diamonds.
        manager.OnADSpeedupSuccessUpdateData(BoxLevelMgr::VideoSkipped);
        Settle();
        EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
        EXPECT_EQ(manager.SpeedupData()->useNum, c.useNum);
        // A granted speed-up announces itself once. After a refusal or an error nothing has
        // changed, so no screen is told to redraw.
        EXPECT_EQ(events.Names().size(), c.outcome == Outcome::Granted ? 1u : 0u);
        if (c.toast != nullptr) {
            EXPECT_EQ(ToastTexts(), std::vector<std::string>{c.toast});
        } else {
            EXPECT_TRUE(toasts->toasts.empty());
        }
        if (c.log != nullptr) {
            EXPECT_TRUE(log.Contains(c.log));
        }
    }
    // Skipping needs the five diamonds; without them nothing is asked and no overlay shows.
    benefitCalls.clear();
    toasts->toasts.clear();
    // One short of the price. The check has to come before the overlay is shown and before the
    // request, since nothing would follow to take the overlay down.
    store.BaseInfo().Gem = 4;
    manager.OnADSpeedupSuccessUpdateData(BoxLevelMgr::VideoSkipped);
    EXPECT_TRUE(benefitCalls.empty());
    EXPECT_FALSE(LoadingManager::Instance().Showing());
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Common/NoDiamond"});
}

} // namespace
} // namespace GameCoreTests
