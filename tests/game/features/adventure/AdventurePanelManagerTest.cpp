/*
 * Drives AdventurePanelManager through loading, attacking, sweeping and claiming without a server.
 * The fixture replaces the manager's request functions with ones that count the call and return a
 * prepared task. A test sets the answer, calls an operation and then Settle(), which runs frames
 * so that the callback can arrive. After that it looks at the manager's records, the gem and box
 * totals in UserInfoManager, the toasts, the log and the loading overlay count. Most operations
 * need Load() first, since they refuse to send while no adventure data is held.
 */
#include "game/features/adventure/AdventurePanelManager.h"

#include "framework/net/rest/NetworkException.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "tests/game/core/GameCoreTestSupport.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace GameCoreTests {
namespace {

using KestroCat::Manager::AdventurePanelManager;
using KestroCat::Manager::LoadingManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::AdventureData;
using KestroCat::Model::AdventureInfo;
using KestroCat::Model::AttackResultInfo;
using KestroCat::Model::ChapterData;
using KestroCat::Model::MopUpResult;
using KestroCat::Model::RewardInfo;
using KorvFramework::Network::NetworkException;

// Id 1 stands for boxes and id 3 for diamonds; the tests use id 2 as a reward that is left out of
// the displayed list.
RewardInfo Reward(int id, int amount) {
    RewardInfo reward;
    reward.Id = id;
    reward.Amount = amount;
    return reward;
}

AdventureInfo Level(int chapter, int level, std::vector<RewardInfo> rewards = {Reward(1, 2)}) {
    AdventureInfo info;
    info.Chapter = chapter;
    info.Level = level;
    info.RewardList = std::move(rewards);
    return info;
}

// Without a userReward, or with 0, the chapter can be claimed; with 1 or 2 it can't. Tests choose
// the value to make a replaced chapter visible.
ChapterData Chapter(int chapter, std::optional<int> userReward = std::nullopt) {
    ChapterData data;
    data.Chapter = chapter;
    data.UserReward = userReward;
    data.RewardList = {Reward(1, 10), Reward(3, 50)};
    return data;
}

template <class T>
Engine::Task<T> Answer(T value) {
    return Engine::Task<T>::FromResult(std::move(value));
}
// T can't be deduced from an exception_ptr, so callers have to name it, as in
// Failure<ChapterData>(...).
template <class T>
Engine::Task<T> Failure(std::exception_ptr error) {
    return Engine::Task<T>::FromException(std::move(error));
}

// How a request ends.
enum class Outcome { Success, Refusal, NetworkError, OtherException };

// Whatever is not NetworkError becomes std::out_of_range, so callers must pass only the two
// failing outcomes. The second kind shows that the manager also handles exceptions that don't come
// from the network layer.
std::exception_ptr ErrorOf(Outcome outcome) {
    if (outcome == Outcome::NetworkError) {
        return std::make_exception_ptr(NetworkException(-1, "connection refused"));
    }
    return std::make_exception_ptr(std::out_of_range("bad index"));
}

class AdventurePanelManagerTest : public GameCoreTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so the totals and request functions set below are the ones
        // the test starts with.
        GameCoreTest::SetUp();
        store.BaseInfo().Gem = 1000;
        store.UserInfo().BoxInfo.Count = 7;
        // Every request answers from these and is counted; none reaches the network.
        manager.requests.getAdventureData = [this] {
            ++sent["data"];
            return adventureAnswer;
        };
        manager.requests.getChapterData = [this] {
            ++sent["chapter"];
            return chapterAnswer;
        };
        manager.requests.getChapterReward = [this](int32_t chapter) {
            ++sent["reward"];
            claimedChapter = chapter;
            return rewardAnswer;
        };
        manager.requests.attack = [this] {
            ++sent["attack"];
            return attackAnswer;
        };
        manager.requests.mopUp = [this] {
            ++sent["mopUp"];
            return mopUpAnswer;
        };
    }

    // The prepared tasks are already complete, but callbacks are checked only after some frames
    // have run. Tests that expect no callback need these frames too, or a late one would go
    // unnoticed.
    void Settle() {
        for (int frame = 0; frame < 3; ++frame) {
            Engine::Application::Instance().RunFrame();
        }
    }

    // Loads a current level 1-2 with 1-1 passed and the given sweeps left.
    void Load(int accCount = 5, bool passed = true) {
        AdventureData data;
        // Goes through the real GetAdventureData(), which asks for the chapter as well once there
        // is a current level. With passed set to false, LastInfo stays absent.
        data.AccCount = accCount;
        data.CurrentInfo = Level(1, 2, {Reward(1, 2), Reward(2, 9), Reward(3, 10)});
        if (passed) {
            data.LastInfo = Level(1, 1, {Reward(1, 2), Reward(3, 10), Reward(1, 3)});
        }
        adventureAnswer = Answer(data);
        // The userReward of 2 makes the loaded chapter not claimable, so a later CanGetReward() of
        // true proves that the chapter was replaced.
        chapterAnswer = Answer(Chapter(1, 2));
        // The optional tells a callback that never came from one that reported false.
        std::optional<bool> loaded;
        manager.GetAdventureData([&](bool ok) { loaded = ok; });
        Settle();
        ASSERT_EQ(loaded, std::optional<bool>(true));
        // Drops the counts of the loading requests, so a test counts from zero after each Load(),
        // also inside a loop.
        sent.clear();
    }

    UserInfoManager& store = UserInfoManager::Instance();
    AdventurePanelManager& manager = AdventurePanelManager::Instance();
    LoadingManager& loading = LoadingManager::Instance();
    // Keyed by request name. Reading a name that was not counted yields 0, because operator[]
    // inserts a zero value.
    std::map<std::string, int> sent;
    int32_t claimedChapter = 0;
    Engine::Task<AdventureData> adventureAnswer = Answer(AdventureData{});
    Engine::Task<ChapterData> chapterAnswer = Answer(ChapterData{});
    Engine::Task<ChapterData> rewardAnswer = Answer(ChapterData{});
    Engine::Task<AttackResultInfo> attackAnswer = Answer(AttackResultInfo{});
    Engine::Task<MopUpResult> mopUpAnswer = Answer(MopUpResult{});
};

TEST(AdventureRecords, NullableValuesStayAbsentAndDerivedProperties) {
    // Reward id 2 is in the list so that RewardListResult() has something to drop: two entries go
    // in and one comes out.
    const auto chapter = ChapterData::FromJson(nlohmann::json::parse(
        R"({"chapter":2,"childrenPassLevel":[{"chapter":2,"level":1}],"rewardConfigList":[{"rewardId":1,"rewardAmount":4},{"rewardId":2,"rewardAmount":9}]})"));
    EXPECT_FALSE(chapter.Diamond.has_value()) << "absent, not 0";
    EXPECT_FALSE(chapter.BoxCount.has_value());
    EXPECT_TRUE(chapter.CanGetReward()) << "no userReward: claimable";
    EXPECT_EQ(chapter.ChildrenCount(), 1);
    ASSERT_EQ(chapter.RewardListResult().size(), 1u) << "only boxes and diamonds are shown";
    EXPECT_EQ(chapter.RewardListResult()[0].Amount, 4);
    for (const auto& [userReward, can] :
         std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}}) {
        EXPECT_EQ(Chapter(1, userReward).CanGetReward(), can) << userReward;
    }

    const auto data = AdventureData::FromJson(nlohmann::json::parse(R"({"accCount":3})"));
    EXPECT_TRUE(data.NoData());
    EXPECT_FALSE(data.HaveLastPassLevel());
    // The JSON key "npl" fills AdventureInfo and "chapter" fills ChapterInfo.
    const auto attack = AttackResultInfo::FromJson(
        nlohmann::json::parse(R"({"isPassed":true,"chapter":{"chapter":1},"npl":{"chapter":1,"level":3}})"));
    ASSERT_TRUE(attack.ChapterInfo.has_value());
    ASSERT_TRUE(attack.AdventureInfo.has_value());
    EXPECT_EQ(attack.AdventureInfo->Level, 3);
    EXPECT_FALSE(attack.Diamond.has_value());
}

TEST_F(AdventurePanelManagerTest, SweepPriceFollowsTheSweepsLeftAndRefusesWithoutRequest) {
    struct Case {
        int accCount;
        int gem;
        int price;
        const char* toast; // the refusal's term; null: the sweep is sent
    };
    // The prices fit 20 doubled for each sweep below five: 3 left gives 20 * 2 * 2 = 80 and 1 left
    // gives 320. With 0 left the price stays at 320. Exactly 320 gems are enough, 319 are not, and
    // running out of sweeps is refused even when the gems would do.
    for (const Case& c : std::vector<Case>{{5, 1000, 20, nullptr},
                                           {3, 1000, 80, nullptr},
                                           {1, 1000, 320, nullptr},
                                           {1, 320, 320, nullptr},
                                           {1, 319, 320, "Common/NoDiamond"},
                                           {0, 1000, 320, "Adventure/HaventTimes"}}) {
        SCOPED_TRACE(c.accCount);
        Load(c.accCount);
        store.BaseInfo().Gem = c.gem;
        // The toast list is shared by the cases, so it is emptied to let the size check below
        // count this case alone.
        toasts->toasts.clear();
        EXPECT_EQ(manager.WipeOutNeedGem(), c.price);
        bool called = false;
        manager.SweepAction([&](bool, std::vector<RewardInfo>) { called = true; });
        Settle();
        EXPECT_EQ(sent["mopUp"], c.toast ? 0 : 1);
        EXPECT_EQ(called, c.toast == nullptr);
        if (c.toast) {
            ASSERT_EQ(toasts->toasts.size(), 1u);
            EXPECT_EQ(toasts->toasts[0].text, c.toast);
            EXPECT_EQ(toasts->toasts[0].seconds, 3);
        }
        EXPECT_EQ(manager.AdventureData()->AccCount, c.accCount) << "the caller counts sweeps down";
    }
}

TEST_F(AdventurePanelManagerTest, AFailedAttackChangesNothingAndReportsTheCapturedRewards) {
    Load();
    // These are copies, needed because the manager's own records could change during the attack.
    const auto before = *manager.AdventureData();
    const auto chapterBefore = *manager.ChapterData();
    AttackResultInfo answer;
    answer.IsPassed = false;
    // The answer carries a next level, a chapter and zero totals on purpose: if any of them were
    // applied despite IsPassed being false, a check below would see it.
    answer.AdventureInfo = Level(9, 9);
    answer.ChapterInfo = Chapter(9);
    answer.Diamond = 0;
    answer.BoxCount = 0;
    attackAnswer = Answer(answer);
    EventRecorder recorder;
    std::optional<std::pair<bool, std::vector<RewardInfo>>> result;
    manager.AttackAction(
        [&](bool passed, std::vector<RewardInfo> rewards) { result.emplace(passed, rewards); });
    Settle();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->first);
    // These are the rewards of level 1-2 as loaded, without the id 2 entry. The answer's level 9-9
    // would have given a single reward.
    EXPECT_EQ(result->second, (std::vector<RewardInfo>{Reward(1, 2), Reward(3, 10)}));
    EXPECT_EQ(*manager.AdventureData(), before);
    EXPECT_EQ(*manager.ChapterData(), chapterBefore);
    EXPECT_EQ(store.BaseInfo().Gem, 1000);
    EXPECT_EQ(store.UserInfo().BoxInfo.Count, 7);
    EXPECT_EQ(recorder.events.size(), 0u);
}

TEST_F(AdventurePanelManagerTest, APassMovesTheLevelsOnlyWhenANextLevelCame) {
    struct Case {
        bool withNext;
        std::optional<int> diamond;
        std::optional<int> boxes;
    };
    // With a next level, 2-1 becomes current and the old 1-2 becomes the last passed level.
    // Without one, both stay as they were, while the chapter and the totals that came are still
    // applied.
    for (const Case& c : std::vector<Case>{{true, 1010, 9}, {false, std::nullopt, 12}}) {
        SCOPED_TRACE(c.withNext);
        Load();
        const auto current = *manager.AdventureData()->CurrentInfo;
        const auto last = *manager.AdventureData()->LastInfo;
        AttackResultInfo answer;
        answer.IsPassed = true;
        answer.ChapterInfo = Chapter(1, std::nullopt);
        answer.ChapterInfo->ChildrenList = {Level(1, 1), Level(1, 2)};
        if (c.withNext) {
            answer.AdventureInfo = Level(2, 1);
        }
        answer.Diamond = c.diamond;
        answer.BoxCount = c.boxes;
        attackAnswer = Answer(answer);
        // Needed for the second case: the first leaves 1010 gems, which would hide that an absent
        // total changes nothing.
        store.BaseInfo().Gem = 1000;
        std::optional<bool> passed;
        manager.AttackAction([&](bool ok, std::vector<RewardInfo>) { passed = ok; });
        Settle();
        EXPECT_EQ(passed, std::optional<bool>(true));
        EXPECT_EQ(manager.ChapterData()->ChildrenCount(), 2) << "the chapter is applied either way";
        EXPECT_TRUE(manager.ChapterData()->CanGetReward());
        EXPECT_EQ(store.UserInfo().BoxInfo.Count, *c.boxes);
        EXPECT_EQ(store.BaseInfo().Gem, c.diamond.value_or(1000)) << "an absent total is left alone";
        if (c.withNext) {
            EXPECT_EQ(*manager.AdventureData()->CurrentInfo, Level(2, 1));
            EXPECT_EQ(*manager.AdventureData()->LastInfo, current);
        } else {
            EXPECT_EQ(*manager.AdventureData()->CurrentInfo, current);
            EXPECT_EQ(*manager.AdventureData()->LastInfo, last);
        }
    }
}

TEST_F(AdventurePanelManagerTest, AClaimSetsOnlyTheTotalsItCarries) {
    struct Case {
        std::optional<int> diamond;
        int gemAfter;
    };
    // An absent total and a total of 0 are different: absent keeps the 1000 gems and raises no
    // event, while 0 is a real total that is written and announced.
    for (const Case& c : std::vector<Case>{{std::nullopt, 1000}, {0, 0}, {1050, 1050}}) {
        SCOPED_TRACE(c.gemAfter);
        Load();
        store.BaseInfo().Gem = 1000;
        auto answer = Chapter(1, 1);
        answer.Diamond = c.diamond;
        rewardAnswer = Answer(answer);
        // Created after the load and the gem reset, so it records just the events of the claim.
        EventRecorder recorder;
        std::optional<bool> ok;
        // The loaded chapter has userReward 2 and the claim is still sent, so GetChapterReward()
        // does not check CanGetReward() itself; that is up to the caller.
        manager.GetChapterReward([&](bool success) { ok = success; });
        Settle();
        EXPECT_EQ(ok, std::optional<bool>(true));
        EXPECT_EQ(claimedChapter, 1);
        EXPECT_EQ(store.BaseInfo().Gem, c.gemAfter);
        EXPECT_EQ(store.UserInfo().BoxInfo.Count, 7);
        EXPECT_FALSE(manager.ChapterData()->CanGetReward()) << "the answer is the new chapter";
        EXPECT_EQ(recorder.Names(),
                  c.diamond ? std::vector<std::string>{"BASEUSERINFOCHANGE"} : std::vector<std::string>{});
    }
}

TEST_F(AdventurePanelManagerTest, BoxesPerSweepSumTheBoxRewardsOfTheLastPassedLevel) {
    EXPECT_EQ(manager.GetLastPassLevelBoxReward(), 0) << "nothing loaded";
    Load(5, false);
    EXPECT_EQ(manager.GetLastPassLevelBoxReward(), 0) << "nothing passed";
    Load();
    // The sum is 2 + 3 over the two box entries of level 1-1.
    EXPECT_EQ(manager.GetLastPassLevelBoxReward(), 5) << "box 2, diamond 10, box 3";
}

TEST_F(AdventurePanelManagerTest, SweepsLeftNeverGoNegative) {
    EXPECT_FALSE(manager.UpdateAccCount(-1)) << "nothing loaded";
    Load(1);
    // The rows build on each other: from 1 sweep, -2 would give -1 and is refused whole rather
    // than cut to 0, -1 gives 0, another -1 is refused, and +3 gives 3. A change of 0 counts as
    // not done.
    for (const auto& [range, ok, after] : std::vector<std::tuple<int, bool, int>>{
             {0, false, 1}, {-2, false, 1}, {-1, true, 0}, {-1, false, 0}, {3, true, 3}}) {
        EXPECT_EQ(manager.UpdateAccCount(range), ok) << range;
        EXPECT_EQ(manager.AdventureData()->AccCount, after) << range;
    }
}

TEST_F(AdventurePanelManagerTest, NoCurrentLevelShowsNoneAndAsksNoChapter) {
    AdventureData data;
    // Sweeps and a last passed level are present, so the missing current level alone makes the
    // load report false.
    data.AccCount = 5;
    data.LastInfo = Level(3, 10);
    adventureAnswer = Answer(data);
    std::optional<bool> loaded;
    manager.GetAdventureData([&](bool ok) { loaded = ok; });
    Settle();
    EXPECT_EQ(loaded, std::optional<bool>(false));
    EXPECT_EQ(sent["chapter"], 0);
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_EQ(toasts->toasts[0].text, "Adventure/None");
    EXPECT_EQ(loading.ShowingCount(), 0);
}

TEST_F(AdventurePanelManagerTest, OperationsBeforeTheDataLogAndSendNothing) {
    LogCapture log;
    int called = 0;
    manager.AttackAction([&](bool, std::vector<RewardInfo>) { ++called; });
    manager.SweepAction([&](bool, std::vector<RewardInfo>) { ++called; });
    manager.GetChapterReward([&](bool) { ++called; });
    Load();
    // After Clear() the manager is back in the state before loading, so this attack adds the
    // fourth "is not sent" line to the three from above.
    manager.Clear();
    EXPECT_FALSE(manager.AdventureData().has_value());
    manager.AttackAction([&](bool, std::vector<RewardInfo>) { ++called; });
    Settle();
    EXPECT_EQ(called, 0);
    EXPECT_EQ(sent["attack"] + sent["mopUp"] + sent["reward"], 0);
    EXPECT_EQ(log.Count("is not sent"), 4u);
    EXPECT_EQ(loading.ShowingCount(), 0);
}

// Each operation under each way its request can end: the overlay hold is always given back,
// failures are logged and toasted and reported as the operation reports failure.
TEST_F(AdventurePanelManagerTest, TheOverlayCountComesBackAfterEveryOutcome) {
    struct Case {
        const char* operation;
        Outcome outcome;
    };
    std::vector<Case> cases;
    for (const char* operation : {"load", "claim", "attack", "sweep"}) {
        // Refusal differs by operation: a load without a current level, a claim that ends in
        // NetworkException(2001), and an attack or sweep that was not passed.
        for (Outcome outcome :
             {Outcome::Success, Outcome::Refusal, Outcome::NetworkError, Outcome::OtherException}) {
            cases.push_back({operation, outcome});
        }
    }
    // With an outside hold the right count is 1. A hold that is not returned would give 2 and one
    // returned twice would give 0.
    loading.ShowLoading("held elsewhere");
    for (const Case& c : cases) {
        const std::string op = c.operation;
        SCOPED_TRACE(op + " " + std::to_string(static_cast<int>(c.outcome)));
        // Renews the records and the prepared load answers, which the "load" cases overwrite.
        // Toasts and log capture start after it, so they cover the tested operation only.
        Load();
        toasts->toasts.clear();
        LogCapture log;
        const bool fails = c.outcome == Outcome::NetworkError || c.outcome == Outcome::OtherException;
        const bool refused = c.outcome == Outcome::Refusal;
        std::optional<bool> result;
        if (op == "load") {
            AdventureData data;
            if (!refused) {
                data.CurrentInfo = Level(1, 1);
            }
            adventureAnswer = fails ? Failure<AdventureData>(ErrorOf(c.outcome)) : Answer(data);
            manager.GetAdventureData([&](bool ok) { result = ok; });
        } else if (op == "claim") {
            rewardAnswer = fails     ? Failure<ChapterData>(ErrorOf(c.outcome))
                           : refused ? Failure<ChapterData>(std::make_exception_ptr(NetworkException(2001)))
                                     : Answer(Chapter(1, 1));
            manager.GetChapterReward([&](bool ok) { result = ok; });
        } else if (op == "attack") {
            AttackResultInfo answer;
            answer.IsPassed = !refused;
            attackAnswer = fails ? Failure<AttackResultInfo>(ErrorOf(c.outcome)) : Answer(answer);
            manager.AttackAction([&](bool ok, std::vector<RewardInfo>) { result = ok; });
        } else {
            MopUpResult answer;
            answer.IsPassed = !refused;
            mopUpAnswer = fails ? Failure<MopUpResult>(ErrorOf(c.outcome)) : Answer(answer);
            manager.SweepAction([&](bool ok, std::vector<RewardInfo>) { result = ok; });
        }
        Settle();
        EXPECT_EQ(loading.ShowingCount(), 1) << "only the outside hold is left";
        // A refused claim arrives as an exception and is treated as a failure. The other refusals
        // are normal answers: they call back with false and log no network error.
        const bool claimRefused = op == "claim" && refused;
        if (fails || claimRefused) {
            EXPECT_EQ(log.Count("网络异常"), 1u);
            ASSERT_EQ(toasts->toasts.size(), 1u);
            EXPECT_TRUE(toasts->toasts[0].centred);
            EXPECT_EQ(toasts->toasts[0].seconds, 3);
            if (op == "load" || op == "claim") {
                EXPECT_EQ(result, std::optional<bool>(false));
            } else {
                EXPECT_FALSE(result.has_value()) << "a failed attack or sweep calls nothing back";
            }
        } else {
            EXPECT_EQ(log.Count("网络异常"), 0u);
            EXPECT_EQ(result, std::optional<bool>(!refused));
        }
    }
    // Returns the outside hold, since LoadingManager is a singleton shared with other tests.
    loading.HideLoading();
}

TEST_F(AdventurePanelManagerTest, ARequestThatThrowsBeforeItStartsIsAFailureToo) {
    Load();
    // Here the exception leaves the call itself and no task exists to carry it. The overlay must
    // still be released, and the exception's text must reach the log.
    manager.requests.attack = []() -> Engine::Task<AttackResultInfo> {
        throw std::runtime_error("no client");
    };
    LogCapture log;
    manager.AttackAction([](bool, std::vector<RewardInfo>) {});
    Settle();
    EXPECT_EQ(loading.ShowingCount(), 0);
    EXPECT_TRUE(log.Contains("no client"));
}

} // namespace
} // namespace GameCoreTests
