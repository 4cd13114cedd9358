/*
 * Runs KorvRestClient against a local HTTP server that answers -10000 for an expired session, and
 * checks when the client renews its token, repeats a request or gives up. The client's
 * tokenRefresher is a lambda in most tests, so a test decides whether the renewal succeeds, fails
 * or stays pending. Handlers run on the server's threads while the test pumps application frames,
 * which is why state read by a handler is atomic. The outcome is judged from the task's result or
 * failure code, the number of refresher calls and the number of requests the server saw.
 */
#include "RestTestSupport.h"
#include "engine/coroutine/TaskCompletionSource.h"

#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using KorvFramework::Network::KorvRestClient;
using KorvFramework::Network::NetworkException;
using RestTests::FailureOf;

class TokenRefresh : public RestTests::RestClientTest {
protected:
    // Answers -10000 to the first `rejections` requests, then {"c":0,"d":7}.
    void RejectFirst(int rejections) {
        // The handler is registered before Start, so the first request already finds its route.
        server.OnPost("/cmd", [this, rejections](const httplib::Request&, httplib::Response& response) {
            // The counter is read before it is raised: with rejections = 1 the first request sees
            // 0 and is rejected, the second sees 1 and is accepted.
            const bool reject = _answered++ < rejections;
            response.set_content(reject ? R"({"c":-10000,"m":"token expired"})" : R"({"c":0,"d":7})",
                                 "application/json");
        });
        server.Start();
    }

    // Atomic because httplib calls the handler on its own threads, possibly for several requests
    // at once.
    std::atomic<int> _answered = 0;
    int refreshes = 0;
};

TEST_F(TokenRefresh, ExpiredTokenIsRefreshedAndTheSameRequestRepeated) {
    RejectFirst(1);
    // The refresher logs in again (which makes the player's identity known) and completes
    // later, from another thread, like a real login answer would.
    std::optional<std::string> unionId;
    // Captured by reference, so each call reads the current value: empty for the first send, the
    // logged-in identity for the repeat.
    client.unionIdProvider = [&] { return unionId; };
    Engine::TaskCompletionSource<std::string> login;
    std::thread completer;
    client.tokenRefresher = [&] {
        ++refreshes;
        unionId = "U-after-login";
        // The thread works on a copy of login while the task comes from the original, so the test
        // relies on both sharing one state. SetResult may run before or after GetTask.
        completer = std::thread([login]() mutable { login.SetResult("new-token"); });
        return login.GetTask();
    };

    auto task = client.RequestCmd<int>(server.Url("/cmd"), nlohmann::ordered_json{{"chapterId", 3}});
    EXPECT_EQ(ResultOf(task), 7);
    // The thread exists only if the refresher ran. It is joined before the ASSERT below, which can
    // leave the test early, because destroying a joinable std::thread terminates the process.
    if (completer.joinable()) {
        completer.join();
    }

    EXPECT_EQ(refreshes, 1);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, R"({"chapterId":3})");
    EXPECT_EQ(requests[1].body, requests[0].body);
    // The repeat is built again, so it carries the identity the login established.
    EXPECT_EQ(requests[0].atVo, R"({"unionId":null})");
    EXPECT_EQ(requests[1].atVo, R"({"unionId":"U-after-login"})");
}

TEST_F(TokenRefresh, ServerThatKeepsRejectingStopsAfterTheBound) {
    // Far more rejections than the client may renew, so only its own bound can end the request.
    RejectFirst(1000);
    client.tokenRefresher = [&] {
        ++refreshes;
        return Engine::Task<std::string>::FromResult(std::string("token"));
    };

    auto failure = FailureOf(client.RequestCmd<int>(server.Url("/cmd")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), KorvRestClient::TokenExpiredCode);
    EXPECT_EQ(refreshes, KorvRestClient::MaxTokenRefreshes);
    // The first send plus one repeat after each renewal: a bound of 2, for example, would give 3
    // requests.
    EXPECT_EQ(server.RequestCount(), static_cast<size_t>(KorvRestClient::MaxTokenRefreshes + 1));
}

// However the renewal fails, the request that waited for it ends as an expired session.
struct RefresherCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // A factory, so the refresher is built inside the running test and not when the cases are
    // registered.
    std::function<KorvRestClient::TokenRefresher()> make;
    int code;
};
// Found by GoogleTest through argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const RefresherCase& value, std::ostream* out) {
    *out << value.name;
}

class FailedRefresh : public TokenRefresh, public ::testing::WithParamInterface<RefresherCase> {};

TEST_P(FailedRefresh, EndsTheRequestWithoutRepeating) {
    // A second request would be accepted, so a wrong repeat shows up as a success and not as
    // another rejection.
    RejectFirst(1);
    client.tokenRefresher = GetParam().make();

    auto failure = FailureOf(client.RequestCmd<int>(server.Url("/cmd")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), GetParam().code);
    EXPECT_EQ(server.RequestCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Rest, FailedRefresh,
    ::testing::Values(RefresherCase{"NoRefresher", [] { return KorvRestClient::TokenRefresher(); }, -10000},
                      RefresherCase{"RefresherThrows",
                                    [] {
                                        // Throws from the call itself, before there is a task to
                                        // wait for.
                                        return KorvRestClient::TokenRefresher(
                                            []() -> Engine::Task<std::string> {
                                                throw std::runtime_error("login down");
                                            });
                                    },
                                    -10000},
                      RefresherCase{"RefreshFailsWithForeignError",
                                    [] {
                                        // Here the call succeeds and the returned task carries the
                                        // error, so the failure appears only when the task is
                                        // awaited.
                                        return KorvRestClient::TokenRefresher([] {
                                            return Engine::Task<std::string>::FromException(
                                                std::make_exception_ptr(std::runtime_error("bad answer")));
                                        });
                                    },
                                    -10000},
                      RefresherCase{"RefreshFailsWithNetworkException",
                                    [] {
                                        // The renewal fails with a code of its own, 2003, yet the
                                        // waiting request must still end with -10000.
                                        return KorvRestClient::TokenRefresher([] {
                                            return Engine::Task<std::string>::FromException(
                                                std::make_exception_ptr(NetworkException(2003)));
                                        });
                                    },
                                    -10000},
                      RefresherCase{"RefresherReturnsNoTask",
                                    [] {
                                        // A default-constructed task has no operation behind it;
                                        // the client must take it as a failed renewal and not wait
                                        // for it.
                                        return KorvRestClient::TokenRefresher(
                                            [] { return Engine::Task<std::string>(); });
                                    },
                                    -10000}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers -10000 to every request until `accepting` is set.
class ExpiredSession : public TokenRefresh {
protected:
    void SetUp() override {
        TokenRefresh::SetUp();
        // Unlike RejectFirst, the answer depends on a flag and not on a count, so requests that
        // arrive together get the same answer in whatever order the server handles them.
        server.OnPost("/cmd", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(accepting ? R"({"c":0,"d":7})" : R"({"c":-10000,"m":"token expired"})",
                                 "application/json");
        });
        server.Start();
    }
    std::atomic<bool> accepting = false;
    // Starts three requests without running a frame between them, so that their rejections can
    // meet in one renewal.
    std::vector<Engine::Task<int>> SendThree() {
        std::vector<Engine::Task<int>> tasks;
        for (int i = 0; i < 3; ++i) {
            tasks.push_back(client.RequestCmd<int>(server.Url("/cmd")));
        }
        return tasks;
    }
    // Runs frames until every request of `count` waits for the renewal.
    bool PumpUntilWaiting(size_t count) {
        // The frames let the client move on, and the sleep gives the server's threads time to
        // answer. The loop gives up after 4000 frames, at least four seconds of sleeping.
        for (int frame = 0; frame < 4000 && client.WaitingOnRefresh() < count; ++frame) {
            Engine::Application::Instance().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Compared for equality, so a timeout with fewer waiting requests fails, and so does a
        // count above the expected one.
        return client.WaitingOnRefresh() == count;
    }
};

TEST_F(ExpiredSession, RequestsExpiredTogetherShareOneRenewalAndAllRepeat) {
    // Left incomplete until the test sets a result, which holds the renewal open while all three
    // rejections arrive.
    Engine::TaskCompletionSource<std::string> renewal;
    client.tokenRefresher = [&] {
        ++refreshes;
        return renewal.GetTask();
    };
    auto tasks = SendThree();
    ASSERT_TRUE(PumpUntilWaiting(3));
    EXPECT_TRUE(client.Refreshing());
    EXPECT_EQ(refreshes, 1);

    accepting = true; // the renewed session is accepted from now on
    // Completed only after accepting is set, because the repeats may reach the server as soon as
    // the result is there.
    renewal.SetResult("new-token");
    for (auto& task : tasks) {
        EXPECT_EQ(ResultOf(task), 7);
    }
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(client.Refreshing());
    // Three rejected sends and three accepted repeats.
    EXPECT_EQ(server.RequestCount(), 6u);
}

TEST_F(ExpiredSession, FailedRenewalEndsEveryWaitingRequestAsExpired) {
    Engine::TaskCompletionSource<std::string> renewal;
    client.tokenRefresher = [&] {
        ++refreshes;
        return renewal.GetTask();
    };
    auto tasks = SendThree();
    ASSERT_TRUE(PumpUntilWaiting(3));
    renewal.SetException(std::make_exception_ptr(std::runtime_error("account host down")));
    for (auto& task : tasks) {
        auto failure = FailureOf(task);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Code(), KorvRestClient::TokenExpiredCode);
    }
    EXPECT_EQ(refreshes, 1);
    // Only the three first sends: a failed renewal repeats nothing.
    EXPECT_EQ(server.RequestCount(), 3u);
    EXPECT_EQ(client.WaitingOnRefresh(), 0u);
}

// A refresher that logs in through the same client, against an account host that also answers
// -10000: its own requests end the renewal instead of starting another one each.
TEST_F(ExpiredSession, RequestsOfTheRefresherNeverStartARenewal) {
    // The coroutine reads its captures through the lambda object, which stays alive because the
    // client stores it as tokenRefresher.
    client.tokenRefresher = [&]() -> Engine::Task<std::string> {
        // A runaway chain would keep coming back here; stop it so the test can report it.
        if (++refreshes > 5) {
            throw std::runtime_error("renewal started again");
        }
        // The server rejects this request too. Its failure comes out of co_await and fails the
        // renewal that the outer request is waiting for.
        co_return co_await client.request(server.Url("/cmd"));
    };
    auto failure = FailureOf(client.RequestCmd<int>(server.Url("/cmd")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), KorvRestClient::TokenExpiredCode);
    EXPECT_EQ(refreshes, 1);
    // The outer command and the refresher's own request, neither of them repeated.
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(ExpiredSession, NoRefreshRequestsEndOnAnExpiredAnswer) {
    client.tokenRefresher = [&] {
        ++refreshes;
        // This refresher would succeed at once, so the expected failure can only come from the
        // policy, and a call would show in the counter.
        return Engine::Task<std::string>::FromResult(std::string("token"));
    };
    // The arguments before the policy are there only to reach its position in the parameter list.
    auto failure =
        FailureOf(client.RequestCmd<int>(server.Url("/cmd"), std::nullopt, std::nullopt, 10, "c", "m", "d",
                                         std::nullopt, KorvRestClient::TokenPolicy::NoRefresh));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), KorvRestClient::TokenExpiredCode);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(server.RequestCount(), 1u);
}

} // namespace
