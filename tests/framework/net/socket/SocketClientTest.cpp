#include "framework/net/socket/SocketClient.h"

#include "LoopbackServer.h"
#include "SocketTestSupport.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/WeakPtr.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/TimerService.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/net/socket/Client.h"
#include "framework/net/socket/SocketMessageHandler.h"
#include "framework/net/socket/TcpSocketClient.h"
#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/PayloadCodec.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace SocketTest::SocketClientTests {

using KorvFramework::Socket::MessageEntity;
using KorvFramework::Socket::PayloadCodec;
using KorvFramework::Socket::SocketClient;
using KorvFramework::Socket::TCPState;

namespace {

constexpr double Frame = 1.0 / 60.0;
const std::string Handshake = R"({"type":"handshake","from":"p1"})";

// A SocketClient in a fresh virtual-clock application, recording the game time of every
// callback. Frames wait for a new attempt's outcome first, so that outcome always lands in
// the next frame whatever the machine's speed.
class SocketClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::NetworkReachability::SetOverrideForTesting(
            Engine::Reachability::ReachableViaLocalAreaNetwork);
        auto* object = Engine::SceneObject::Create("SocketClient");
        socket = object->AddComponent<SocketClient>();
        socket->HeartbeatContent = Handshake;
        socket->TransportKey = TestKey;
        socket->OnConnecting = [this] {
            attempts.push_back(Now());
            fresh = true;
        };
        socket->OnConnected = [this] {
            connectedAt.push_back(Now());
            fresh = false;
        };
        socket->OnDisconnected = [this] {
            disconnectedAt.push_back(Now());
            fresh = false;
        };
        socket->OnLost = [this](int count) { lost.emplace_back(count, Now()); };
        socket->OnReceiveMessage = [this](const MessageEntity& m) {
            messages.push_back(m.Message);
            messageFrames.push_back(Engine::Time::FrameCount());
            if (answerPongs && KorvFramework::SocketMessageHandler::ReadEnvelope(m.Message).IsHandshake()) {
                socket->UpdateLastPong();
            }
        };
    }
    void TearDown() override {
        Engine::Application::ResetForTesting();
        Engine::NetworkReachability::SetOverrideForTesting(std::nullopt);
    }

    static double Now() { return Engine::Time::GameTime(); }

    void RunFrame() {
        if (fresh) {
            PumpUntil([&] {
                auto* tcp = socket->CurrentClient();
                auto* client = tcp ? tcp->GetClient() : nullptr;
                return client == nullptr || (!client->Connecting() && client->ReceivePipeCount() > 0);
            });
        }
        Engine::Application::Instance().RunFrame();
    }
    void RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double end = Now() + maxSeconds;
        while (!done() && Now() < end) {
            RunFrame();
        }
    }
    void ConnectTo(LoopbackServer& server) {
        socket->Host = server.Address();
        socket->Port = server.Port();
        socket->Connect();
        RunUntil([&] { return !connectedAt.empty(); }, 1);
        ASSERT_EQ(connectedAt.size(), 1u);
        // The client is up once the kernel has completed the handshake; the server thread may
        // not have accepted the connection yet.
        ASSERT_TRUE(server.WaitForConnections(1));
    }

    LogCapture log;
    SocketClient* socket = nullptr;
    bool fresh = false;
    bool answerPongs = false;
    std::vector<double> attempts;
    std::vector<double> connectedAt;
    std::vector<double> disconnectedAt;
    std::vector<std::pair<int, double>> lost;
    std::vector<std::string> messages;
    std::vector<uint64_t> messageFrames;
};

} // namespace

TEST_F(SocketClientFixture, SocketManagerIsUniqueAndSurvivesSceneChanges) {
    EXPECT_EQ(&SocketClient::Instance(), socket);
    auto* second = Engine::SceneObject::Create("Another");
    second->AddComponent<SocketClient>();
    Engine::WeakPtr<Engine::SceneObject> secondHandle(second);
    Engine::Application::Instance().RunFrame();
    EXPECT_FALSE(secondHandle.IsAlive());
    EXPECT_EQ(&SocketClient::Instance(), socket);

    Engine::WeakPtr<Engine::SceneObject> handle(socket->GetSceneObject());
    Engine::SceneManager::ChangeScene("Next", [](Engine::Scene&) {});
    Engine::Application::Instance().RunFrame();
    ASSERT_TRUE(handle.IsAlive());
    EXPECT_EQ(&SocketClient::Instance(), socket);

    Engine::SceneObject::Destroy(socket->GetSceneObject());
    Engine::Application::Instance().RunFrame();
    try {
        SocketClient::Instance();
        FAIL() << "no error without a manager";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "无法获取SocketClient实例");
    }
}

TEST_F(SocketClientFixture, SocketConnectsSendsHeartbeatsAndStaysUpWhileAnswered) {
    LoopbackServer server; // echoes every heartbeat back
    answerPongs = true;
    ConnectTo(server);
    EXPECT_EQ(socket->NetworkState(), TCPState::Connected);
    EXPECT_TRUE(socket->IsHeartbeatRunning());
    // Frames run much faster than real time here, so each one first waits until every
    // heartbeat sent so far has come back into the receive pipe.
    const double end = Now() + 31;
    while (Now() < end) {
        PumpUntil([&] {
            return messages.size() + socket->CurrentClient()->GetClient()->ReceivePipeCount() >=
                   log.Count("Send: ");
        });
        Engine::Application::Instance().RunFrame();
    }
    EXPECT_TRUE(lost.empty());
    EXPECT_TRUE(disconnectedAt.empty());
    // One heartbeat at once, then one every 5 seconds.
    EXPECT_GE(server.Frames(0).size(), 7u);
    EXPECT_EQ(PayloadCodec::Decode(server.Frames(0)[0], TestKey), Handshake);
    for (const char* line : {"[SocketClient] Socket连接中...", "[SocketClient] Socket连接成功!!!",
                             "[SocketClient] 开始心跳发送..."}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
}

TEST_F(SocketClientFixture, SocketHeartbeatTimeoutReconnectsOnANewSocket) {
    LoopbackServer server("127.0.0.1", /*echo*/ false);
    ConnectTo(server);
    const double up = connectedAt[0];
    RunUntil([&] { return connectedAt.size() == 2; }, 30);
    ASSERT_EQ(lost.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lost[i].first, i + 1);
        EXPECT_NEAR(lost[i].second - up, 5.0 * (i + 1), 2 * Frame);
    }
    ASSERT_EQ(disconnectedAt.size(), 1u);
    EXPECT_NEAR(disconnectedAt[0] - up, 20.0, 2 * Frame);
    // The reconnection made at once closed the old socket and opened a new one.
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_NEAR(attempts[1], disconnectedAt[0], Frame / 2);
    EXPECT_TRUE(server.WaitForClosed(0));
    EXPECT_TRUE(server.WaitForConnections(2));
    EXPECT_EQ(socket->NetworkState(), TCPState::Connected);
    EXPECT_EQ(log.Count("Heartbeat timeout"), 1u);
    EXPECT_TRUE(log.Contains("[SocketClient] Socket断开连接!!!"));
}

TEST_F(SocketClientFixture, SocketReconnectionAlternatesImmediateAndDelayedAttempts) {
    socket->Host = "127.0.0.1";
    socket->Port = LoopbackServer::UnusedPort();
    socket->Connect();
    RunUntil([&] { return attempts.size() >= 8; }, 40);
    ASSERT_GE(attempts.size(), 8u);
    for (size_t i = 1; i < 8; ++i) {
        const double gap = attempts[i] - attempts[i - 1];
        if (i % 2 == 1) {
            EXPECT_LE(gap, 1.5 * Frame) << "attempt " << i << " should follow the failure at once";
        } else {
            EXPECT_NEAR(gap, 5.0, 1.5 * Frame) << "attempt " << i << " should wait the interval";
        }
    }
    // Every failed attempt was reported.
    EXPECT_GE(disconnectedAt.size(), attempts.size() - 1);
    EXPECT_LE(disconnectedAt.size(), attempts.size());
    EXPECT_GE(log.Count("[SocketClient] 重连中..."), 7u);
}

TEST_F(SocketClientFixture, SocketNoAttemptsWithoutNetworkUntilItReturns) {
    LoopbackServer server;
    answerPongs = true;
    ConnectTo(server);
    // The answer to the heartbeat sent on connecting comes back whenever the server's threads
    // get to it. Landing after the network returns, it would rightly revive this link (an
    // answer with network means up) and no new attempt would follow; take it in while up.
    ASSERT_TRUE(PumpUntil([&] { return socket->CurrentClient()->GetClient()->ReceivePipeCount() > 0; }));
    RunFrame();
    ASSERT_EQ(messages.size(), 1u);
    Engine::NetworkReachability::SetOverrideForTesting(Engine::Reachability::NotReachable);
    RunFrame();
    ASSERT_EQ(disconnectedAt.size(), 1u);
    const double lossAt = disconnectedAt[0];
    RunUntil([] { return false; }, 12);
    EXPECT_EQ(attempts.size(), 1u);
    EXPECT_EQ(disconnectedAt.size(), 1u);
    EXPECT_EQ(socket->NetworkState(), TCPState::Disconnected);
    EXPECT_EQ(log.Count("LostNetwork"), 1u);

    Engine::NetworkReachability::SetOverrideForTesting(Engine::Reachability::ReachableViaLocalAreaNetwork);
    RunUntil([&] { return connectedAt.size() == 2; }, 6);
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_NEAR(attempts[1] - lossAt, 15.0, 1.5 * Frame); // the next step of the routine
    EXPECT_TRUE(server.WaitForConnections(2));
    EXPECT_TRUE(server.WaitForClosed(0));
}

TEST_F(SocketClientFixture, SocketDeliversOneMessagePerFrameInArrivalOrder) {
    LoopbackServer server("127.0.0.1", false);
    ConnectTo(server);
    std::string burst;
    for (int i = 0; i < 3; ++i) {
        KorvFramework::Socket::FrameCodec::AppendFrame(
            burst, PayloadCodec::Encode("{\"type\":\"m" + std::to_string(i) + "\"}", TestKey));
    }
    server.SendRaw(0, burst);
    ASSERT_TRUE(PumpUntil([&] { return socket->CurrentClient()->GetClient()->ReceivePipeCount() == 3; }));
    for (int i = 0; i < 3; ++i) {
        RunFrame();
        ASSERT_EQ(messages.size(), static_cast<size_t>(i + 1));
    }
    EXPECT_EQ(messages,
              (std::vector<std::string>{"{\"type\":\"m0\"}", "{\"type\":\"m1\"}", "{\"type\":\"m2\"}"}));
    EXPECT_EQ(messageFrames[1], messageFrames[0] + 1);
    EXPECT_EQ(messageFrames[2], messageFrames[1] + 1);
}

TEST_F(SocketClientFixture, SocketConnectWhileConnectedReplacesTheLinkSilently) {
    LoopbackServer server;
    ConnectTo(server);
    socket->Connect();
    EXPECT_TRUE(server.WaitForClosed(0));
    RunUntil([&] { return connectedAt.size() == 2; }, 1);
    EXPECT_EQ(connectedAt.size(), 2u);
    EXPECT_TRUE(disconnectedAt.empty());
    EXPECT_TRUE(server.WaitForConnections(2));
}

TEST_F(SocketClientFixture, SocketQuitDisconnectsWithoutCallbacks) {
    LoopbackServer server;
    ConnectTo(server);
    Engine::Application::Instance().RaiseQuit();
    EXPECT_TRUE(server.WaitForClosed(0));
    EXPECT_EQ(socket->CurrentClient(), nullptr);
    EXPECT_FALSE(socket->IsHeartbeatRunning());
    RunUntil([] { return false; }, 1);
    EXPECT_TRUE(disconnectedAt.empty());
    EXPECT_EQ(server.ConnectionCount(), 1u);
}

TEST_F(SocketClientFixture, SocketDisconnectReportsDisconnectedAndStaysDown) {
    LoopbackServer server;
    socket->Host = server.Address();
    socket->Port = server.Port();
    socket->Connect();
    EXPECT_EQ(socket->NetworkState(), TCPState::Connecting);
    socket->Disconnect();
    EXPECT_EQ(socket->NetworkState(), TCPState::Disconnected) << "closed while connecting";

    ConnectTo(server);
    EXPECT_EQ(socket->NetworkState(), TCPState::Connected);
    socket->Disconnect();
    EXPECT_EQ(socket->NetworkState(), TCPState::Disconnected) << "closed while connected";
    const size_t attemptsBefore = attempts.size();
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(socket->NetworkState(), TCPState::Disconnected);
    EXPECT_EQ(attempts.size(), attemptsBefore) << "no reconnection after a wanted close";
    EXPECT_TRUE(disconnectedAt.empty());
}

TEST_F(SocketClientFixture, SocketBackgroundHeartbeatRunsOnlyWhilePausedAndConnected) {
    auto& timers = Engine::TimerService::Shared();
    socket->NeedBackgroundConnect = true;
    socket->ReconnectInterval = 1;
    const size_t baseline = timers.PendingCount();
    Engine::Application::Instance().RaisePause(true); // not connected: no timer
    EXPECT_EQ(timers.PendingCount(), baseline);
    Engine::Application::Instance().RaisePause(false);

    LoopbackServer server("127.0.0.1", false);
    ConnectTo(server);
    const size_t before = server.WaitForFrames(0, 1).size(); // the foreground heartbeat
    Engine::Application::Instance().RaisePause(true);
    // At once, then after one interval, with no frame running.
    EXPECT_EQ(server.WaitForFrames(0, before + 1, std::chrono::milliseconds(500)).size(), before + 1);
    EXPECT_EQ(server.WaitForFrames(0, before + 2, std::chrono::milliseconds(2500)).size(), before + 2);
    Engine::Application::Instance().RaisePause(false);
    EXPECT_EQ(timers.PendingCount(), baseline);
}

// A server whose packets are dropped answers no connect: each attempt ends at the connect
// timeout and the reconnection goes on, instead of one attempt waiting for minutes.
TEST_F(SocketClientFixture, SocketAttemptThatGetsNoAnswerEndsAtItsTimeoutAndTheNextFollows) {
    SilentListener silent;
    socket->Host = "127.0.0.1";
    socket->Port = silent.Port();
    socket->ConnectTimeout = 1;
    socket->Connect();
    RunUntil([&] { return attempts.size() >= 2; }, 30);
    ASSERT_GE(attempts.size(), 2u);
    EXPECT_TRUE(connectedAt.empty());
    EXPECT_GE(disconnectedAt.size(), 1u);
    EXPECT_TRUE(log.Contains("reason=connection timed out"));
}

// A step of the reconnection routine that throws (here the owner's OnConnecting) ends that
// routine; the next loss must start a new one, or the link stays down for good.
TEST_F(SocketClientFixture, SocketReconnectionRestartsAfterAStepThatThrew) {
    socket->Host = "127.0.0.1";
    socket->Port = LoopbackServer::UnusedPort();
    bool thrown = false;
    socket->OnConnecting = [this, &thrown] {
        attempts.push_back(Now());
        fresh = true;
        // The second attempt is the first step of the first reconnection routine.
        if (attempts.size() == 2 && !thrown) {
            thrown = true;
            throw std::runtime_error("owner failed");
        }
    };
    socket->Connect();
    RunUntil([&] { return attempts.size() >= 5; }, 30);
    EXPECT_TRUE(thrown);
    EXPECT_GE(attempts.size(), 5u);
    EXPECT_TRUE(log.Contains("owner failed"));
}

// A heartbeat step that throws (here the owner's OnLost) is logged and the same routine goes
// on in its own rhythm, so a silent server still ends in a heartbeat timeout.
TEST_F(SocketClientFixture, SocketHeartbeatGoesOnAfterAStepThatThrew) {
    LoopbackServer server("127.0.0.1", /*echo*/ false);
    ConnectTo(server);
    bool thrown = false;
    bool runningAfterThrow = false;
    socket->OnLost = [this, &thrown](int count) {
        lost.emplace_back(count, Now());
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("owner failed");
        }
    };
    RunUntil([&] { return thrown; }, 10);
    RunFrame();
    runningAfterThrow = socket->IsHeartbeatRunning();
    RunUntil([&] { return !disconnectedAt.empty(); }, 40);
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(runningAfterThrow);
    EXPECT_TRUE(log.Contains("owner failed"));
    ASSERT_EQ(disconnectedAt.size(), 1u);
    EXPECT_EQ(log.Count("Heartbeat timeout"), 1u);
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(lost.back().first, 3);
    // The beat after the failing one comes a whole period later, not at once.
    ASSERT_GE(lost.size(), 2u);
    EXPECT_NEAR(lost[1].second - lost[0].second, socket->HeartbeatInverval, 2 * Frame);
}

} // namespace SocketTest::SocketClientTests
