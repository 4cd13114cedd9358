/*
 * Tests the echo server at two levels: inside this process, through its counters and replies, and
 * as a separate program, through its printed lines and exit code. The in-process tests use either
 * the real transport client, which has to be ticked while waiting, or a raw socket that can send
 * malformed frames. Server counters change on their own schedule, so checks on them mostly poll
 * before comparing. The program tests fork the binary with its output on a pipe, read that pipe,
 * then reap the child.
 */
#include "app/echo/EchoServer.h"

#include "engine/platform/NetworkReachability.h"
#include "framework/net/socket/TcpSocketClient.h"
#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "tests/framework/net/socket/SocketTestSupport.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using KestroCatEcho::EchoServer;
using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::MessageEntity;
using KorvFramework::Socket::PayloadCodec;
using KorvFramework::Socket::TcpSocketClient;
using SocketTest::PumpUntil;
using SocketTest::TestKey;

namespace {

// A blocking loopback socket for writing frames the transport client would never send.
class RawPeer {
public:
    // A constructor cannot use gtest's fatal assertions, so a failed connect is only recorded in
    // `connected`, which the test asserts before sending anything.
    explicit RawPeer(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        // Limits each receive to three seconds; without it a reply that never comes would block
        // the test forever.
        timeval timeout{3, 0};
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    ~RawPeer() { ::close(_fd); }

    // With MSG_NOSIGNAL a write to a closed connection fails the assertion instead of killing the
    // test process with SIGPIPE. A failure here returns from this method only, not from the
    // calling test.
    void Send(const std::string& bytes) {
        ASSERT_EQ(::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // Reads one frame's payload; empty when the peer closed or nothing came in time.
    std::string ReadPayload() {
        char header[2];
        if (!ReadExactly(header, 2)) {
            return {};
        }
        std::string payload(FrameCodec::ReadHeader(header), '\0');
        return ReadExactly(payload.data(), payload.size()) ? payload : std::string();
    }
    // Only an orderly close makes recv return 0. A timeout or a reset gives -1 and an unread reply
    // gives 1, so pending replies have to be read before asking.
    bool ClosedByPeer() {
        char byte;
        return ::recv(_fd, &byte, 1, 0) == 0;
    }

    bool connected = false;

private:
    bool ReadExactly(char* into, size_t size) {
        size_t got = 0;
        while (got < size) {
            // A stream socket may hand over fewer bytes than asked for, so the loop continues
            // after what has already arrived.
            const ssize_t n = ::recv(_fd, into + got, size - got, 0);
            if (n <= 0) {
                return false;
            }
            got += static_cast<size_t>(n);
        }
        return true;
    }
    int _fd = -1;
};

std::string Frame(const std::string& payload) {
    std::string out;
    FrameCodec::AppendFrame(out, payload);
    return out;
}

class EchoServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override outlives the fixture object, so TearDown clears it for the tests that
        // follow.
        Engine::NetworkReachability::SetOverrideForTesting(
            Engine::Reachability::ReachableViaLocalAreaNetwork);
        // Port 0 lets the system choose a free port, and Start returns the chosen one.
        port = server.Start("127.0.0.1", 0);
        ASSERT_GT(port, 0);
    }
    void TearDown() override { Engine::NetworkReachability::SetOverrideForTesting(std::nullopt); }

    SocketTest::LogCapture log;
    EchoServer server{TestKey, 2};
    int port = 0;
};

TEST_F(EchoServerTest, TheTransportClientGetsEveryTextBackInOrder) {
    TcpSocketClient client(16384, TestKey);
    bool connected = false;
    std::vector<std::string> received;
    client.OnConnected = [&] { connected = true; };
    client.OnReceiveMessage = [&](const MessageEntity& m) { received.push_back(m.Message); };
    client.Connect("127.0.0.1", port);
    ASSERT_TRUE(PumpUntil([&] { return connected; }, [&] { client.Tick(1); }));

    // Short, non-ASCII, and as long as one frame can carry after encoding.
    size_t longest = 1;
    // Stops at the last length whose encoding still fits: one more character would go past
    // MaxPayload.
    while (PayloadCodec::EncodedLength(longest + 1) <= FrameCodec::MaxPayload) {
        ++longest;
    }
    const std::vector<std::string> texts{R"({"type":"heartBeat"})", "猫が箱を開ける",
                                         std::string(longest, 'x'), "last"};
    for (const auto& text : texts) {
        client.Send(text);
    }
    // Waits for the count only; comparing the whole vectors afterwards checks both the contents
    // and the order.
    ASSERT_TRUE(PumpUntil([&] { return received.size() >= texts.size(); }, [&] { client.Tick(10); }));
    EXPECT_EQ(received, texts);

    // The echo can arrive before the server's write completion has counted its bytes.
    EXPECT_TRUE(PumpUntil([&] {
        const auto now = server.Counters();
        return now.bytesOut >= now.bytesIn;
    }));
    const auto counters = server.Counters();
    EXPECT_EQ(counters.connectionsAccepted, 1u);
    EXPECT_EQ(counters.connectionsOpen, 1u);
    EXPECT_EQ(counters.messages, texts.size());
    EXPECT_EQ(counters.undecodable, 0u);
    EXPECT_EQ(counters.bytesIn, counters.bytesOut); // the same texts under the same key
    client.Disconnect();
    EXPECT_TRUE(PumpUntil([&] { return server.Counters().connectionsOpen == 0; }));
}

TEST_F(EchoServerTest, AnUndecodablePayloadIsDroppedAndABrokenHeaderClosesTheConnection) {
    RawPeer peer(port);
    ASSERT_TRUE(peer.connected);
    // Eight characters, as a valid key has, so the payload is well formed and only the key
    // differs.
    const std::string otherKey = "0therKey";
    // Not hex, then a wrong key: both dropped, the next good frame still answered.
    peer.Send(Frame("not hex at all") + Frame(PayloadCodec::Encode("secret", otherKey)) +
              Frame(PayloadCodec::Encode("hello", TestKey)));
    // The first reply read is already the good frame's, which shows that nothing was sent back for
    // the two before it.
    EXPECT_EQ(PayloadCodec::Decode(peer.ReadPayload(), TestKey), "hello");
    EXPECT_TRUE(PumpUntil([&] { return server.Counters().undecodable == 2; }));

    // A zero-length header: the stream has lost its framing.
    peer.Send(std::string("\0\0", 2));
    EXPECT_TRUE(peer.ClosedByPeer());
    EXPECT_TRUE(PumpUntil([&] { return server.Counters().connectionsOpen == 0; }));
    const auto counters = server.Counters();
    EXPECT_EQ(counters.framingErrors, 1u);
    // The two dropped payloads count as undecodable and not as messages.
    EXPECT_EQ(counters.messages, 1u);
}

TEST(EchoServerKeyTest, AKeyThatIsNotEightBytesIsRefused) {
    // "short" has five characters and "ninechars" nine, one on each side of the required eight.
    for (const std::string key : {"", "short", "ninechars"}) {
        EXPECT_THROW(EchoServer{key}, std::invalid_argument) << key;
    }
}

// Runs the program with `args`, returning its stdout pipe and pid.
struct Child {
    // The caller owns both members: `out` has to be closed with fclose and `pid` reaped through
    // ExitCode.
    pid_t pid = -1;
    FILE* out = nullptr;
};

Child Spawn(const std::vector<std::string>& args) {
    // Built before the fork: the child only calls what is safe after it.
    std::vector<std::string> words{std::string(KESTROCAT_ECHO_BINARY)};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers are taken once `words` is complete, because adding a string later could move
    // the others and leave these dangling.
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the parent, and 127 differs from the 0 and 2 these tests expect.
        _exit(127);
    }
    ::close(pipeFds[1]);
    // The parent's write end is closed by now, so reading meets end of file once the child side
    // has closed its own.
    return Child{pid, ::fdopen(pipeFds[0], "r")};
}

// Keeps the newline, so a blank line comes back as "\n" and an empty result means end of file or
// an error.
std::string ReadLine(FILE* in) {
    char line[512];
    return std::fgets(line, sizeof(line), in) ? std::string(line) : std::string();
}

// Blocks until the child ends. Death by a signal gives -1, which no real exit code can equal.
int ExitCode(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(EchoProgramTest, PrintsItsPortEchoesAndPrintsTheCountersWhenStopped) {
    Engine::NetworkReachability::SetOverrideForTesting(Engine::Reachability::ReachableViaLocalAreaNetwork);
    Child child = Spawn({"--listen", "127.0.0.1:0", "--key", TestKey});
    // Blocks until the program prints its first line, so the test connects only after the port is
    // known.
    const std::string ready = ReadLine(child.out);
    int port = 0;
    ASSERT_EQ(std::sscanf(ready.c_str(), "kestrocat-echo ready port=%d", &port), 1) << ready;
    {
        RawPeer peer(port);
        ASSERT_TRUE(peer.connected);
        peer.Send(Frame(PayloadCodec::Encode("ping", TestKey)));
        EXPECT_EQ(PayloadCodec::Decode(peer.ReadPayload(), TestKey), "ping");
    }
    ::kill(child.pid, SIGTERM);
    const std::string stopped = ReadLine(child.out);
    // The space after the number keeps connections=1 from also matching 10 or more.
    EXPECT_NE(stopped.find("kestrocat-echo stopped connections=1 "), std::string::npos) << stopped;
    EXPECT_NE(stopped.find(" messages=1 "), std::string::npos) << stopped;
    std::fclose(child.out);
    // An unhandled SIGTERM would give -1 here, so 0 shows that the program caught the signal and
    // left normally.
    EXPECT_EQ(ExitCode(child.pid), 0);
    Engine::NetworkReachability::SetOverrideForTesting(std::nullopt);
}

TEST(EchoProgramTest, BadArgumentsStopItWithCodeTwoNamingWhatIsWrong) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char dir[] = "/tmp/echo-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string config = std::string(dir) + "/bad.toml";
    {
        FILE* f = std::fopen(config.c_str(), "w");
        std::fputs("[transport]\nkey = \"short\"\n", f);
        std::fclose(f);
    }
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // In turn: an address without a port, a port above 65535, a short key as an argument, and a
    // short key from the settings file, which is reported by its setting name.
    const std::vector<Case> cases{
        {{"--listen", "127.0.0.1", "--key", TestKey}, "--listen"},
        {{"--listen", "127.0.0.1:99999", "--key", TestKey}, "--listen"},
        {{"--key", "short"}, "8 characters"},
        {{"--defaults", dir, "--config", config}, "transport.key"},
    };
    for (const auto& c : cases) {
        Child child = Spawn(c.args);
        std::string all;
        // Reads to the end before waiting for the exit: a child blocked on a full pipe would never
        // finish.
        for (std::string line = ReadLine(child.out); !line.empty(); line = ReadLine(child.out)) {
            all += line;
        }
        std::fclose(child.out);
        EXPECT_EQ(ExitCode(child.pid), 2) << all;
        EXPECT_NE(all.find(c.named), std::string::npos) << all;
    }
    // The file goes first because rmdir removes only an empty directory.
    std::remove(config.c_str());
    ::rmdir(dir);
}

} // namespace
