#include "RestTestSupport.h"
#include "engine/coroutine/TaskCompletionSource.h"

#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <thread>

namespace {

using KorvFramework::Network::KorvRestClient;
using KorvFramework::Network::NetworkException;
using RestTests::FailureOf;

class TokenRefresh : public RestTests::RestClientTest {
protected:
    // Answers -10000 to the first `rejections` requests, then {"c":0,"d":7}.
    void RejectFirst(int rejections) {
        server.OnPost("/cmd", [this, rejections](const httplib::Request&, httplib::Response& response) {
            const bool reject = _answered++ < rejections;
            response.set_content(reject ? R"({"c":-10000,"m":"token expired"})" : R"({"c":0,"d":7})",
                                 "application/json");
        });
        server.Start();
    }

    std::atomic<int> _answered = 0;
    int refreshes = 0;
};

TEST_F(TokenRefresh, ExpiredTokenIsRefreshedAndTheSameRequestRepeated) {
    RejectFirst(1);
    // The refresher logs in again (which makes the player's identity known) and completes
    // later, from another thread, like a real login answer would.
    std::optional<std::string> unionId;
    client.unionIdProvider = [&] { return unionId; };
    Engine::TaskCompletionSource<std::string> login;
    std::thread completer;
    client.tokenRefresher = [&] {
        ++refreshes;
        unionId = "U-after-login";
        completer = std::thread([login]() mutable { login.SetResult("new-token"); });
        return login.GetTask();
    };

    auto task = client.RequestCmd<int>(server.Url("/cmd"), nlohmann::ordered_json{{"chapterId", 3}});
    EXPECT_EQ(ResultOf(task), 7);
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
    RejectFirst(1000);
    client.tokenRefresher = [&] {
        ++refreshes;
        return Engine::Task<std::string>::FromResult(std::string("token"));
    };

    auto failure = FailureOf(client.RequestCmd<int>(server.Url("/cmd")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), KorvRestClient::TokenExpiredCode);
    EXPECT_EQ(refreshes, KorvRestClient::MaxTokenRefreshes);
    EXPECT_EQ(server.RequestCount(), static_cast<size_t>(KorvRestClient::MaxTokenRefreshes + 1));
}

struct RefresherCase {
    const char* name;
    std::function<KorvRestClient::TokenRefresher()> make;
    int code;
};
void PrintTo(const RefresherCase& value, std::ostream* out) {
    *out << value.name;
}

class FailedRefresh : public TokenRefresh, public ::testing::WithParamInterface<RefresherCase> {};

TEST_P(FailedRefresh, EndsTheRequestWithoutRepeating) {
    RejectFirst(1);
    client.tokenRefresher = GetParam().make();

    auto failure = FailureOf(client.RequestCmd<int>(server.Url("/cmd")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), GetParam().code);
    EXPECT_EQ(server.RequestCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Rest, FailedRefresh,
    ::testing::Values(
        RefresherCase{"NoRefresher", [] { return KorvRestClient::TokenRefresher(); }, -10000},
        RefresherCase{"RefresherThrows",
                      [] {
                          return KorvRestClient::TokenRefresher(
                              []() -> Engine::Task<std::string> { throw std::runtime_error("login down"); });
                      },
                      -3},
        RefresherCase{"RefreshFailsWithForeignError",
                      [] {
                          return KorvRestClient::TokenRefresher([] {
                              return Engine::Task<std::string>::FromException(
                                  std::make_exception_ptr(std::runtime_error("bad answer")));
                          });
                      },
                      -3},
        RefresherCase{"RefreshFailsWithNetworkException",
                      [] {
                          return KorvRestClient::TokenRefresher([] {
                              return Engine::Task<std::string>::FromException(
                                  std::make_exception_ptr(NetworkException(2003)));
                          });
                      },
                      2003},
        RefresherCase{
            "RefresherReturnsNoTask",
            [] { return KorvRestClient::TokenRefresher([] { return Engine::Task<std::string>(); }); }, -3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
