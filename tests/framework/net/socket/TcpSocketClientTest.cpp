/*
 * Drives the socket client over real loopback connections and checks its events, its log lines and
 * the bytes the server receives. The fixture turns client callbacks into counters and lists, and
 * the tests pump Tick until these reach the expected state. Reachability, the wall clock and name
 * lookup are replaced through process-wide hooks, which have to be put back before the next test.
 * Some tests use Client or the send pipe directly, below the layer that encodes payloads and
 * counts heartbeats.
 */
#include "framework/net/socket/TcpSocketClient.h"

#include "LoopbackServer.h"
#include "SocketTestSupport.h"
#include "engine/core/WallClock.h"
#include "engine/platform/NetworkReachability.h"
#include "framework/net/socket/Client.h"
#include "framework/net/socket/MagnificentSendPipe.h"
#include "framework/net/socket/Resolver.h"
#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/PayloadCodec.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace SocketTest::TcpSocketClientTests {

using KorvFramework::Socket::Client;
using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::MagnificentSendPipe;
using KorvFramework::Socket::MessageEntity;
using KorvFramework::Socket::PayloadCodec;
using KorvFramework::Socket::TcpSocketClient;

namespace {

// A TcpSocketClient wired to record its events, against a loopback server.
class SocketTransportTest : public ::testing::Test {
protected:
    // Some tests call this again inside a loop to get a new client per case; the assignment then
    // destroys the client built before. The reachability override keeps the result independent of
    // the machine's own network.
    void SetUp() override {
        Engine::NetworkReachability::SetOverrideForTesting(
            Engine::Reachability::ReachableViaLocalAreaNetwork);
        client = std::make_unique<TcpSocketClient>(16384, TestKey);
        client->OnConnected = [this] { ++connected; };
        client->OnDisconnected = [this] { ++disconnected; };
        // The callbacks run inside calls the test itself makes, such as Tick, so the plain
        // counters and vectors they fill need no lock.
        client->OnReceiveMessage = [this](const MessageEntity& m) { messages.push_back(m); };
        client->OnHeartbeatLost = [this](int count) { lost.push_back(count); };
    }
    void TearDown() override {
        // The client goes first: its callbacks point into this fixture and its receive thread
        // reads the clock that is reset below.
        client.reset();
        Engine::NetworkReachability::SetOverrideForTesting(std::nullopt);
        Engine::WallClock::Reset();
    }

    // An ASSERT that fails in here leaves only this helper, not the test that called it. The wait
    // asks for exactly one connect event, so a test that connects several times must set the
    // counter back to 0 in between.
    void ConnectTo(LoopbackServer& server) {
        client->Connect(server.Address(), server.Port());
        ASSERT_TRUE(PumpUntil([&] { return connected == 1; }, [&] { client->Tick(1); }));
        // The client can be connected before the server has taken the connection in; tests address
        // it as index 0 right afterwards.
        ASSERT_TRUE(server.WaitForConnections(1));
    }
    // More messages than asked for also end the wait, so a test that cares about the exact number
    // has to check it separately.
    bool WaitForMessages(size_t count) {
        return PumpUntil([&] { return messages.size() >= count; }, [&] { client->Tick(1); });
    }
    bool WaitForDisconnect() {
        return PumpUntil([&] { return disconnected >= 1; }, [&] { client->Tick(1); });
    }

    // Declared before the client so that it is destroyed after it, and lines logged while the
    // client shuts down still find their sink.
    LogCapture log;
    std::unique_ptr<TcpSocketClient> client;
    int connected = 0;
    int disconnected = 0;
    std::vector<MessageEntity> messages;
    std::vector<int> lost;
};

// Builds a length header with no payload behind it, to announce sizes that are never sent. The
// explicit length of 2 keeps zero bytes, at which a plain C string would end.
std::string Header(size_t length) {
    char h[2];
    FrameCodec::WriteHeader(h, length);
    return std::string(h, 2);
}

} // namespace

TEST_F(SocketTransportTest, SocketEchoRoundTripOfTextMessages) {
    LoopbackServer server;
    ConnectTo(server);
    client->Send(R"({"type":"openBox","from":"p1"})");
    // A character of several UTF-8 bytes shows that the text survives encoding, framing and
    // decoding byte for byte.
    client->Send("猫");
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ(messages[0].Message, R"({"type":"openBox","from":"p1"})");
    EXPECT_EQ(messages[1].Message, "猫");
    // No wait is needed here: both echoes have come back, so the server must already hold both
    // frames.
    const auto frames = server.Frames(0);
    ASSERT_EQ(frames.size(), 2u);
    // The server sees the encoded payload, whereas the log line checked below carries the readable
    // text.
    EXPECT_EQ(frames[0], PayloadCodec::Encode(R"({"type":"openBox","from":"p1"})", TestKey));
    EXPECT_TRUE(log.Contains("Send: {\"type\":\"openBox\""));
}

TEST_F(SocketTransportTest, SocketHeaderOutsideLimitClosesTheConnection) {
    struct Case {
        size_t header;
        bool closes;
    };
    // The limit is 16384: 0 is below the valid range, 16385 is one above it, 65535 is the largest
    // value two bytes can hold, and 16384 itself must still pass.
    for (const Case c : {Case{0, true}, Case{16385, true}, Case{65535, true}, Case{16384, false}}) {
        SCOPED_TRACE(c.header);
        SetUp();
        LoopbackServer server(/*address*/ "127.0.0.1", /*echo*/ false);
        ConnectTo(server);
        if (c.closes) {
            // Only the two header bytes are sent, so the client has to refuse on the announced
            // length without waiting for a payload.
            server.SendRaw(0, Header(c.header));
            ASSERT_TRUE(WaitForDisconnect());
            // The log keeps the lines of earlier cases; the byte count in the text ties the match
            // to this one.
            EXPECT_TRUE(log.Contains("ReadMessageBlocking: possible header attack with a header of: " +
                                     std::to_string(c.header) + " bytes."));
            EXPECT_TRUE(server.WaitForClosed(0));
            // After a close from below the inner client still exists and can be asked; only
            // Disconnect on the outer client drops it.
            EXPECT_FALSE(client->GetClient()->Connected());
        } else {
            // The longest text that fits encodes to exactly the limit.
            const std::string text(6143, 'q');
            const std::string payload = PayloadCodec::Encode(text, TestKey);
            ASSERT_EQ(payload.size(), c.header);
            server.SendRaw(0, Header(payload.size()) + payload);
            ASSERT_TRUE(WaitForMessages(1));
            EXPECT_EQ(messages[0].Message, text);
            EXPECT_EQ(disconnected, 0);
            EXPECT_TRUE(client->GetClient()->Connected());
        }
        client.reset();
        // ConnectTo waits for the counter to equal 1, so a value left from this case would make
        // the next one fail.
        connected = disconnected = 0;
        messages.clear();
    }
}

TEST_F(SocketTransportTest, SocketLongestTextIsSentAndOneByteMoreIsRefused) {
    LoopbackServer server("127.0.0.1", false);
    ConnectTo(server);
    // One character more than 6143 lengthens the encoded payload by 24, from 16384 to 16408,
    // because encoded sizes grow in steps. The check applies to the encoded size, not to the
    // length of the text.
    client->Send(std::string(6144, 'x'));
    EXPECT_TRUE(log.Contains("Client.Send: message too big: 16408. Limit: 16384"));
    client->Send(std::string(6143, 'y'));
    const auto frames = server.WaitForFrames(0, 1);
    // The refused message left nothing on the wire: the first frame the server gets is the 'y'
    // text sent after it.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].size(), 16384u);
    EXPECT_EQ(PayloadCodec::Decode(frames[0], TestKey), std::string(6143, 'y'));
    EXPECT_TRUE(client->GetClient()->Connected());
}

TEST_F(SocketTransportTest, SocketSendingWhileNotConnectedIsRefused) {
    // A bare client that never had Connect called; Send has to report the refusal by its result as
    // well as in the log.
    Client raw(16384);
    EXPECT_FALSE(raw.Send("abc"));
    EXPECT_TRUE(log.Contains("Client.Send: not connected!"));
}

TEST_F(SocketTransportTest, SocketSendPipeMergesEveryWaitingMessageIntoOnePacket) {
    MagnificentSendPipe pipe;
    pipe.Enqueue("first");
    pipe.Enqueue(std::string(300, 's'));
    pipe.Enqueue("3");
    std::vector<char> packet;
    size_t size = 0;
    // The batch is three frames, each with a two-byte header: 7 + 302 + 3 = 312 bytes. The size
    // output gives that length, while the vector may be longer.
    ASSERT_TRUE(pipe.DequeueAndSerializeAll(packet, size));
    std::string expected;
    FrameCodec::AppendFrame(expected, "first");
    FrameCodec::AppendFrame(expected, std::string(300, 's'));
    FrameCodec::AppendFrame(expected, "3");
    EXPECT_EQ(std::string(packet.data(), size), expected);
    EXPECT_EQ(pipe.Count(), 0u);
    // An empty pipe reports false, which tells the caller that there is nothing to write.
    EXPECT_FALSE(pipe.DequeueAndSerializeAll(packet, size));

    // The packet buffer is reused, never shrunk: a later, smaller batch fits in place.
    const size_t capacity = packet.size();
    pipe.Enqueue("again");
    ASSERT_TRUE(pipe.DequeueAndSerializeAll(packet, size));
    // Two header bytes plus the five of "again". Bytes of the older, larger batch can still follow
    // them in the buffer, so a reader must go by size and not by packet.size().
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(packet.size(), capacity);
    EXPECT_EQ(std::string(packet.data() + 2, 5), "again");
}

TEST_F(SocketTransportTest, SocketMessagesOfOneFrameArriveInOrderEachWithItsHeader) {
    LoopbackServer server("127.0.0.1", false);
    ConnectTo(server);
    std::vector<std::string> sent;
    // The sends follow each other without a pause, so several can share one packet. The server can
    // tell them apart only by their headers, and frame i must hold text i.
    for (int i = 0; i < 50; ++i) {
        sent.push_back("{\"n\":" + std::to_string(i) + "}");
        client->Send(sent.back());
    }
    const auto frames = server.WaitForFrames(0, sent.size());
    ASSERT_EQ(frames.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(PayloadCodec::Decode(frames[i], TestKey), sent[i]);
    }
}

TEST_F(SocketTransportTest, SocketSplitAndMergedSegmentsAreReassembled) {
    LoopbackServer server("127.0.0.1", false);
    ConnectTo(server);
    std::vector<std::string> texts = {"{\"a\":1}", std::string(5000, 'b'), "{}", "{\"c\":\"猫\"}"};
    std::string stream;
    for (const auto& t : texts) {
        FrameCodec::AppendFrame(stream, PayloadCodec::Encode(t, TestKey));
    }
    // First one byte (half a header), then a cut inside the second payload, then the rest
    // merged, each with a pause so that the reads really see the pieces apart.
    const std::vector<size_t> cuts = {1, 40, 2000, stream.size()};
    size_t from = 0;
    // The cuts are offsets into the whole stream, not lengths: the pieces are 1, 39 and 1960
    // bytes, then everything left.
    for (size_t to : cuts) {
        server.SendRaw(0, std::string_view(stream).substr(from, to - from));
        from = to;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(WaitForMessages(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(messages[i].Message, texts[i]);
    }
    // Partial reads must count as incomplete data, not as a broken link.
    EXPECT_EQ(disconnected, 0);
}

TEST_F(SocketTransportTest, SocketMessageTimeIsTheArrivalOnTheReceiveThread) {
    // Outlives the test body: the receive thread reads the clock until TearDown ends the client,
    // after the body's locals are gone.
    static std::atomic<int64_t> now;
    now = 1'700'000'000'000;
    // The lambda can do without a capture because the variable is static; it is atomic because the
    // receive thread reads it while the test changes it.
    Engine::WallClock::SetSourceForTesting([] { return now.load(); });
    LoopbackServer server("127.0.0.1", false);
    ConnectTo(server);
    server.SendFrame(0, PayloadCodec::Encode("{\"type\":\"late\"}", TestKey));
    // Pumps without Tick on purpose: the message has to lie in the receive pipe, already stamped,
    // before the clock moves on.
    ASSERT_TRUE(PumpUntil([&] { return client->GetClient()->ReceivePipeCount() == 1; }));
    now = 1'700'000'009'000; // handled frames later
    client->Tick(1);
    ASSERT_EQ(messages.size(), 1u);
    // Had the time been taken at delivery, it would be 9000 higher.
    EXPECT_EQ(messages[0].Time, 1'700'000'000'000);
}

TEST_F(SocketTransportTest, SocketUndecodablePayloadIsDroppedAndTheLinkStays) {
    LoopbackServer server("127.0.0.1", false);
    ConnectTo(server);
    const std::string otherKey = PayloadCodec::Encode("{\"type\":\"x\"}", "0therKey");
    // Three ways to fail: text that looks like hex but is no valid payload, text that is not hex,
    // and a payload encoded with another key. Each is framed correctly, so the stream stays in
    // step and the next header is found.
    for (const std::string& bad : {std::string("0123ABCD"), std::string("nothex!!"), otherKey}) {
        server.SendFrame(0, bad);
    }
    server.SendFrame(0, PayloadCodec::Encode("{\"type\":\"ok\"}", TestKey));
    // The good frame was sent last and frames are handled in order, so its arrival means the three
    // bad ones have been dealt with and their errors can be counted without another wait.
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(messages[0].Message, "{\"type\":\"ok\"}");
    EXPECT_EQ(log.Count("OnData error: "), 3u);
    EXPECT_EQ(disconnected, 0);
    EXPECT_TRUE(client->GetClient()->Connected());
}

TEST_F(SocketTransportTest, SocketListenerErrorIsLoggedAndTheLinkStays) {
    LoopbackServer server;
    ConnectTo(server);
    client->OnReceiveMessage = [this](const MessageEntity& m) {
        // Records the message before throwing, since the wait below counts these entries. Two
        // messages are sent to show that the first error does not stop the second delivery.
        messages.push_back(m);
        throw std::runtime_error("listener failed");
    };
    client->Send("{}");
    client->Send("{}");
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ(log.Count("OnData error: listener failed"), 2u);
}

TEST_F(SocketTransportTest, SocketConnectFailuresEndInOneDisconnect) {
    // An empty host or port 0 is turned down before an attempt begins: a log line each, and no
    // disconnect event even after further ticks.
    client->Connect("", 10810);
    client->Connect("127.0.0.1", 0);
    EXPECT_EQ(log.Count("ip or port is invalid"), 2u);
    client->Tick(10);
    EXPECT_EQ(disconnected, 0);

    const int port = LoopbackServer::UnusedPort();
    // Here the arguments are valid but nobody listens on the port, so the attempt starts and
    // fails. The failure arrives as a disconnect event with no connect event before it.
    client->Connect("127.0.0.1", port);
    ASSERT_TRUE(WaitForDisconnect());
    EXPECT_EQ(connected, 0);
    EXPECT_TRUE(log.Contains("Client Recv: failed to connect to ip=127.0.0.1 port=" + std::to_string(port) +
                             " reason="));
    EXPECT_TRUE(client->IsDisconnected());
}

// Without a limit of its own the attempt would wait for the system's, minutes while nothing
// answers, and no reconnection could start meanwhile.
TEST_F(SocketTransportTest, SocketConnectThatGetsNoAnswerFailsAtItsTimeout) {
    SilentListener silent;
    // Has to be set before Connect, and has to be short, because WaitForDisconnect gives up after
    // 3000 milliseconds.
    client->GetClient()->ConnectTimeout = 300;
    client->Connect("127.0.0.1", silent.Port());
    ASSERT_TRUE(WaitForDisconnect());
    EXPECT_EQ(connected, 0);
    EXPECT_TRUE(log.Contains("Client Recv: failed to connect to ip=127.0.0.1 port=" +
                             std::to_string(silent.Port()) + " reason=connection timed out"));
    // With the attempt marked as over, a new one can be started.
    EXPECT_FALSE(client->GetClient()->Connecting());
}

TEST_F(SocketTransportTest, SocketPeerCloseRaisesDisconnected) {
    LoopbackServer server;
    ConnectTo(server);
    server.Close(0);
    ASSERT_TRUE(WaitForDisconnect());
    // Further ticks after the close must not raise the event again, hence the exact count of 1.
    client->Tick(5);
    EXPECT_EQ(disconnected, 1);
    EXPECT_FALSE(client->GetClient()->Connected());
}

TEST_F(SocketTransportTest, SocketDisconnectClosesTheSocketAndDropsTheClient) {
    LoopbackServer server;
    ConnectTo(server);
    client->Disconnect();
    EXPECT_EQ(client->GetClient(), nullptr);
    EXPECT_TRUE(server.WaitForClosed(0));
    // The outer client outlives the inner one, so a late Send must end in a log line instead of
    // reaching through the null pointer.
    client->Send("{}");
    EXPECT_TRUE(log.Contains("Client is null"));
}

TEST_F(SocketTransportTest, SocketDisconnectEndsAnAttemptStillConnecting) {
    // A listener whose accept queue is full drops every handshake, so the attempt stays
    // connecting on this machine, with no packet leaving it.
    SilentListener silent;
    Client raw(16384);
    raw.Connect("127.0.0.1", silent.Port());
    // Gives the attempt time to get going. A refused or answered connect would be over by then, so
    // the check below shows that this one really hangs.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(raw.Connecting());
    raw.Disconnect();
    EXPECT_FALSE(raw.Connecting());
    EXPECT_FALSE(raw.Connected());
}

TEST_F(SocketTransportTest, SocketHeartbeatLossCountsThenTimesOutOnce) {
    LoopbackServer server("127.0.0.1", false);
    ConnectTo(server);
    client->SetHearbeatContent("{\"type\":\"handshake\"}");
    // One step of the heartbeat routine: check, then send.
    auto step = [&] {
        // The order matters: the check looks at the heartbeat sent in the step before. With the
        // send first, the very first step would already count a loss.
        client->CheckHeartbeatLost();
        client->SendHeartBeat();
    };
    step();
    EXPECT_TRUE(lost.empty());
    step();
    step();
    step();
    // Step 1 has nothing outstanding, then steps 2, 3 and 4 each find the previous heartbeat
    // unanswered and report 1, 2 and 3.
    EXPECT_EQ(lost, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(disconnected, 0);
    // The fifth step goes past the limit of three: it raises the disconnect in place of a fourth
    // loss report.
    step();
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(lost.size(), 3u);
    EXPECT_EQ(log.Count("Heartbeat timeout"), 1u);
    EXPECT_EQ(log.Count("Lost Heartbeat: "), 3u);
    EXPECT_TRUE(client->IsDisconnected());
    // Five steps, five frames: the fifth heartbeat goes out after the timeout was raised, so a
    // timeout by itself does not close the socket.
    EXPECT_EQ(server.WaitForFrames(0, 5).size(), 5u);
}

TEST_F(SocketTransportTest, SocketPongResetsTheLossCount) {
    LoopbackServer server;
    ConnectTo(server);
    client->SetHearbeatContent("{\"type\":\"handshake\"}");
    auto step = [&] {
        client->CheckHeartbeatLost();
        client->SendHeartBeat();
    };
    step();
    step();
    step();
    // The two losses counted so far are wiped and the outstanding heartbeat is taken as answered.
    // The next step therefore reports nothing, and the one after it starts again at 1.
    client->UpdateLastPong();
    step();
    step();
    EXPECT_EQ(lost, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(connected, 1); // a pong while up raises nothing
}

TEST_F(SocketTransportTest, SocketZeroMaxLostCountNeverTimesOut) {
    // Zero means no limit, so the count runs on past the usual three. Six rounds give five
    // reports, as the first has no earlier heartbeat to miss.
    client->MaxLostCount = 0;
    client->SetHearbeatContent("{\"type\":\"handshake\"}");
    for (int i = 0; i < 6; ++i) {
        client->CheckHeartbeatLost();
        client->SendHeartBeat(); // not connected: refused, but the flag still drops
    }
    EXPECT_EQ(lost, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(disconnected, 0);
}

TEST_F(SocketTransportTest, SocketMissingHeartbeatTextIsLoggedAndCountsAsLoss) {
    LoopbackServer server;
    ConnectTo(server);
    // No heartbeat text: nothing is sent, every period goes unanswered and the link times out.
    for (int i = 0; i < 5; ++i) {
        client->CheckHeartbeatLost();
        client->SendHeartBeat();
    }
    // The missing text is logged in each of the five rounds, including the last, in which the link
    // has already timed out.
    EXPECT_EQ(log.Count("Heartbeat content is null"), 5u);
    EXPECT_EQ(lost, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(log.Count("Heartbeat timeout"), 1u);
    EXPECT_TRUE(server.Frames(0).empty());
}

// Without a network interface other than loopback, only a loopback host stays reachable.
TEST_F(SocketTransportTest, SocketLoopbackOnlyMachineLosesTheNetworkOfARemoteHost) {
    struct Case {
        const char* host;
        bool lost;
    };
    for (const Case c : {Case{"game.example", true}, Case{"192.0.2.7", true}, Case{"127.0.0.1", false}}) {
        SCOPED_TRACE(c.host);
        SetUp();
        // SetUp has just forced a reachable network; without the override the answer comes from
        // the interface probe replaced below.
        Engine::NetworkReachability::SetOverrideForTesting(std::nullopt);
        Engine::NetworkReachability::SetInterfaceProbeForTesting([] { return false; });
        // No lookup, no connect: the host only has to be the configured one.
        KorvFramework::Socket::SetResolverForTesting([](const std::string&, int) {
            return KorvFramework::Socket::Resolution{{}, "test host"};
        });
        // The log collects over all cases, so only the difference to this count belongs to the
        // current host.
        const size_t before = log.Count("LostNetwork");
        client->Connect(c.host, 10810);
        // Several ticks, yet a single LostNetwork line is expected: the loss is noted once and not
        // on each tick.
        for (int i = 0; i < 3; ++i) {
            client->Tick(1);
        }
        EXPECT_EQ(log.Count("LostNetwork") - before, c.lost ? 1u : 0u);
        EXPECT_EQ(client->IsDisconnected(), c.lost);
        client.reset();
        // The resolver and the probe are process-wide and TearDown does not restore them. They go
        // back only after the client using them is gone.
        KorvFramework::Socket::SetResolverForTesting(nullptr);
        Engine::NetworkReachability::SetInterfaceProbeForTesting(nullptr);
        disconnected = 0;
    }
}

// A handler that throws sees its event once; the error is logged and later events still come.
TEST_F(SocketTransportTest, SocketThrowingHandlerSeesItsEventOnceAndTheErrorIsLogged) {
    struct Case {
        const char* event;
        // The hook puts the throwing handler on one event of the client, and the cause makes the
        // server bring that event about; a connect needs nothing beyond the connection itself.
        std::function<void(Client&, std::function<void()>)> hook;
        std::function<void(LoopbackServer&)> cause;
    };
    const Case cases[] = {
        {"Connected", [](Client& c, std::function<void()> h) { c.OnConnected = h; }, [](LoopbackServer&) {}},
        {"Data",
         [](Client& c, std::function<void()> h) { c.OnData = [h](std::string_view, int64_t) { h(); }; },
         [](LoopbackServer& server) {
             ASSERT_TRUE(server.WaitForConnections(1));
             // The frames are plain text because a bare Client hands on the payload as received,
             // without decoding. Two are sent so that the second proves delivery goes on after the
             // first error.
             server.SendFrame(0, "x");
             server.SendFrame(0, "y");
         }},
        {"Disconnected", [](Client& c, std::function<void()> h) { c.OnDisconnected = h; },
         [](LoopbackServer& server) {
             ASSERT_TRUE(server.WaitForConnections(1));
             server.Close(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        LoopbackServer server("127.0.0.1", /*echo*/ false);
        Client raw(16384);
        int calls = 0;
        c.hook(raw, [&calls] {
            ++calls;
            throw std::runtime_error("handler failed");
        });
        raw.Connect(server.Address(), server.Port());
        c.cause(server);
        const size_t expected = std::string(c.event) == "Data" ? 2 : 1;
        // An exception that escapes is turned into a test failure here, so the remaining ticks and
        // cases still run.
        auto tick = [&] {
            try {
                raw.Tick(1);
            } catch (...) {
                ADD_FAILURE() << "the handler's error left Tick";
            }
        };
        EXPECT_TRUE(PumpUntil([&] { return calls >= static_cast<int>(expected); }, tick));
        // The wait ends as soon as the expected calls are reached; ten more ticks would bring out
        // an event that is delivered again because its handler threw.
        for (int i = 0; i < 10; ++i) {
            tick();
        }
        EXPECT_EQ(calls, static_cast<int>(expected));
        EXPECT_EQ(log.Count(std::string("Client.Tick: the ") + c.event + " handler threw: handler failed"),
                  expected);
    }
}

// A name lookup that hangs: it returns only when released (or after a long while, so a
// client that waits for it still ends the test).
struct HangingLookup {
    // Guards the flag and both counters, which lookup threads and the test thread share. The
    // counters only grow, so waiting for "at least" a number cannot miss a change.
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int started = 0;
    int returned = 0;

    // The returned function keeps a shared pointer to this object, so a lookup still hanging after
    // its client is gone does not touch freed state.
    KorvFramework::Socket::Resolver Resolver(const std::shared_ptr<HangingLookup>& self) {
        return [self](const std::string&, int) {
            std::unique_lock lock(self->mutex);
            ++self->started;
            self->changed.notify_all();
            // Waiting gives up the mutex, so the test can read the counters and a second lookup
            // can enter while the first one hangs. A lookup that starts after the release returns
            // at once, as the flag stays set.
            self->changed.wait_for(lock, std::chrono::seconds(5), [&] { return self->released; });
            ++self->returned;
            self->changed.notify_all();
            return KorvFramework::Socket::Resolution{{}, "lookup released"};
        };
    }
    bool WaitStarted(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(3), [&] { return started >= count; });
    }
    int Returned() {
        std::lock_guard lock(mutex);
        return returned;
    }
    void ReleaseAndWait(int count) {
        std::unique_lock lock(mutex);
        released = true;
        changed.notify_all();
        // Six seconds outlast the five after which a lookup returns by itself.
        changed.wait_for(lock, std::chrono::seconds(6), [&] { return returned >= count; });
    }
};

// Ending or replacing an attempt never waits for its name lookup, however long that takes.
TEST_F(SocketTransportTest, SocketEndingAnAttemptDoesNotWaitForItsNameLookup) {
    struct Case {
        const char* name;
        // Takes the owning pointer by reference so that one of the cases can destroy the client
        // altogether.
        std::function<void(std::unique_ptr<Client>&)> end;
        int lookups;
    };
    const Case cases[] = {
        {"Disconnect", [](std::unique_ptr<Client>& c) { c->Disconnect(); }, 1},
        {"Destroy", [](std::unique_ptr<Client>& c) { c.reset(); }, 1},
        {"Reconnect",
         [](std::unique_ptr<Client>& c) {
             c->Disconnect();
             c->Connect("slow.example", 10810);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lookup = std::make_shared<HangingLookup>();
        KorvFramework::Socket::SetResolverForTesting(lookup->Resolver(lookup));
        auto raw = std::make_unique<Client>(16384);
        raw->Connect("slow.example", 10810);
        // The lookup must really be running before the attempt is ended; otherwise there would be
        // nothing to wait for and the test would prove nothing.
        ASSERT_TRUE(lookup->WaitStarted(1));
        c.end(raw);
        // The lookup is not released yet, so a count of 1 would mean that ending the attempt
        // blocked until the lookup's own five seconds had run out.
        EXPECT_EQ(lookup->Returned(), 0) << "the main thread waited for the lookup";
        if (c.lookups > 1) {
            // The second attempt reaches its own lookup while the first still hangs, so the old
            // one does not hold up the new one.
            EXPECT_TRUE(lookup->WaitStarted(c.lookups));
            EXPECT_TRUE(raw->Connecting());
        }
        raw.reset();
        EXPECT_EQ(lookup->Returned(), 0);
        // Lets the abandoned lookups finish, two in the reconnect case, before the resolver is put
        // back and the next case begins.
        lookup->ReleaseAndWait(c.lookups);
        KorvFramework::Socket::SetResolverForTesting(nullptr);
    }
}

TEST_F(SocketTransportTest, SocketNetworkLossRaisesOneDisconnectAndPongBringsItBack) {
    LoopbackServer server;
    ConnectTo(server);
    Engine::NetworkReachability::SetOverrideForTesting(Engine::Reachability::NotReachable);
    for (int i = 0; i < 5; ++i) {
        client->Tick(1);
    }
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(log.Count("LostNetwork"), 1u);
    // Still no network: a pong does not bring the link up.
    client->UpdateLastPong();
    EXPECT_EQ(connected, 1);
    Engine::NetworkReachability::SetOverrideForTesting(Engine::Reachability::ReachableViaCarrierDataNetwork);
    // The same call that was ignored without a network now raises a second connect event, although
    // Connect is not called again: the network loss had marked the link as down, and a pong with
    // the network back marks it as up.
    client->UpdateLastPong();
    EXPECT_EQ(connected, 2);
    EXPECT_FALSE(client->IsDisconnected());
}

} // namespace SocketTest::TcpSocketClientTests
