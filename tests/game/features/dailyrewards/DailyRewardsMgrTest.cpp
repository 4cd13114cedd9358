/*
 * Drives DailyRewardsMgr through its reward cycle: an advert is watched, the reward is claimed,
 * and the bird prompt is withheld until 300 seconds have passed since the last use. The fixture
 * answers the advert and claim requests itself, feeds counters in through UpdateDailyRewardData
 * and collects what is broadcast on ShowBirdUI. Two clocks matter: frames move game time, while
 * g_now is the wall clock, so a test chooses whether they advance together (Pass) or apart
 * (Frames). The managers are shared instances, so each test sets the counter it needs before
 * acting.
 */
#include "game/features/dailyrewards/DailyRewardsMgr.h"

#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/rest/NetworkException.h"
#include "framework/util/DateUtility.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "tests/game/core/GameCoreTestSupport.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace GameCoreTests {
namespace {

using KestroCat::Manager::DailyRewardsMgr;
using KestroCat::Manager::DisplayRewardsMgr;
using KestroCat::Manager::LoadingManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::DailyTimesData;
using KestroCat::Model::RewardData;
using KestroCat::Model::RewardType;
using KestroCat::Model::UpdateDailyTimes;
using KorvFramework::Utility::DateUtility;

// A moment well past the epoch, in Unix milliseconds (on a whole second, 12:00 UTC).
constexpr int64_t Noon = 1'767'182'400'000;

// Wall clock in milliseconds, handed out by the source that SetUp installs. It sits at namespace
// scope so that the static Pass can move it, and SetUp puts it back to Noon because a test may
// leave it advanced.
int64_t g_now = Noon;

// lastTime carries the milliseconds elapsed since the last use, not a timestamp: 300000 means
// "five minutes ago" and 0 means "just now".
DailyTimesData Counter(int dailyNum, int useNum, int64_t msSinceLastUse) {
    return DailyTimesData{.id = 1, .lastTime = msSinceLastUse, .dailyNum = dailyNum, .useNum = useNum};
}

// The counter of a benefit never used: the time since the epoch.
DailyTimesData NeverUsed(int dailyNum = 3, int useNum = 0) {
    // With the clock at Noon, an elapsed time of Noon places the last use at the epoch, far beyond
    // any spacing.
    return Counter(dailyNum, useNum, Noon);
}

// The manager with the entry object (which runs its countdown), a driven wall clock, and its
// advert and claim answered by the test.
class DailyRewardsMgrTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        g_now = Noon;
        // The source reads g_now at every call, so a test moves the clock just by assigning to the
        // variable.
        DateUtility::SetNowSource([] { return g_now; });
        Engine::SceneObject::Create("KorvEntry")->AddComponent<KorvFramework::KorvEntry>();
        // Level 20 is the lowest level at which the bird shows, so tests that leave the level
        // alone are not held back by it.
        store.BaseInfo().Level = 20;
        store.BaseInfo().Gem = 100;
        manager.requests.showRewardAd = [this](std::function<void(bool)> done) {
            ++adverts;
            // An advert that is not ready is refused by returning false and its callback is
            // dropped, so advertDone stays empty and there is nothing to answer later.
            if (!advertReady) {
                return false;
            }
            // The callback is kept instead of called, which lets the test decide when the advert
            // ends and whether it earned the reward.
            advertDone = std::move(done);
            return true;
        };
        manager.requests.updateDailyTimes = [this](int32_t benefitId, int32_t videoType) {
            claims.push_back({benefitId, videoType});
            // Read when the claim is made, so a test can replace claimAnswer any time before that.
            return claimAnswer;
        };
        birdSubscription = KorvFramework::MulticastProxy::Instance().Listen(
            KestroCat::Define::KestroCatNotifyConstants::ShowBirdUI,
            [this](const bool& show) { birdEvents.push_back(show); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is dropped while the fixture still exists.
        birdSubscription.Reset();
        GameCoreTest::TearDown();
        // The clock source is set through a static call and would otherwise stay in force for
        // whatever test runs next.
        DateUtility::ResetNowSource();
    }

    // Runs frames without touching g_now, so game time passes while the wall clock stands still.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Application::Instance().RunFrame();
        }
    }
    // Game time and the wall clock move on together, a frame of 1/60 s at a time.
    static void Pass(double seconds) {
        const int64_t start = g_now;
        // Adding 0.5 before the cast rounds to the nearest frame: 179 seconds become 10740 frames.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 1; i <= frames; ++i) {
            // Computed from the start instead of added frame by frame, so the truncation never
            // builds up: frame 1 is at 16 ms, frame 3 at 50 ms and frame 60 at exactly 1000 ms.
            // The clock moves before the frame runs, so that frame already sees the new time.
            g_now = start + i * 1000 / 60;
            Engine::Application::Instance().RunFrame();
        }
    }

    // Watches the advert to its end (or not) and lets the claim's answer arrive.
    void WatchAdvert(bool rewarded) {
        manager.GetDailyReward();
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(advertDone) << "no advert was shown";
        // Emptying advertDone while calling it answers each advert once and makes the next check
        // above prove that a new advert was shown.
        std::exchange(advertDone, nullptr)(rewarded);
        Frames(2);
    }

    DailyRewardsMgr& manager = DailyRewardsMgr::Instance();
    UserInfoManager& store = UserInfoManager::Instance();
    bool advertReady = true;
    int adverts = 0;
    std::function<void(bool)> advertDone;
    std::vector<std::pair<int32_t, int32_t>> claims;
    // A balance of 125 against the starting 100 gives the 25 diamonds that a successful claim is
    // expected to display.
    Engine::Task<UpdateDailyTimes> claimAnswer = Engine::Task<UpdateDailyTimes>::FromResult(
        UpdateDailyTimes{.userDiamond = 125, .benefitsResult = true});
    // Payloads of ShowBirdUI in order of arrival: true shows the bird, false hides it.
    std::vector<bool> birdEvents;
    Engine::Subscription birdSubscription;
    LogCapture log;
};

TEST_F(DailyRewardsMgrTest, TheBirdShowsFromLevelTwentyWithUsesLeftAndTheSpacingOver) {
    struct Case {
        const char* name;
        int level;
        int dailyNum;
        int useNum;
        int64_t msSinceLastUse;
        bool shows;
    };
    // Each refusal has a partner that passes, to pin the edge: level 19 against 20, 3 of 3 uses
    // against 2 of 3, 299.5 seconds against 300. The 299500 ms row shows that a part of a second
    // is not rounded up.
    const Case cases[] = {
        {"level 19, never used", 19, 3, 0, Noon, false},
        {"level 19 with everything else allowed", 19, 3, 1, 3600000, false},
        {"level 20, never used", 20, 3, 0, Noon, true},
        {"level 45", 45, 3, 0, Noon, true},
        {"uses left, an hour since the last", 20, 3, 2, 3600000, true},
        {"uses spent", 20, 3, 3, 3600000, false},
        {"no uses a day", 20, 0, 0, Noon, false},
        {"299 seconds since the last", 20, 3, 1, 299000, false},
        {"299.5 seconds since the last", 20, 3, 1, 299500, false},
        {"300 seconds since the last", 20, 3, 1, 300000, true},
        {"used just now", 20, 3, 1, 0, false},
    };
    for (const Case& c : cases) {
        store.BaseInfo().Level = c.level;
        manager.UpdateDailyRewardData(Counter(c.dailyNum, c.useNum, c.msSinceLastUse));
        // Cleared after the counter update, so only what ShowDailyRewardsBird sends is compared. A
        // refused bird sends no event at all, not a false one.
        birdEvents.clear();
        manager.ShowDailyRewardsBird();
        EXPECT_EQ(manager.CheckShowDailyReward(), c.shows) << c.name;
        EXPECT_EQ(birdEvents, c.shows ? std::vector<bool>{true} : std::vector<bool>{}) << c.name;
    }
    EXPECT_TRUE(log.HasLine("展示猫头鹰"));
    EXPECT_TRUE(log.Contains("CheckShowDailyReward 展示失败 id:1 lastTime:0 dailyNum:3 useNum:1"));
    EXPECT_TRUE(log.HasLine("id:1 lastTime:300000 dailyNum:3 useNum:1"));
}

// After a restart the spacing goes on from the server's counter: no bird before the server would
// grant the reward, and then the bird comes by itself.
TEST_F(DailyRewardsMgrTest, TheSpacingLeftAtStartIsWaitedOutAndThenTheBirdShows) {
    // Handing over the counter is enough to start the countdown; no claim is needed. 120 of the
    // 300 seconds are used up, which leaves 180.
    manager.UpdateDailyRewardData(Counter(3, 1, 120500));
    EXPECT_FALSE(manager.CheckShowDailyReward());
    EXPECT_EQ(manager.SecondsUntilDue(), 180) << "120.5 s are counted as 120";
    ASSERT_TRUE(manager.CountdownRunning());
    manager.ShowDailyRewardsBird();
    EXPECT_TRUE(birdEvents.empty());
    Pass(179);
    EXPECT_TRUE(birdEvents.empty());
    // 181 seconds in all, just past the 180 that were left; the bird then arrives without another
    // call to ShowDailyRewardsBird.
    Pass(2);
    EXPECT_EQ(birdEvents, std::vector<bool>{true});
    EXPECT_FALSE(manager.CountdownRunning());
}

TEST_F(DailyRewardsMgrTest, NoCountdownRunsAtStartWhenTheBirdIsDueOrTheUsesAreSpent) {
    // The first two counters are already due, so there is nothing to wait for. The third was used
    // one second ago, but with 3 of 3 uses gone waiting would lead to no bird.
    for (const DailyTimesData& counter : {NeverUsed(), Counter(3, 1, 300000), Counter(3, 3, 1000)}) {
        manager.UpdateDailyRewardData(counter);
        EXPECT_FALSE(manager.CountdownRunning()) << counter.useNum << " " << counter.lastTime;
    }
}

TEST_F(DailyRewardsMgrTest, AWatchedAdvertClaimsTheRewardShowsItAndHidesTheBird) {
    manager.UpdateDailyRewardData(NeverUsed(3, 2));
    EventRecorder events;
    // Starts at -1 so that a claim that was never made differs from one made without the overlay,
    // which would give 0.
    int holdsDuringClaim = -1;
    manager.requests.updateDailyTimes = [&](int32_t benefitId, int32_t videoType) {
        claims.push_back({benefitId, videoType});
        // Sampled inside the request, because the overlay has to be up before the claim is sent
        // and is gone again by the time WatchAdvert returns.
        holdsDuringClaim = LoadingManager::Instance().ShowingCount();
        return claimAnswer;
    };
    ASSERT_NO_FATAL_FAILURE(WatchAdvert(true));

    EXPECT_EQ(claims, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
    EXPECT_EQ(holdsDuringClaim, 1);
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
    EXPECT_EQ(DisplayRewardsMgr::Instance().CurDisplayRewardsData(),
              (std::vector<RewardData>{{.Type = RewardType::Diamond, .Count = 25}}));
    EXPECT_EQ(store.BaseInfo().Gem, 125);
    EXPECT_EQ(events.Names(), std::vector<std::string>{"BASEUSERINFOCHANGE"});
    EXPECT_EQ(manager.DailyRewardsData().useNum, 3);
    // LastTime is in whole seconds while the clock is in milliseconds. It equals Noon exactly
    // because WatchAdvert only runs frames and leaves g_now alone.
    EXPECT_EQ(manager.LastTime(), Noon / 1000);
    // Fatal on purpose: back() on an empty vector is undefined.
    ASSERT_FALSE(birdEvents.empty());
    EXPECT_FALSE(birdEvents.back()) << "the claim ends with the bird hidden";

    // The last use of the day was read before the claim raised it: the countdown still runs,
    // and ends without the bird.
    ASSERT_TRUE(manager.CountdownRunning());
    EXPECT_TRUE(log.HasLine("开启等待"));
    birdEvents.clear();
    Pass(301);
    EXPECT_FALSE(manager.CountdownRunning());
    EXPECT_TRUE(birdEvents.empty());
}

TEST_F(DailyRewardsMgrTest, WithUsesLeftTheBirdComesBackAfterTheSpacing) {
    manager.UpdateDailyRewardData(NeverUsed(3, 0));
    ASSERT_NO_FATAL_FAILURE(WatchAdvert(true));
    EXPECT_EQ(manager.DailyRewardsData().useNum, 1);
    birdEvents.clear();
    // Showing the main screen again within the spacing shows nothing.
    Pass(150);
    manager.ShowDailyRewardsBird();
    EXPECT_TRUE(birdEvents.empty());
    // Brings the total to 301 seconds. Exactly one event is expected, so the refused request at
    // 150 seconds must not be replayed.
    Pass(151);
    EXPECT_EQ(birdEvents, std::vector<bool>{true});
}

// The wall clock the check reads may fall behind game time: the countdown waits for it.
TEST_F(DailyRewardsMgrTest, TheCountdownWaitsForTheWallClockToo) {
    manager.UpdateDailyRewardData(NeverUsed(3, 0));
    // Places the claim 400 ms into a second, so the spacing is also tried from a time that is not
    // a whole second.
    g_now += 400;
    ASSERT_NO_FATAL_FAILURE(WatchAdvert(true));
    birdEvents.clear();
    // 301 seconds of game time at 60 frames a second, with g_now unmoved.
    Frames(301 * 60);
    EXPECT_TRUE(birdEvents.empty()) << "the wall clock has not moved";
    EXPECT_TRUE(manager.CountdownRunning());
    g_now += 300 * 1000;
    Frames(301 * 60);
    EXPECT_EQ(birdEvents, std::vector<bool>{true});
    EXPECT_FALSE(manager.CountdownRunning());
}

TEST_F(DailyRewardsMgrTest, AdvertsThatGiveNoRewardClaimNothingAndStartNoCountdown) {
    struct Case {
        const char* name;
        bool ready;
        bool rewarded;
        const char* toast;
    };
    for (const Case& c : {Case{"no advert", false, false, "AD/NoAD"},
                          Case{"closed before the end", true, false, "AD/GetRewardFail"}}) {
        manager.UpdateDailyRewardData(NeverUsed(3, 1));
        toasts->toasts.clear();
        advertReady = c.ready;
        manager.GetDailyReward();
        // Only the advert that was shown left a callback. WatchAdvert cannot serve here, since it
        // insists on one.
        if (advertDone) {
            std::exchange(advertDone, nullptr)(c.rewarded);
        }
        Frames(2);
        EXPECT_TRUE(claims.empty()) << c.name;
        EXPECT_FALSE(manager.CountdownRunning()) << c.name;
        // The use is counted by a successful claim, not by asking for an advert, so 1 of 3 stays
        // 1.
        EXPECT_EQ(manager.DailyRewardsData().useNum, 1) << c.name;
        EXPECT_TRUE(manager.CheckShowDailyReward()) << c.name << ": the bird may still show";
        ASSERT_EQ(toasts->toasts.size(), 1u) << c.name;
        EXPECT_EQ(toasts->toasts[0].text,
                  KorvFramework::Extensions::LocalizationExtension::Localization(c.toast))
            << c.name;
        EXPECT_TRUE(toasts->toasts[0].centred);
        EXPECT_EQ(toasts->toasts[0].seconds, DailyRewardsMgr::ToastSeconds);
    }
    EXPECT_TRUE(log.HasLine("无可用广告"));
}

TEST_F(DailyRewardsMgrTest, ARefusedOrFailedClaimChangesNothingAndReleasesTheOverlay) {
    struct Case {
        const char* name;
        Engine::Task<UpdateDailyTimes> answer;
        const char* logged;
    };
    // A refusal arrives as a normal result with benefitsResult false, while the other two arrive
    // as exceptions held in the task. Both kinds of exception end in the same log text.
    const Case cases[] = {
        {"refused", Engine::Task<UpdateDailyTimes>::FromResult({.userDiamond = 100, .benefitsResult = false}),
         "UpdateDailyRewardTimes获取奖励失败"},
        {"network error",
         Engine::Task<UpdateDailyTimes>::FromException(
             std::make_exception_ptr(KorvFramework::Network::NetworkException(-1, "connection refused"))),
         "网络异常"},
        {"other exception",
         Engine::Task<UpdateDailyTimes>::FromException(std::make_exception_ptr(std::out_of_range("bad"))),
         "网络异常"},
    };
    for (const Case& c : cases) {
        manager.UpdateDailyRewardData(NeverUsed(3, 1));
        claimAnswer = c.answer;
        birdEvents.clear();
        // Created anew for each case, so it hears only the events of that claim.
        EventRecorder events;
        ASSERT_NO_FATAL_FAILURE(WatchAdvert(true));
        EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0) << c.name;
        EXPECT_EQ(manager.DailyRewardsData().useNum, 1) << c.name;
        // LastTime stays 0 because only a granted claim records the time; otherwise a failure
        // would start the spacing and cost the player the wait.
        EXPECT_EQ(manager.LastTime(), 0) << c.name;
        EXPECT_EQ(store.BaseInfo().Gem, 100) << c.name;
        EXPECT_TRUE(events.Names().empty()) << c.name;
        EXPECT_TRUE(birdEvents.empty()) << c.name << ": the bird stays";
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
    EXPECT_TRUE(DisplayRewardsMgr::Instance().CurDisplayRewardsData().empty());
}

TEST_F(DailyRewardsMgrTest, ARequestThatThrowsBeforeItsTaskStillReleasesTheOverlay) {
    manager.UpdateDailyRewardData(NeverUsed(3, 1));
    // Here the call itself throws, so there is no task to carry the error. The overlay has to come
    // down on this path too, and the exception's own text must reach the log.
    manager.requests.updateDailyTimes = [](int32_t, int32_t) -> Engine::Task<UpdateDailyTimes> {
        throw std::runtime_error("no connection");
    };
    ASSERT_NO_FATAL_FAILURE(WatchAdvert(true));
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
    EXPECT_TRUE(log.Contains("网络异常"));
    EXPECT_TRUE(log.Contains("no connection"));
}

TEST_F(DailyRewardsMgrTest, ReachingExactlyLevelTwentyAsksForTheBird) {
    manager.Init();
    manager.Init();
    manager.UpdateDailyRewardData(NeverUsed());
    auto& bus = KorvFramework::MulticastProxy::Instance();
    // Level 21 is allowed to show the bird, yet the change event must not ask for it: only the
    // step to exactly 20 does. A second listener left by the repeated Init would show up as two
    // events at level 20.
    for (const int level : {19, 20, 21}) {
        store.BaseInfo().Level = level;
        birdEvents.clear();
        bus.Send(KestroCat::Define::KestroCatNotifyConstants::BaseUserInfoChange, std::string());
        EXPECT_EQ(birdEvents, level == 20 ? std::vector<bool>{true} : std::vector<bool>{})
            << "level " << level << " (one listener however often Init ran)";
    }
}

} // namespace
} // namespace GameCoreTests
