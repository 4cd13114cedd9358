// The server through the client's own networking: the socket transport (frames, payload
// encryption, receive and send threads) and the REST client (envelope, identity headers,
// errors), on the engine's virtual-clock main loop.
#include "engine/app/Application.h"
#include "engine/platform/NetworkReachability.h"
#include "framework/net/rest/KorvRestClient.h"
#include "framework/net/rest/NetworkException.h"
#include "framework/net/socket/TcpSocketClient.h"
#include "tests/server/TestPeer.h"

#include <deque>
#include <thread>

#include <gtest/gtest.h>

namespace KestroCatServerTest::ClientTransportTests {

using KorvFramework::Network::KorvRestClient;
using KorvFramework::Network::NetworkException;
using KorvFramework::Socket::MessageEntity;
using KorvFramework::Socket::TcpSocketClient;

namespace {

// Runs the main loop until `done` or about three seconds of real time.
bool Pump(const std::function<bool()>& done, const std::function<void()>& step) {
    // Each round sleeps at least 1 ms, so 3000 rounds take three seconds or somewhat more,
    // depending on the step. The step runs before the check, so work that finishes in the last
    // round still counts.
    for (int i = 0; i < 3000; ++i) {
        step();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Wraps the client's callback-driven socket in blocking calls: Tick is pumped, the callbacks set
// _connected or fill _inbox, and Request picks its answer from there. Neither member is locked, so
// the callbacks must run on the thread that calls Tick.
class ClientSocket {
public:
    explicit ClientSocket(int port) : _client(16384, TestKey) {
        // Both callbacks are set before Connect so that no early event is missed.
        _client.OnConnected = [this] { _connected = true; };
        _client.OnReceiveMessage = [this](const MessageEntity& m) {
            _inbox.push_back(nlohmann::json::parse(m.Message));
        };
        _client.Connect("127.0.0.1", port);
        if (!Pump([this] { return _connected; }, [this] { _client.Tick(8); })) {
            throw std::runtime_error("socket did not connect");
        }
    }

    // Sends the text and waits for the message `type`, skipping others.
    nlohmann::json Request(const std::string& text, const std::string& type) {
        _client.Send(text);
        nlohmann::json found;
        const bool arrived = Pump(
            [&] {
                // Messages ahead of the wanted one are discarded, while those behind it stay
                // queued for the next Request. An "error" answer is skipped too unless it is the
                // type asked for, and the call then throws once Pump gives up.
                while (!_inbox.empty()) {
                    auto message = std::move(_inbox.front());
                    _inbox.pop_front();
                    if (message["type"] == type) {
                        found = std::move(message);
                        return true;
                    }
                }
                return false;
            },
            [this] { _client.Tick(8); });
        if (!arrived) {
            throw std::runtime_error("no " + type + " after " + text);
        }
        return found;
    }

private:
    TcpSocketClient _client;
    bool _connected = false;
    std::deque<nlohmann::json> _inbox;
};

// Each test gets a fresh fixture, and with it its own server and database state, while the
// engine's application and reachability override are global and have to be set up and undone
// around it.
class ServerClient : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::NetworkReachability::SetOverrideForTesting(
            Engine::Reachability::ReachableViaLocalAreaNetwork);
        // The same id as in the socket handshakes below, so REST calls and socket commands act on
        // one player.
        rest.unionIdProvider = [] { return std::optional<std::string>("client-cat"); };
    }
    void TearDown() override { Engine::NetworkReachability::SetOverrideForTesting(std::nullopt); }

    // Drives the engine's main loop by hand until the task completes, since nothing else runs
    // frames in a test. A failed request comes out as an exception, which FailureCode relies on.
    template <class T>
    T Await(Engine::Task<T> task) {
        const bool done =
            Pump([&] { return task.IsCompleted(); }, [] { Engine::Application::Instance().RunFrame(); });
        Engine::Application::Instance().RunFrame();
        if (!done) {
            throw std::runtime_error("request did not finish");
        }
        return task.GetResult();
    }
    // Returns only the "d" part of the envelope; the code in "c" is not looked at here.
    nlohmann::json Call(const std::string& path, KorvRestClient::Body body = std::nullopt) {
        const auto text = Await(rest.request(Url(path), std::move(body)));
        return nlohmann::json::parse(text)["d"];
    }
    // Gives the code of the NetworkException, or 0 when the request succeeds. Other exceptions,
    // such as the one for a request that never finishes, pass through and fail the test.
    int FailureCode(const std::string& path, KorvRestClient::Body body) {
        try {
            Await(rest.RequestCmd<std::string>(Url(path), std::move(body)));
        } catch (const NetworkException& e) {
            return e.Code();
        }
        return 0;
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(peer.ports.http) + path;
    }

    // The value is low enough that a single piece from one box wins the first level, while a
    // player wearing nothing still loses.
    ServerUnderTest peer{"[rules.adventure]\nstrength_first = 1\n"};
    KorvRestClient rest;
};

// Takes the box from level 1 to 3, once by letting the countdown run out and once by speeding it
// up, and then reads the level over a new connection.
TEST_F(ServerClient, BoxLevelCycleOverTheClientSocket) {
    ClientSocket socket(peer.ports.socket);
    const auto info = socket.Request(R"({"type":"handshake","from":"client-cat"})", "playerInfo");
    EXPECT_EQ(info["body"]["box"]["lv"], 1);

    socket.Request(R"({"type":"boxExp"})", "boxExp");
    const auto started = socket.Request(R"({"type":"boxLvUp"})", "boxLvUp");
    const int seconds = started["body"]["et"];
    // While the countdown runs, boxExp is refused, and the error names the request it belongs to.
    EXPECT_EQ(socket.Request(R"({"type":"boxExp"})", "error")["body"]["requestType"], "boxExp");

    // The countdown ends in server time; the next command sees level 2.
    peer.now += static_cast<int64_t>(seconds) * 1000;
    // The clock counts milliseconds and "et" seconds, so an "et" of 60 moves it by 60000. No real
    // time has to pass.
    const auto levelTwo = socket.Request(R"({"type":"boxExp"})", "boxExp");
    EXPECT_EQ(levelTwo["body"]["exp"], 1);
    socket.Request(R"({"type":"boxLvUp"})", "boxLvUp");
    const auto done = socket.Request(R"({"type":"boxLvAcc","times":4})", "boxLvAcc");
    // The clock stands still here, so the accelerations alone must have used up the countdown.
    EXPECT_LE(done["body"]["remain"].get<int>(), 0);
    // The balance in the answer has to match the committed record, not just a value worked out for
    // the reply.
    EXPECT_EQ(done["body"]["diamond"], peer.Record("client-cat").diamond);

    ClientSocket again(peer.ports.socket);
    EXPECT_EQ(again.Request(R"({"type":"handshake","from":"client-cat"})", "playerInfo")["body"]["box"]["lv"],
              3);
}

TEST_F(ServerClient, BenefitAdventureAndShopOverTheRestClient) {
    peer.SetLevel("client-cat", 20); // the daily reward's minimum level
    // Read beforehand so that the reward is checked as a difference and does not depend on the
    // starting balance.
    const int diamonds = peer.Record("client-cat").diamond;
    nlohmann::ordered_json benefit;
    benefit["bId"] = 1;
    benefit["videoType"] = 1;
    const auto daily = Call("/kestro/benefits/v1/update", benefit);
    EXPECT_EQ(daily["benefitsResult"], true);
    EXPECT_EQ(daily["userDiamond"], diamonds + 25);

    EXPECT_EQ(Call("/kestro/level/v1/attack")["isPassed"], false) << "nothing worn";
    {
        // The inner scope closes this connection before the next attack, so the REST call has to
        // find the worn piece in the server's own state.
        ClientSocket socket(peer.ports.socket);
        socket.Request(R"({"type":"handshake","from":"client-cat"})", "playerInfo");
        socket.Request(R"({"type":"openBox"})", "openBox");
        socket.Request(R"({"type":"wear"})", "wear");
    }
    const auto passed = Call("/kestro/level/v1/attack");
    EXPECT_EQ(passed["isPassed"], true);
    EXPECT_EQ(passed["npl"]["level"], 2);

    // The server's clock in seconds, 1700000000 here, so the request time agrees with the server
    // and not with the real date.
    const int64_t t = peer.NowSeconds();
    const auto buy = BuyBody("client-cat", "shop_diamond2coin_20", t);
    const auto bought = Call("/order/v1/buy-production", nlohmann::ordered_json(buy));
    EXPECT_EQ(bought["serverProductId"], "shop_diamond2coin_20");
    // The identical body, with the same time and signature, must be refused as a repeat and not
    // bought twice.
    EXPECT_EQ(FailureCode("/order/v1/buy-production", nlohmann::ordered_json(buy)), 100014) << "sent again";
    auto badSign = BuyBody("client-cat", "shop_diamond2coin_40", t);
    // As long as a real SHA-256 in hex, 64 characters, so the value is wrong but not its form.
    // Another product is used so the request can't be taken for a repeat.
    badSign["sign"] = std::string(64, 'f');
    EXPECT_EQ(FailureCode("/order/v1/buy-production", nlohmann::ordered_json(badSign)), 1000);
    // Correctly signed and not sent before, so a code other than the two above shows that the
    // purchase itself is refused.
    EXPECT_EQ(FailureCode("/order/v1/buy-production",
                          nlohmann::ordered_json(BuyBody("client-cat", "shop_diamond2coin_1000", t))),
              3002);
}

} // namespace

} // namespace KestroCatServerTest::ClientTransportTests
