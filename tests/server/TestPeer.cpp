/*
 * Runs a real server inside the test program and gives tests the clients, settings and signed
 * bodies to drive it. ServerUnderTest builds its settings with TestSettings, starts the server and
 * keeps the ports it reports; its HTTP helpers use one of them, and a SocketPeer can be opened on
 * another. An outgoing socket message goes from JSON text through the payload codec into a frame,
 * while incoming bytes go from Fill into the frame decoder and leave through Receive. The
 * receiving helpers work against a deadline, so a silent server makes them return empty-handed
 * instead of hanging.
 */
#include "tests/server/TestPeer.h"

#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "framework/util/StringExtension.h"
#include "server/GameService.h"
#include "tests/server/PgCluster.h"
#include "tests/support/TempPath.h"

#include <array>
#include <asio.hpp>
#include <cstdio>
#include <random>

#include <httplib.h>
#include <sys/wait.h>

namespace KestroCatServerTest {

using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::PayloadCodec;

TempDir::TempDir() {
    _path = TestSupport::UniqueTempPath("kc-server-test");
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    std::filesystem::remove_all(_path, ignored);
}

KorvFramework::Utility::Settings TestSettingsLayers(const std::filesystem::path& database,
                                                    const std::string& extraToml) {
    auto table = KestroCatServer::ServerSettings::LoadLayers(
        std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config", std::nullopt, false);
    // Port 0 lets the system choose a free port for each listener, so several servers can run at
    // once; the real numbers come from Start().
    table.MergeToml(
        std::string("[server]\nhttp_listen = \"127.0.0.1:0\"\nsocket_listen = \"127.0.0.1:0\"\n") +
            "admin_listen = \"127.0.0.1:0\"\n" + "database = \"" + database.string() +
            "\"\nlog_level = \"warn\"\n" + "[transport]\nkey = \"" + TestKey +
            "\"\n[account]\nclient_id = \"" + TestClientId + "\"\nclient_secret = \"" + TestSecret + "\"\n",
        "test");
    // Merged as a document of its own, because TOML forbids defining a table twice in one document
    // and the extra text may open [server] again, as the TLS tests do.
    if (!extraToml.empty()) {
        table.MergeToml(extraToml, "test-extra");
    }
    return table;
}

KestroCatServer::ServerSettings TestSettings(const std::filesystem::path& database,
                                             const std::string& extraToml) {
    return KestroCatServer::ServerSettings::FromSettings(TestSettingsLayers(database, extraToml),
                                                         database.parent_path());
}

CommandRun Output(const std::string& command) {
    CommandRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t read = 0;
    // Reads to the end of the stream before pclose, so a command that writes more than the pipe
    // holds is not left blocked or cut off.
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    // The wait status is not the exit code itself: a shell that ends with exit 3 gives 3 here, one
    // ended by a signal gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The arguments are pasted into a shell command line, so a caller has to quote values with spaces
// itself.
CommandRun RunServer(const std::string& arguments) {
    return Output(std::string(KESTROCAT_SERVER_BINARY) + " --defaults '" + KESTROCAT_SOURCE_ROOT +
                  "/config' " + arguments + " 2>&1");
}

// The socket is built on io, so io must stay declared first; members are destroyed in reverse,
// which closes the socket before its context goes.
struct SocketPeer::Link {
    asio::io_context io;
    asio::ip::tcp::socket socket{io};
};

// Connects synchronously and throws when nothing listens on the port, so a constructed peer starts
// out connected.
SocketPeer::SocketPeer(int port, const std::string& key) : _link(std::make_unique<Link>()), _key(key) {
    _link->socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    _link->socket.set_option(asio::ip::tcp::no_delay(true));
}

// Defined here and not in the header because unique_ptr can only delete a Link where the type is
// complete.
SocketPeer::~SocketPeer() = default;

nlohmann::json SocketPeer::Command(const std::string& type, const std::string& from) {
    nlohmann::ordered_json message;
    message["type"] = type;
    // Without a sender the key is left out altogether: Command("openBox") gives
    // {"type":"openBox"}, not an empty "from".
    if (!from.empty()) {
        message["from"] = from;
    }
    return nlohmann::json::parse(message.dump());
}

void SocketPeer::Send(const nlohmann::json& message) {
    std::string frame;
    FrameCodec::AppendFrame(frame, PayloadCodec::Encode(message.dump(), _key));
    SendRaw(frame);
}

// Writes the bytes with no encoding or framing, so a test can send broken or partial frames;
// asio::write returns once all are handed over and throws on an error.
void SocketPeer::SendRaw(const std::string& bytes) {
    asio::write(_link->socket, asio::buffer(bytes));
}

// Makes one read with a time limit by running an asynchronous read on the private io_context.
// False means either a timeout or a closed connection, and _closed tells which; true means only
// that bytes reached the decoder, not that a whole message is there.
bool SocketPeer::Fill(std::chrono::milliseconds timeout) {
    if (_closed) {
        return false;
    }
    char buffer[4096];
    asio::error_code error;
    size_t received = 0;
    bool done = false;
    _link->socket.async_read_some(asio::buffer(buffer), [&](const asio::error_code& e, size_t n) {
        error = e;
        received = n;
        done = true;
    });
    // A context that ran out of work stays stopped, so without restart() the second and later
    // calls would return at once and look like timeouts.
    _link->io.restart();
    _link->io.run_for(timeout);
    if (!done) {
        // The pending handler refers to locals of this call, so the read is cancelled and the
        // context run until the handler has finished before they go out of scope.
        _link->socket.cancel();
        _link->io.restart();
        _link->io.run();
        return false;
    }
    // End of stream and any other read error count alike as closed, and no later call reads again.
    if (error) {
        _closed = true;
        return false;
    }
    _decoder.Feed(buffer, received);
    return true;
}

std::optional<nlohmann::json> SocketPeer::Receive(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // The decoder is asked before the socket, since one read can bring several frames.
        // Messages that came in before a close are therefore still delivered after it.
        if (auto payload = _decoder.Next()) {
            return nlohmann::json::parse(PayloadCodec::Decode(*payload, _key));
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is cut to whole milliseconds, so less than 1 ms counts as expired. A
        // message split over several reads shares one deadline and does not get the full timeout
        // for each read.
        if (left.count() <= 0 || !Fill(left)) {
            return std::nullopt;
        }
    }
}

// Skipped messages are dropped for good, so a later Receive won't see them. All waits share one
// deadline: with 2000 ms, an unwanted message after 500 ms leaves 1500 ms for the rest.
std::optional<nlohmann::json> SocketPeer::ReceiveType(const std::string& type,
                                                      std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        auto message = Receive(left);
        if (!message || (*message)["type"] == type) {
            return message;
        }
    }
}

bool SocketPeer::WaitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!_closed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        // The result is ignored because the loop watches _closed; data that arrives meanwhile
        // stays in the decoder for a later Receive.
        Fill(left);
    }
    return true;
}

// The default database path needs dir, which works because dir is declared before database and
// members are initialised in declaration order.
ServerUnderTest::ServerUnderTest(const std::string& extraToml, const std::optional<std::string>& onDatabase)
    : database(onDatabase ? *onDatabase : TestDatabase(dir.Path() / "game.db")) {
    // The server reads its time through this lambda, so a test moves the clock by changing now; it
    // is atomic because server threads may read it meanwhile.
    server = std::make_unique<KestroCatServer::Server>(
        TestSettings(database, extraToml), [this] { return now.load(); }, 42);
    ports = server->Start();
}

ServerUnderTest::~ServerUnderTest() {
    // Stops the server while the clock and the temporary folder it uses still exist.
    server->Stop();
}

nlohmann::json ServerUnderTest::Post(const std::string& path, const nlohmann::json& body,
                                     const std::optional<std::string>& unionId) {
    httplib::Client client("127.0.0.1", ports.http);
    httplib::Headers headers;
    // A missing id is sent as {"unionId":null}; the header itself is always there.
    headers.emplace(
        "atVo", nlohmann::json{{"unionId", unionId ? nlohmann::json(*unionId) : nlohmann::json()}}.dump());
    headers.emplace("clientVo", R"({"appEnv":"0"})");
    auto response =
        client.Post(path.c_str(), headers, body.is_null() ? std::string() : body.dump(), "application/json");
    if (!response) {
        throw std::runtime_error("no answer from " + path);
    }
    // The HTTP status is not checked, so an error answer with a JSON body is returned like any
    // other, and a body that is not JSON throws.
    return nlohmann::json::parse(response->body);
}

KestroCatServer::PlayerRecord ServerUnderTest::Record(const std::string& unionId) {
    return server->Game().Player(unionId);
}

// Goes through Update because Record returns a copy, and changing that would not reach the server.
void ServerUnderTest::SetLevel(const std::string& unionId, int level) {
    server->Game().Update(unionId, [level](KestroCatServer::GameService::PlayerWork& work) {
        work.record.level = level;
        work.changed = true;
        return nlohmann::json::object();
    });
}

nlohmann::json Greet(SocketPeer& socket, const std::string& player) {
    socket.Send(SocketPeer::Command("handshake", player));
    auto info = socket.ReceiveType("playerInfo");
    if (!info) {
        throw std::runtime_error("no playerInfo for " + player);
    }
    return (*info)["body"];
}

// The signature is the SHA-256 of the fields joined without separators, with the time in decimal.
// For "client-cat", "shop_diamond2coin_20" and 1700000000 the hashed text is
// "client-catshop_diamond2coin_201700000000".
nlohmann::json BuyBody(const std::string& unionId, const std::string& productId, int64_t requestTime) {
    return {{"unionId", unionId},
            {"kestroProductId", productId},
            {"requestTime", requestTime},
            {"sign", KorvFramework::Extensions::StringExtension::Sha256Hex(unionId + productId +
                                                                           std::to_string(requestTime))}};
}

// Signed like BuyBody but over four fields; their order in the hashed text matters, their order in
// the JSON does not.
nlohmann::json SaveOrderBody(const std::string& unionId, const std::string& casId,
                             const std::string& orderNum, int64_t requestTime) {
    return {{"unionId", unionId},
            {"casId", casId},
            {"orderNum", orderNum},
            {"requestTime", requestTime},
            {"sign", KorvFramework::Extensions::StringExtension::Sha256Hex(unionId + casId + orderNum +
                                                                           std::to_string(requestTime))}};
}

// Sends no identity headers, and gives -1 when no HTTP answer came at all.
int ServerUnderTest::HttpStatus(const std::string& path) {
    httplib::Client client("127.0.0.1", ports.http);
    auto response = client.Post(path.c_str(), "{}", "application/json");
    return response ? response->status : -1;
}

} // namespace KestroCatServerTest
