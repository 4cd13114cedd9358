/*
 * Runs the REST client against local servers and checks what becomes of the answers, headers,
 * failures and log lines. A test registers its answers, starts the server, sends a request that
 * yields a task, and takes the outcome through ResultOf or FailureOf. In the answer's envelope "c"
 * is the code and "d" the data: code zero gives the data, another code a NetworkException with
 * that code. Transport failures and unreadable answers share the code -3. Further tests cover
 * cancelling, concurrent requests and the thread on which waiting code resumes.
 */
#include "RestTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "framework/GameEnvType.h"
#include "framework/net/rest/ClicentVo_Android.h"

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using KorvFramework::GameEnvType;
using KorvFramework::Network::AtVo;
using KorvFramework::Network::ClicentVo_Android;
using KorvFramework::Network::KorvRestClient;
using KorvFramework::Network::NetworkException;
using RestTests::FailureOf;
using RestTests::PumpUntilDone;
using ::testing::HasSubstr;
using ::testing::Not;

struct Sample {
    int value = 0;
};
// Generates the JSON conversions for Sample. Reading throws when "value" is missing or not a
// number, which the client reports as -3.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Sample, value)

struct EnvelopeCase {
    const char* name;
    const char* answer;
    std::optional<int> value; // success with this Sample::value, else a failure
    // Expected code of the exception; not looked at when a value is expected.
    int code = 0;
    // Expected result of ToastTerm for that code; also just for failures.
    const char* toastTerm = "";
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const EnvelopeCase& value, std::ostream* out) {
    *out << value.name;
}

class EnvelopeOverHttp : public RestTests::RestClientTest,
                         public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(EnvelopeOverHttp, AnswerBecomesResultOrNetworkException) {
    const EnvelopeCase& expected = GetParam();
    server.Answer("/api", expected.answer);
    server.Start();

    auto task = client.RequestCmd<Sample>(server.Url("/api"));
    // A case with a value ends here; the checks below are for cases that must fail.
    if (expected.value) {
        EXPECT_EQ(ResultOf(task).value, *expected.value);
        return;
    }
    auto failure = FailureOf(task);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), expected.code);
    EXPECT_EQ(NetworkException::ToastTerm(failure->Code()), expected.toastTerm);
}

// The code is read leniently: missing, "0" as text and text that is no number, such as "busy",
// count as zero, while "2003" as text counts as 2003. A nonzero code fails even with good data, as
// 42 shows. With code zero the data must still exist and fit the type, otherwise the failure is
// -3, as it is for an answer that is no JSON object.
INSTANTIATE_TEST_SUITE_P(
    Rest, EnvelopeOverHttp,
    ::testing::Values(
        EnvelopeCase{"CodeZero", R"({"c":0,"m":"ok","d":{"value":5}})", 5},
        EnvelopeCase{"CodeMissing", R"({"d":{"value":6}})", 6},
        EnvelopeCase{"CodeTextZero", R"({"c":"0","d":{"value":7}})", 7},
        EnvelopeCase{"CodeTextNotANumber", R"({"c":"busy","d":{"value":8}})", 8},
        EnvelopeCase{"NoDiamond", R"({"c":3002,"m":"x","d":null})", std::nullopt, 3002, "Common/NoDiamond"},
        EnvelopeCase{"NoCoinAsText", R"({"c":"2003"})", std::nullopt, 2003, "Common/NoCoin"},
        EnvelopeCase{"OrderFailed", R"({"c":100014})", std::nullopt, 100014, "Pay/PurchaseFail"},
        EnvelopeCase{"UnnamedCode", R"({"c":42,"d":{"value":1}})", std::nullopt, 42, "NetworkError"},
        EnvelopeCase{"DataMissing", R"({"c":0})", std::nullopt, -3, "NetworkError"},
        EnvelopeCase{"DataOfWrongKind", R"({"c":0,"d":{"value":"five"}})", std::nullopt, -3, "NetworkError"},
        EnvelopeCase{"NotJson", "<html>bad gateway</html>", std::nullopt, -3, "NetworkError"},
        EnvelopeCase{"JsonButNotAnObject", "[0,1]", std::nullopt, -3, "NetworkError"}),
    [](const auto& info) { return std::string(info.param.name); });

using RestClient = RestTests::RestClientTest;

TEST_F(RestClient, TextResultIsTheWholeAnswerAndRawRequestKeepsIt) {
    const std::string answer = R"({"c":0,"m":"fine","d":{"value":1}})";
    server.Answer("/text", answer);
    server.Start();

    // For a string result the envelope is not unpacked; the caller gets the answer text itself.
    EXPECT_EQ(ResultOf(client.RequestCmd<std::string>(server.Url("/text"))), answer);
    EXPECT_EQ(ResultOf(client.request(server.Url("/text"))), answer);
    // The data key may be a dotted path: "d.value" steps into "d" and then "value", giving 1.
    EXPECT_EQ(ResultOf(client.PromiseRequestCmd<int>(server.Url("/text"), std::nullopt, "d.value")), 1);
}

TEST_F(RestClient, RequestWithoutBodyCarriesBothIdentityHeaders) {
    server.Answer("/nobody", R"({"c":0,"d":true})");
    server.Start();

    EXPECT_TRUE(ResultOf(client.RequestCmd<bool>(server.Url("/nobody"))));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "");
    // The content type is sent even though the body is empty.
    EXPECT_EQ(requests[0].contentType, "application/json");
    ASSERT_TRUE(requests[0].hasAtVo);
    ASSERT_TRUE(requests[0].hasClientVo);
    // A missing union id is sent as an explicit null, not left out. Comparing parsed JSON ignores
    // spacing.
    EXPECT_EQ(nlohmann::json::parse(requests[0].atVo), nlohmann::json::parse(R"({"unionId":null})"));
    // The shipped build is Release, which the server knows as "0".
    EXPECT_EQ(requests[0].clientVo, R"({"appEnv":"0"})");
}

TEST_F(RestClient, BodyKeepsKeyOrderAndHeadersFollowIdentity) {
    server.Answer("/body", R"({"c":0,"d":1})");
    server.Start();
    // Identity set on an existing client has to show in the requests sent afterwards.
    client.unionIdProvider = [] { return std::optional<std::string>("U-17"); };
    client.clientVo = std::make_unique<ClicentVo_Android>(GameEnvType::Debug);

    // An ordered object keeps the order of insertion. A plain nlohmann::json would sort the keys
    // and send "action" first, which the comparison of the body text below would catch.
    nlohmann::ordered_json body;
    body["clientId"] = "client";
    body["action"] = "device";
    body["timestamp"] = "133";
    EXPECT_EQ(ResultOf(client.RequestCmd<int>(server.Url("/body"), body)), 1);
    // The explicit AtVo at the end takes precedence over the provider's "U-17" for this one
    // request.
    EXPECT_EQ(ResultOf(client.RequestCmd<int>(server.Url("/body"), body, std::nullopt, 10, "c", "m", "d",
                                              AtVo("access", "open", std::string("U-explicit")))),
              1);

    // The first request was finished before the second was sent, so the indices follow the order
    // of the calls.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, R"({"clientId":"client","action":"device","timestamp":"133"})");
    EXPECT_EQ(requests[0].atVo, R"({"unionId":"U-17"})");
    EXPECT_EQ(requests[0].clientVo, R"({"appEnv":"2"})");
    EXPECT_EQ(requests[1].atVo, R"({"unionId":"U-explicit"})");
    // The first AtVo argument must not appear in the header that is sent.
    EXPECT_THAT(requests[1].atVo, Not(HasSubstr("access")));
}

TEST_F(RestClient, ErrorStatusIsTransportFailureEvenWithAValidEnvelope) {
    // The body alone would count as success with the value 1, so the failure can come from the
    // status only.
    server.Answer("/fail", R"({"c":0,"d":1})", 500);
    server.Start();

    auto failure = FailureOf(client.RequestCmd<int>(server.Url("/fail")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), -3);
    EXPECT_THAT(failure->what(), HasSubstr("500"));
}

TEST_F(RestClient, TimeoutIsTransportFailure) {
    server.OnPost("/slow", [this](const httplib::Request&, httplib::Response& response) {
        // The hold is far longer than the client's limit of 0.15 seconds, so the client gives up
        // first.
        Hold(std::chrono::seconds(5));
        response.set_content(R"({"c":0,"d":1})", "application/json");
    });
    server.Start();

    auto failure = FailureOf(client.RequestCmd<int>(server.Url("/slow"), std::nullopt, std::nullopt, 0.15));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), -3);
    // Leaves out the first letter, so both "Timeout" and "timeout" match.
    EXPECT_THAT(failure->what(), HasSubstr("imeout"));
}

TEST_F(RestClient, UnreachableServerIsTransportFailure) {
    server.Start();
    // The address is taken while the server runs; after Stop it is a well-formed one that this
    // server no longer answers.
    const std::string url = server.Url("/gone");
    server.Stop();

    auto failure = FailureOf(client.RequestCmd<int>(url));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), -3);
}

// A listener that accepts and never answers, so a request stays on the wire.
class SilentListener {
public:
    // The zeroed address leaves the port at 0, which lets the system choose a free one. It is
    // known only after bind, so getsockname writes it back into the address before the port is
    // read.
    SilentListener() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The calls depend on each other in this order, and the first that fails skips the rest.
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(_socket, 4) != 0 ||
            ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("silent listener could not bind");
        }
        _port = ntohs(address.sin_port);
    }
    ~SilentListener() {
        // A descriptor that was never opened is still -1 and is skipped.
        for (const int fd : {_connection, _socket}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Accepts the connection once it is pending; false while none is.
    bool TryAccept() {
        pollfd pending{_socket, POLLIN, 0};
        // Waits one millisecond at most, so the caller can go on running frames. With a connection
        // pending, the accept below does not block.
        if (::poll(&pending, 1, 1) != 1) {
            return false;
        }
        _connection = ::accept(_socket, nullptr, nullptr);
        return _connection >= 0;
    }
    // Reads what the client sent until the connection ends: true at its end, false when the
    // client kept it open for `longest`.
    bool ReadsToTheEnd(std::chrono::seconds longest) {
        // The limit applies to a single recv, so it starts again whenever data arrives.
        timeval timeout{static_cast<time_t>(longest.count()), 0};
        ::setsockopt(_connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        char buffer[4096];
        while (true) {
            const ssize_t read = ::recv(_connection, buffer, sizeof(buffer), 0);
            // Zero means the client closed its side in order; a negative result is a timeout or an
            // error and counts as not closed. The bytes themselves are dropped.
            if (read <= 0) {
                return read == 0;
            }
        }
    }

private:
    int _socket = -1;
    int _connection = -1;
    int _port = 0;
};

TEST_F(RestClient, CancelledRequestsFailAtOnceAndCloseTheirConnections) {
    SilentListener listener;
    auto task = client.RequestCmd<int>(listener.Url("/held"));
    bool accepted = false;
    // Frames and accepting alternate on this one thread. The waits in TryAccept add up to about
    // two seconds before the test gives up.
    for (int frame = 0; frame < 2000 && !accepted; ++frame) {
        Engine::Application::Instance().RunFrame();
        accepted = listener.TryAccept();
    }
    ASSERT_TRUE(accepted) << "the request never connected";
    EXPECT_EQ(client.InFlight(), 1u);

    // No frame runs between this call and the next checks, so cancelling must settle the task by
    // itself and not leave it to a later frame.
    client.CancelAll();
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_TRUE(task.IsCompleted()) << "a cancelled request fails before CancelAll returns";
    const auto failure = FailureOf(task);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), -3);
    EXPECT_THAT(failure->what(), HasSubstr("cancelled"));
    // A failed task alone would not show that the socket was released; the end of the stream seen
    // by the listener does.
    EXPECT_TRUE(listener.ReadsToTheEnd(std::chrono::seconds(5))) << "the connection stayed open";
}

TEST_F(RestClient, RequestsRunSideBySide) {
    // Every handler waits until all requests have arrived: only concurrent requests can pass.
    constexpr int Count = 4;
    // Atomic because the server's workers run the handler at the same time.
    std::atomic<int> arrived = 0;
    server.OnPost("/together", [&](const httplib::Request& request, httplib::Response& response) {
        ++arrived;
        // The wait is bounded to roughly three seconds, so requests sent one after another end
        // with code 99 instead of hanging the test.
        for (int i = 0; i < 3000 && arrived.load() < Count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const int code = arrived.load() >= Count ? 0 : 99;
        // The answer depends on the request: n = 3 must come back as 30, so swapped answers would
        // be noticed.
        const auto number = nlohmann::json::parse(request.body).at("n").get<int>();
        response.set_content(nlohmann::json{{"c", code}, {"d", number * 10}}.dump(), "application/json");
    });
    server.Answer("/first", R"({"c":0,"d":0})");
    server.Start();
    // One request on its own first, so the test server's lazily built parsers exist before its
    // workers run side by side (otherwise TSan reports their first use inside the library).
    EXPECT_EQ(ResultOf(client.RequestCmd<int>(server.Url("/first"))), 0);

    std::vector<Engine::Task<int>> tasks;
    for (int n = 0; n < Count; ++n) {
        tasks.push_back(client.RequestCmd<int>(server.Url("/together"), nlohmann::ordered_json{{"n", n}}));
    }
    // The requests count as in flight right after sending, before the first result is taken.
    EXPECT_EQ(client.InFlight(), static_cast<size_t>(Count));
    for (int n = 0; n < Count; ++n) {
        EXPECT_EQ(ResultOf(tasks[n]), n * 10);
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

// The coroutine keeps references to the client and both outputs, so they must outlive it; the URL
// is taken by value and lives in the coroutine's frame.
Engine::Task<void> AwaitOnMainThread(KorvRestClient& client, std::string url, int& value,
                                     bool& onMainThread) {
    value = co_await client.RequestCmd<int>(std::move(url));
    // Runs after the await has resumed, so it records the thread that continued the coroutine.
    onMainThread = Engine::MainThreadQueue::IsMainThread();
}

TEST_F(RestClient, AwaitingCodeResumesOnTheMainThread) {
    server.Answer("/await", R"({"c":0,"d":11})");
    server.Start();

    int value = 0;
    bool onMainThread = false;
    auto routine = AwaitOnMainThread(client, server.Url("/await"), value, onMainThread);
    ASSERT_TRUE(PumpUntilDone(routine));
    routine.GetResult();
    EXPECT_EQ(value, 11);
    EXPECT_TRUE(onMainThread);
}

// Collects log lines with their level for as long as it lives. The mutex covers lines written from
// a thread other than the test's own.
class CapturedLog {
public:
    CapturedLog() {
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            std::lock_guard lock(_mutex);
            _lines.push_back({level, std::string(line)});
        });
    }
    // The sink holds a pointer to this object, so it is removed before the members are destroyed.
    ~CapturedLog() { Engine::Log::ResetSink(); }

    // Joins the lines of one level in the order they arrived, each ended by a line break.
    std::string All(Engine::LogLevel level) const {
        std::lock_guard lock(_mutex);
        std::string all;
        for (const auto& [lineLevel, line] : _lines) {
            if (lineLevel == level) {
                all += line + "\n";
            }
        }
        return all;
    }

private:
    // Mutable so that the const reader can lock it.
    mutable std::mutex _mutex;
    std::vector<std::pair<Engine::LogLevel, std::string>> _lines;
};

TEST_F(RestClient, RequestLogShowsTheExchangeWithSecretsMasked) {
    server.Answer("/login", R"({"c":0,"d":{"access_token":"AT-SECRET","openid":"open-1"}})");
    server.Answer("/broken", R"({"c":0})", 502);
    server.Start();
    CapturedLog log;
    client.EnableLog = true;

    // One secret travels in the request body and another in the answer, so masking is tested in
    // both directions; "userName" and "openid" must stay readable.
    nlohmann::ordered_json body = {{"requestToken", "RT-SECRET"}, {"userName", "cat"}};
    (void)ResultOf(client.RequestCmd<std::string>(server.Url("/login"), body));
    (void)FailureOf(client.RequestCmd<int>(server.Url("/broken"), body));

    const std::string info = log.All(Engine::LogLevel::Info);
    EXPECT_THAT(info, HasSubstr("Request: " + server.Url("/login") + "\nHeader: {\"atVo\":"));
    EXPECT_THAT(info, HasSubstr("\nBody: {\"requestToken\":\"***\",\"userName\":\"cat\"}\nResponse: "));
    EXPECT_THAT(info, HasSubstr(R"("access_token":"***","openid":"open-1")"));
    // The failed exchange is logged as an error and carries its request along, so the error can be
    // read by itself.
    const std::string error = log.All(Engine::LogLevel::Error);
    EXPECT_THAT(error, HasSubstr("Request: " + server.Url("/broken")));
    EXPECT_THAT(error, HasSubstr("\nError: HTTP error 502"));
    // Both secrets contain the same word, so one search over both levels covers them.
    EXPECT_THAT(info + error, Not(HasSubstr("SECRET")));
}

TEST_F(RestClient, RequestLogIsSilentWhenDisabled) {
    server.Answer("/quiet", R"({"c":0,"d":1})");
    // A failure is included because failed requests are logged at another level than successful
    // ones.
    server.Answer("/quietfail", "not json");
    server.Start();
    CapturedLog log;

    (void)ResultOf(client.RequestCmd<int>(server.Url("/quiet")));
    (void)FailureOf(client.RequestCmd<int>(server.Url("/quietfail")));

    // Looks for the start of a request entry instead of an empty log, so unrelated lines do not
    // fail the test.
    EXPECT_THAT(log.All(Engine::LogLevel::Info) + log.All(Engine::LogLevel::Error),
                Not(HasSubstr("Request: ")));
}

} // namespace
