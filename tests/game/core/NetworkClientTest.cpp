/*
 * Runs NetworkClient calls against a loopback HTTP server and checks both directions: the paths,
 * bodies and atVo headers that go out, and how answers come back as records, raw text or a
 * NetworkException. The fixture points both host settings at a RecordingServer, and Await runs
 * application frames until the returned task completes. A test scripts its answers by path before
 * the request that needs them, then reads what the server recorded by index, in order of arrival.
 * The clock source and the token refresher outlive a single call, so a test that replaces them
 * relies on their being reset afterwards.
 */
#include "game/core/rest/NetworkClient.h"

#include "GameCoreTestSupport.h"
#include "engine/coroutine/TaskCompletionSource.h"
#include "framework/KorvEntry.h"
#include "framework/net/rest/KorvRestClient.h"
#include "framework/util/DateUtility.h"
#include "framework/util/StringExtension.h"
#include "framework/util/StringUtility.h"
#include "game/core/state/UserInfoManager.h"
#include "tests/support/TestHttpServer.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace GameCoreTests {
namespace {

using KestroCat::Network::NetworkClient;
using KorvFramework::Extensions::StringExtension;

// A loopback game server that records every request and answers with a fixed envelope per path.
class RecordingServer {
public:
    RecordingServer() {
        // One request per connection, so stopping never waits for an idle kept-alive one.
        _http.Http().set_keep_alive_max_count(1);
        // One pattern catches every POST path. The handler is installed before Start, so no
        // request can arrive while it is missing.
        _http.OnPost(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on the HTTP server's threads while the test thread may be in
            // SetAnswer, so both take the lock before touching the map.
            std::lock_guard lock(_mutex);
            const auto found = _answers.find(request.path);
            // A path without a scripted answer gets code 0 and an empty data object, so a test
            // that looks only at the request needs no setup.
            response.set_content(found == _answers.end() ? R"({"c":0,"m":"","d":{}})" : found->second,
                                 "application/json");
        });
        _http.Start();
    }
    std::string Base() const { return _http.Url(""); }
    // A second call for the same path replaces the answer for later requests. The renewal test
    // uses this to turn an expired answer into a good one between two attempts.
    void SetAnswer(const std::string& path, std::string answer) {
        std::lock_guard lock(_mutex);
        _answers[path] = std::move(answer);
    }
    // Index i in Paths, AtVos and Bodies refers to the same request, as long as no request arrives
    // between the calls.
    std::vector<std::string> Paths() const { return Each(&TestSupport::ReceivedRequest::path); }
    std::vector<std::string> AtVos() const { return Each(&TestSupport::ReceivedRequest::atVo); }
    std::vector<std::string> Bodies() const { return Each(&TestSupport::ReceivedRequest::body); }

private:
    // The pointer to member lets the three accessors share one loop. The result is a copy, and it
    // is empty when nothing has been requested yet.
    std::vector<std::string> Each(std::string TestSupport::ReceivedRequest::*field) const {
        std::vector<std::string> values;
        for (const auto& request : _http.Requests()) {
            values.push_back(request.*field);
        }
        return values;
    }

    // Guards _answers only; the received requests are kept by _http.
    std::mutex _mutex;
    std::map<std::string, std::string> _answers;
    // Last, so it stops before what its handler reads is gone.
    TestSupport::TestHttpServer _http;
};

// Drives the task from the test thread, one frame at a time, with a 1 ms pause so the network side
// can progress. The limit of 4000 frames means a call that never completes holds the test for at
// least about four seconds. A failed task throws from GetResult here, which is what the failure
// tests catch.
template <class T>
T Await(const Engine::Task<T>& task) {
    for (int frame = 0; frame < 4000 && !task.IsCompleted(); ++frame) {
        Engine::Application::Instance().RunFrame();
        if (!task.IsCompleted()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // This frame runs even if the task was complete on entry, so work left for the next frame is
    // done before the test looks at the outcome.
    Engine::Application::Instance().RunFrame();
    // ASSERT_TRUE needs a function returning void, so a timeout is recorded with EXPECT_TRUE.
    EXPECT_TRUE(task.IsCompleted());
    return task.GetResult();
}

class NetworkClientTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        server = std::make_unique<RecordingServer>();
        auto settings = KestroCat::Config::GameServiceSettings::Current();
        // Both hosts lead to the same server, so the path alone tells a game call from an account
        // call.
        settings.releaseHost = server->Base();
        settings.accountHost = server->Base();
        KestroCat::Config::GameServiceSettings::Install(settings);
        KorvFramework::KorvEntry::env = KorvFramework::GameEnvType::Release;
    }
    void TearDown() override {
        // Reset here and not in the tests, so a test that leaves early through an ASSERT cannot
        // hand its fixed clock to the next one.
        KorvFramework::Utility::DateUtility::ResetNowSource();
        server.reset();
        GameCoreTest::TearDown();
    }
    // Created anew for each test, so recorded requests start at index 0.
    std::unique_ptr<RecordingServer> server;
};

// The bodies are compared as raw text, so key order counts as well as values. Awaiting each call
// before starting the next makes the recorded order equal the call order. GetMainPageData sends an
// empty body, not an empty JSON object.
TEST_F(NetworkClientTest, RequestBodiesInKeyOrder) {
    Await(NetworkClient::GetChapterReward(3));
    Await(NetworkClient::ReceiveGift("box_lv_grow", 2, 1));
    Await(NetworkClient::UpdateDailyTimes(2, 1));
    Await(NetworkClient::CheckUserRegister("open-1"));
    Await(NetworkClient::GetMainPageData());
    EXPECT_EQ(server->Bodies(),
              (std::vector<std::string>{R"({"chapterId":3})",
                                        R"({"benefitId":"box_lv_grow","progress":2,"rcvType":1})",
                                        R"({"bId":2,"videoType":1})", R"({"openId":"open-1"})", ""}));
    // Indexes 0 and 4 are the first and the last of the five calls above.
    EXPECT_EQ(server->Paths()[0], "/kestro/level/v1/reward");
    EXPECT_EQ(server->Paths()[4], "/kestro/v1/index");
}

TEST_F(NetworkClientTest, EveryCallNamesThePlayerInAtVo) {
    Await(NetworkClient::GetMainPageData());
    Await(NetworkClient::CheckUserRegister("open-1"));
    Await(NetworkClient::GetAdventureData());
    // The header is compared as parsed JSON, so spacing does not matter, but an extra key beside
    // unionId would fail the test.
    const nlohmann::json expected = {{"unionId", KestroCat::Manager::UserInfoManager::Instance().UnionId()}};
    const std::vector<std::string> atVos = server->AtVos();
    ASSERT_EQ(atVos.size(), 3u);
    for (const auto& header : atVos) {
        EXPECT_EQ(nlohmann::json::parse(header), expected) << header;
    }
}

TEST_F(NetworkClientTest, OrderSignatures) {
    KestroCat::Model::SaveOrderModel order;
    order.unionId = "U";
    order.casId = "C";
    order.orderNum = "N";
    // The clock gives milliseconds while the orders carry whole seconds: 1700000000123 becomes
    // 1700000000 and the 123 is dropped.
    KorvFramework::Utility::DateUtility::SetNowSource([] { return int64_t{1700000000123}; });
    order.OnSetSign();
    EXPECT_EQ(order.requestTime, 1700000000);
    // The signed text is unionId, casId, orderNum and the seconds joined without separators: U, C,
    // N and 1700000000 give UCN1700000000. A change of order or a separator gives a different
    // hash.
    EXPECT_EQ(order.sign, StringExtension::Sha256Hex("UCN1700000000"));
    // A SHA-256 digest has 32 bytes, hence 64 hex digits.
    EXPECT_EQ(order.sign.size(), 64u);

    KestroCat::Model::BuyCoinProduction buy;
    buy.kestroProductId = "coin_1";
    const std::string unionId = KestroCat::Manager::UserInfoManager::Instance().UnionId();
    // Unlike SaveOrderModel, this record receives the player's id as an argument and also stores
    // it, since the id is part of both the signature and the body.
    buy.OnSetSign(unionId);
    EXPECT_EQ(buy.unionId, unionId);
    EXPECT_EQ(buy.sign, StringExtension::Sha256Hex(unionId + "coin_1" + "1700000000"));

    // The clock is still pinned, so the bodies must show the same requestTime and sign as the
    // records checked above.
    Await(NetworkClient::SaveOrder(order));
    Await(NetworkClient::BuyProduction(buy));
    const auto bodies = server->Bodies();
    // requestTime travels as a number, without quotes, and sign comes last.
    EXPECT_EQ(bodies[0], R"({"unionId":"U","casId":"C","orderNum":"N","requestTime":1700000000,"sign":")" +
                             order.sign + R"("})");
    EXPECT_EQ(bodies[1], R"({"unionId":")" + unionId +
                             R"(","kestroProductId":"coin_1","requestTime":1700000000,"sign":")" + buy.sign +
                             R"("})");
}

TEST_F(NetworkClientTest, AccountServiceBodiesAndRawAnswers) {
    KorvFramework::Utility::DateUtility::SetNowSource([] { return int64_t{1700000000123}; });
    const auto& account = KestroCat::Config::GameServiceSettings::Current();
    server->SetAnswer("/api/rt", R"({"code":"0","msg":"ok","data":{"requestToken":"rt-1"}})");
    const std::string answer = Await(NetworkClient::GetCasRT());
    // GetCasRT hands back the whole response text, envelope included, and leaves the decoding to
    // its caller.
    EXPECT_EQ(answer, R"({"code":"0","msg":"ok","data":{"requestToken":"rt-1"}})");
    // Converts Unix milliseconds to Windows file time, which counts 100 ns ticks from 1601:
    // 1700000000123 * 10000 + 116444736000000000 = 133444736001230000.
    const std::string fileTime = std::to_string(1700000000123LL * 10000 + 116444736000000000LL);
    // The MD5 input joins client id, secret, the word device and the timestamp with underscores.
    // The body carries the same timestamp as a string, so the signature can be recomputed from it;
    // the secret itself is not sent.
    const std::string sign = StringExtension::GenerateMD5(account.casClientId + "_" +
                                                          account.casClientSecret + "_device_" + fileTime);
    EXPECT_EQ(server->Bodies()[0], R"({"clientId":")" + account.casClientId +
                                       R"(","action":"device","timestamp":")" + fileTime + R"(","sign":")" +
                                       sign + R"("})");

    const std::string unionId = KestroCat::Manager::UserInfoManager::Instance().UnionId();
    Await(NetworkClient::CasVisitorLogin("rt-1"));
    // The login code is a small JSON text encrypted with 16 characters of the client secret, taken
    // from index 8. The configured secret must therefore have at least 24 characters to yield a
    // full key. The player's unionId is sent as the deviceId.
    const std::string code = KorvFramework::Utility::StringUtility::AesEncrypt(
        R"({"requestToken":"rt-1","userName":"","nickName":"","deviceId":")" + unionId + R"("})",
        account.casClientSecret.substr(8, 16));
    const auto body = nlohmann::json::parse(server->Bodies()[1]);
    EXPECT_EQ(body["code"], code);
    // The code is pasted in unescaped, so this comparison also shows that the encrypted text holds
    // no character JSON would have to escape.
    EXPECT_EQ(server->Bodies()[1], R"({"client_id":")" + account.casClientId +
                                       R"(","provider":"device","code":")" + code +
                                       R"(","scope":"userinfo_full","deviceId":")" + unionId + R"("})");
}

TEST_F(NetworkClientTest, AnswersDecodeIntoTheirRecords) {
    server->SetAnswer(
        "/kestro/level/v1/reward",
        R"({"c":0,"m":"","d":{"chapter":3,"boxCount":2,"rewardConfigList":[{"rewardId":1,"rewardAmount":5}]}})");
    // This answer leaves out "m" and adds an "unknown" member; neither may stop the decoding.
    server->SetAnswer(
        "/kestro/v1/index",
        R"({"c":0,"d":{"hostInfo":"127.0.0.9","blind_box":[{"level":1,"coin":10,"step":3,"upgradePeriods":60000,"levelRarityList":[0.5,0.5]}],)"
        R"("tasks_data":[{"taskId":1,"desc":"Task/Open","conditionType":1,"conditionValue":"5","rewardType":[11],"rewardMapCount":{"11":20}}],)"
        R"("user_benefits":[{"id":2,"lastTime":1000,"dailyNum":5,"useNum":1}],"unknown":1}})");
    server->SetAnswer("/cat/v1/checkUserRegister", R"({"c":0,"d":{"casId":"","unionId":"u"}})");
    server->SetAnswer("/order/v1/shopCenter", R"({"c":0,"d":{"transactionRecord":["a"]}})");

    const auto chapter = Await(NetworkClient::GetChapterReward(3));
    EXPECT_EQ(chapter.Chapter, 3);
    // The scripted answer has no diamond member, and the field then tests false.
    EXPECT_FALSE(chapter.Diamond);
    EXPECT_EQ(chapter.BoxCount, 2);
    ASSERT_EQ(chapter.RewardList.size(), 1u);
    EXPECT_EQ(chapter.RewardList[0].Amount, 5);

    const auto all = Await(NetworkClient::GetMainPageData());
    EXPECT_EQ(all.hostInfo, "127.0.0.9");
    ASSERT_EQ(all.blind_box.size(), 1u);
    EXPECT_EQ(all.blind_box[0].upgradePeriods, 60000);
    EXPECT_EQ(all.blind_box[0].levelRarityList.size(), 2u);
    ASSERT_EQ(all.tasks_data.size(), 1u);
    // Amounts are keyed by the reward type written as text, so type 11 is looked up as "11".
    EXPECT_EQ(all.tasks_data[0].rewardMapCount->at("11"), 20);
    EXPECT_EQ(all.user_benefits[0].dailyNum, 5);

    // The answer decodes without error and carries a unionId, yet the record is not valid, so a
    // caller has to ask IsValid and not rely on the absence of an exception.
    EXPECT_FALSE(Await(NetworkClient::CheckUserRegister("x")).IsValid());
    // A transactionRecord alone does not count as shop content.
    EXPECT_TRUE(Await(NetworkClient::ShopCenter()).ContentIsNull());
}

TEST_F(NetworkClientTest, FailuresAreNetworkExceptionsWithTheServerCode) {
    server->SetAnswer("/order/v1/buy-production", R"({"c":3002,"m":"no diamonds","d":null})");
    server->SetAnswer("/kestro/level/v1/current", R"({"c":0,"d":{"accCount":"many"}})");
    // Both calls start before either is awaited. A failure stays in its task until Await asks for
    // the result, so it surfaces inside the matching try block.
    const auto failed = NetworkClient::BuyProduction({});
    const auto badShape = NetworkClient::GetAdventureData();
    for (const auto* task : {&failed}) {
        try {
            Await(*task);
            ADD_FAILURE() << "expected a failure";
        } catch (const KorvFramework::Network::NetworkException& e) {
            // The "c" of the server's envelope reaches the caller unchanged.
            EXPECT_EQ(e.Code(), 3002);
        }
    }
    try {
        Await(badShape);
        ADD_FAILURE() << "expected a failure";
    } catch (const KorvFramework::Network::NetworkException& e) {
        // The envelope reports success here, but accCount is text where a number belongs. That
        // decoding failure arrives as a NetworkException with the client's own code -3, not as a
        // JSON exception.
        EXPECT_EQ(e.Code(), -3);
    }
}

// "d": null is an answer without data: the record comes back empty, not as a transport failure.
TEST_F(NetworkClientTest, NullDataGivesAnEmptyRecord) {
    for (const char* path :
         {"/kestro/level/v1/current", "/cat/v1/checkUserRegister", "/order/v1/shopCenter"}) {
        server->SetAnswer(path, R"({"c":0,"m":"","d":null})");
    }
    EXPECT_NO_THROW((void)Await(NetworkClient::GetAdventureData()));
    EXPECT_FALSE(Await(NetworkClient::CheckUserRegister("open-1")).IsValid());
    EXPECT_TRUE(Await(NetworkClient::ShopCenter()).ContentIsNull());
}

// The login steps are what renews an expired session: an expired answer to one of them fails
// that step instead of starting a renewal (which would log in again, and again).
TEST_F(NetworkClientTest, LoginStepsAnsweredExpiredFailWithoutRenewingTheSession) {
    const char* expired = R"({"c":-10000,"m":"token expired"})";
    for (const char* path : {"/api/rt", "/login/third", "/cat/v1/checkUserRegister"}) {
        server->SetAnswer(path, expired);
    }
    auto& rest = KorvFramework::Network::KorvRestClient::Instance();
    int renewals = 0;
    // The refresher would succeed if asked, so a wrongly started renewal shows up in the counter.
    rest.tokenRefresher = [&renewals] {
        ++renewals;
        return Engine::Task<std::string>::FromResult(std::string("token"));
    };
    struct Step {
        const char* name;
        std::function<Engine::Task<std::string>()> call;
    };
    const Step steps[] = {
        {"GetCasRT", [] { return NetworkClient::GetCasRT(); }},
        {"CasVisitorLogin", [] { return NetworkClient::CasVisitorLogin("rt-1"); }},
        {"CheckUserRegister",
         [] {
             // CheckUserRegister yields a record and not text, so its outcome is carried over to a
             // string task that fits the table: success becomes a fixed word, and a failure keeps
             // its original exception.
             auto task = NetworkClient::CheckUserRegister("open-1");
             Engine::TaskCompletionSource<std::string> text;
             // The source is captured by value because the continuation can run after this lambda
             // has returned.
             task.ContinueWith([text](const auto& done) {
                 try {
                     (void)done.GetResult();
                     text.TrySetResult("registered");
                 } catch (...) {
                     text.TrySetException(std::current_exception());
                 }
             });
             return text.GetTask();
         }},
    };
    for (const Step& step : steps) {
        try {
            Await(step.call());
            ADD_FAILURE() << step.name << " succeeded";
        } catch (const KorvFramework::Network::NetworkException& e) {
            EXPECT_EQ(e.Code(), -10000) << step.name;
        }
    }
    EXPECT_EQ(renewals, 0);
    // Three steps, three requests: none of them was repeated.
    EXPECT_EQ(server->Paths().size(), 3u);
    // The refresher refers to the local counter and the REST client is a singleton, so it must be
    // cleared before this function ends.
    rest.tokenRefresher = nullptr;
}

// An ordinary game call answered -10000 still renews the session once and repeats itself.
TEST_F(NetworkClientTest, GameCallAnsweredExpiredRenewsTheSessionAndRepeats) {
    auto& rest = KorvFramework::Network::KorvRestClient::Instance();
    int renewals = 0;
    // The renewal swaps in a good answer, so the first request sees -10000 and the repeat sees 0.
    // Without the swap the repeat would be answered expired as well.
    rest.tokenRefresher = [&] {
        ++renewals;
        server->SetAnswer("/kestro/level/v1/current", R"({"c":0,"d":{}})");
        return Engine::Task<std::string>::FromResult(std::string("token"));
    };
    server->SetAnswer("/kestro/level/v1/current", R"({"c":-10000,"m":"token expired"})");
    (void)Await(NetworkClient::GetAdventureData());
    EXPECT_EQ(renewals, 1);
    // The original request and its one repeat.
    EXPECT_EQ(server->Paths().size(), 2u);
    rest.tokenRefresher = nullptr;
}

} // namespace
} // namespace GameCoreTests
