/*
 * Tests the device login against a server in this process, where a request token buys an openid
 * and the openid is then checked for registration. LoginLikeTheGame drives the game's login
 * manager and yields only a verdict, while Steps makes the same calls directly and shows where a
 * login stopped. Both work on process-wide state: the login manager, the user store, the installed
 * settings and the clock source. A case that swaps the settings or the clock therefore puts them
 * back before the next one runs.
 */
#include "ClientServerTest.h"
#include "framework/net/rest/NetworkException.h"
#include "framework/util/DateUtility.h"
#include "game/core/rest/CASRTModel.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/rest/VisitorLoginModel.h"
#include "game/core/startup/KorvPayLoginManager.h"
#include "game/core/state/UserInfoManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

namespace IntegrationTests {
namespace {

using KestroCat::Manager::KorvPayLoginManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::CASRTModel;
using KestroCat::Model::UserRegisterModel;
using KestroCat::Model::VisitorLoginModel;
using KestroCat::Network::NetworkClient;
using KorvFramework::Network::NetworkException;

// What each step of the device login got back, decoded with the client's records.
struct LoginOutcome {
    CASRTModel requestToken;
    // Empty when no request token came back, so the call was not made. A login that was made and
    // refused is present with an empty openid.
    std::optional<VisitorLoginModel> login;
    // Empty when the login gave no openid to check.
    std::optional<UserRegisterModel> registration;

    bool Succeeded() const { return registration && registration->IsValid(); }
};

class LoginFlowIntegrationTest : public ClientServerTest {
protected:
    // The game's own login manager, as the loading screen starts it; its verdict.
    // `start` begins at a later step; by default the login starts from the request token.
    using Start = std::function<void(KorvPayLoginManager&, KorvPayLoginManager::Callback)>;
    // The optional separates "no answer yet" from "answered false". The callback writes into this
    // frame's local, so the wait has to see the answer before the function returns.
    static bool LoginLikeTheGame(const Start& start = {}) {
        std::optional<bool> result;
        auto done = [&](bool ok) { result = ok; };
        auto& login = KorvPayLoginManager::Instance();
        if (start) {
            start(login, done);
        } else {
            login.GetCasRT(done);
        }
        WaitFor([&] { return result.has_value(); }, "the login result");
        return *result;
    }

    // The three calls one by one, to see where a refused login stops.
    static LoginOutcome Steps() {
        LoginOutcome outcome;
        outcome.requestToken = CASRTModel::FromJson(nlohmann::json::parse(Await(NetworkClient::GetCasRT())));
        if (!outcome.requestToken.data || outcome.requestToken.data->requestToken.empty()) {
            return outcome;
        }
        outcome.login = VisitorLoginModel::FromJson(nlohmann::json::parse(
            Await(NetworkClient::CasVisitorLogin(outcome.requestToken.data->requestToken))));
        if (outcome.login->openid.empty()) {
            return outcome;
        }
        outcome.registration = Await(NetworkClient::CheckUserRegister(outcome.login->openid));
        // The casId is dereferenced on the strength of IsValid. Storing it leaves the user store
        // with the account identifier, as a login through the manager does.
        if (outcome.registration->IsValid()) {
            UserInfoManager::Instance().CAS_UnionId = *outcome.registration->casId;
        }
        return outcome;
    }

    // The undecoded answer of the second step alone, for tokens that Steps would not send, such as
    // used or invented ones.
    static std::string LoginAnswer(const std::string& requestToken) {
        return Await(NetworkClient::CasVisitorLogin(requestToken));
    }
};

TEST_F(LoginFlowIntegrationTest, DeviceLoginRegistersThePlayerAndTheMainPageDescribesIt) {
    StartServer("127.0.32.1");
    auto& store = UserInfoManager::Instance();

    ASSERT_TRUE(LoginLikeTheGame());
    // Taken before the second login, so the old openid and access token can be compared with the
    // new ones.
    const auto first = KorvPayLoginManager::Instance().LoginModel;
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->openid.empty());
    EXPECT_FALSE(first->access_token.empty());
    EXPECT_FALSE(first->expires_in.empty());
    // The game server knows the player by the device identifier the client names itself with,
    // and the store keeps the account's identifier.
    const auto record = server->Player(store.UnionId());
    ASSERT_TRUE(record);
    EXPECT_FALSE(store.CAS_UnionId.empty());
    EXPECT_EQ(record->casId, store.CAS_UnionId);
    EXPECT_EQ(record->openId, first->openid);

    // Logging the same device in again keeps its account.
    const std::string casId = store.CAS_UnionId;
    // Cleared so that the comparison below proves the second login stored the identifier again,
    // and did not just find the old value.
    store.CAS_UnionId.clear();
    ASSERT_TRUE(LoginLikeTheGame());
    // The openid belongs to the device and stays, while each of the two logins gets an access
    // token of its own.
    EXPECT_EQ(KorvPayLoginManager::Instance().LoginModel->openid, first->openid);
    EXPECT_NE(KorvPayLoginManager::Instance().LoginModel->access_token, first->access_token);
    EXPECT_EQ(store.CAS_UnionId, casId);

    // The main page data names this player through "atVo" and describes the game's tables.
    const auto page = Await(NetworkClient::GetMainPageData());
    EXPECT_EQ(page.hostInfo, server->Address());
    // Fatal on a wrong size, because front() and back() are used after the loop and need rows to
    // exist.
    ASSERT_EQ(page.blind_box.size(), 30u);
    for (size_t i = 0; i < page.blind_box.size(); ++i) {
        SCOPED_TRACE("box level row " + std::to_string(i));
        const auto& row = page.blind_box[i];
        EXPECT_EQ(row.level, static_cast<int32_t>(i + 1));
        EXPECT_GE(row.step, 1);
        EXPECT_LE(row.step, 5);
        ASSERT_EQ(row.levelRarityList.size(), 9u);
        // The start value 0.0 makes the sum run in double; with an integer 0 each partial sum
        // would be cut to a whole number. The nine shares must add up to 1 within 0.0001.
        EXPECT_NEAR(std::accumulate(row.levelRarityList.begin(), row.levelRarityList.end(), 0.0), 1.0, 1e-4);
        if (i > 0) {
            // Cost and upgrade periods must rise strictly from row to row. The share of the first
            // rarity may stay level but must not grow.
            const auto& below = page.blind_box[i - 1];
            EXPECT_GT(row.coin, below.coin);
            EXPECT_GT(row.upgradePeriods, below.upgradePeriods);
            EXPECT_LE(row.levelRarityList.front(), below.levelRarityList.front());
        }
    }
    // The last rarity is compared only between level 30 and level 1, so neighbouring levels may
    // share a value.
    EXPECT_GT(page.blind_box.back().levelRarityList.back(), page.blind_box.front().levelRarityList.back());

    ASSERT_FALSE(page.tasks_data.empty());
    std::set<int32_t> taskIds;
    for (const auto& task : page.tasks_data) {
        SCOPED_TRACE("task " + std::to_string(task.taskId));
        // insert reports false for an identifier already in the set, so a repeated task fails
        // here.
        EXPECT_TRUE(taskIds.insert(task.taskId).second);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(task.desc.rfind("MainlineTask/", 0), 0u) << task.desc;
        EXPECT_GT(task.conditionType, 0);
        EXPECT_GT(std::stoi(task.conditionValue), 0);
        // The reward counts are keyed by text: reward type 3 needs an entry under "3".
        for (const auto type : task.rewardType) {
            EXPECT_TRUE(task.rewardMapCount && task.rewardMapCount->count(std::to_string(type))) << type;
        }
    }
    // The list starts at the task the player's own record stands on.
    EXPECT_EQ(page.tasks_data.front().taskId, record->taskId);

    std::vector<int32_t> benefitIds;
    for (const auto& benefit : page.user_benefits) {
        benefitIds.push_back(benefit.id);
        EXPECT_GT(benefit.dailyNum, 0);
        EXPECT_EQ(benefit.useNum, 0);
        // Never used: the time since the last use is at least the time since the epoch.
        EXPECT_GT(benefit.lastTime, int64_t{1'600'000'000'000});
    }
    // Sorted because the order of the benefits is not under test; a missing, extra or repeated
    // identifier still fails.
    std::sort(benefitIds.begin(), benefitIds.end());
    EXPECT_EQ(benefitIds, (std::vector<int32_t>{1, 2}));
}

TEST_F(LoginFlowIntegrationTest, AccountServiceRefusalsStopTheLoginAtTheirStep) {
    StartServer("127.0.32.2");
    // The working settings, kept so the wrong-secret case can change one field of a copy and then
    // reinstall them.
    const auto good = KestroCat::Config::GameServiceSettings::Current();

    {
        SCOPED_TRACE("a request token is good for one login");
        const LoginOutcome first = Steps();
        ASSERT_TRUE(first.Succeeded());
        const std::string used = first.requestToken.data->requestToken;
        const auto reused = VisitorLoginModel::FromJson(nlohmann::json::parse(LoginAnswer(used)));
        EXPECT_TRUE(reused.openid.empty());
        // Starts the manager at its second step with the spent token, since a normal start would
        // fetch a fresh one and succeed.
        EXPECT_FALSE(LoginLikeTheGame([&](auto& login, auto done) { login.CasVisitorLogin(used, done); }));
    }
    {
        SCOPED_TRACE("a made-up request token");
        EXPECT_TRUE(
            VisitorLoginModel::FromJson(nlohmann::json::parse(LoginAnswer("00ff00ff"))).openid.empty());
    }
    {
        SCOPED_TRACE("a client clock eleven minutes fast makes a stale signature");
        // The server was built with SystemNowMs as its own clock, so this moves the client alone,
        // by 11 * 60 * 1000 = 660000 ms. The source is reset before the checks, and both login
        // routes must run before that.
        KorvFramework::Utility::DateUtility::SetNowSource(
            [] { return KestroCatServer::SystemNowMs() + 11 * 60 * 1000; });
        const LoginOutcome stale = Steps();
        EXPECT_FALSE(LoginLikeTheGame());
        KorvFramework::Utility::DateUtility::ResetNowSource();
        EXPECT_NE(stale.requestToken.code, "0");
        EXPECT_FALSE(stale.requestToken.data);
        EXPECT_FALSE(stale.login);
    }
    {
        SCOPED_TRACE("credentials the account service does not know");
        auto wrong = good;
        wrong.casClientSecret = "00000000000000000000000000000000";
        KestroCat::Config::GameServiceSettings::Install(wrong);
        const LoginOutcome refused = Steps();
        EXPECT_FALSE(LoginLikeTheGame());
        // Reinstalled only after both routes have tried the wrong secret, as each reads the
        // installed settings.
        KestroCat::Config::GameServiceSettings::Install(good);
        EXPECT_NE(refused.requestToken.code, "0");
        EXPECT_FALSE(refused.requestToken.msg.empty());
        EXPECT_FALSE(refused.login);
    }
    // The same server must still accept an unaltered client, which ties the refusals above to what
    // each case changed and shows that clock and settings were restored.
    EXPECT_TRUE(Steps().Succeeded());
    EXPECT_TRUE(LoginLikeTheGame());
}

TEST_F(LoginFlowIntegrationTest, RegistrationOfAnOpenIdNeverIssuedFailsWithTheServersCode) {
    StartServer("127.0.32.3");
    // A refusal here arrives as an exception carrying the server's code, unlike the account steps,
    // whose refusals decode into records. FAIL catches the case where nothing is thrown.
    try {
        Await(NetworkClient::CheckUserRegister("not-an-issued-openid"));
        FAIL() << "the registration check accepted an unknown openId";
    } catch (const NetworkException& e) {
        EXPECT_GT(e.Code(), 0);
    }
    // The refused check must not have created a player under the device identifier.
    EXPECT_FALSE(server->Player(UserInfoManager::Instance().UnionId()));
}

} // namespace
} // namespace IntegrationTests
