#pragma once

#include "framework/net/socket/codec/FrameDecoder.h"
#include "framework/util/Settings.h"
#include "server/Server.h"
#include "server/storage/PlayerRecord.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace KestroCatServerTest {

inline constexpr const char* TestKey = "t3stK3y!";
inline constexpr const char* TestClientId = "0123456789abcdef0123456789abcdef";
inline constexpr const char* TestSecret = "fedcba9876543210fedcba9876543210";

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The committed defaults with this test's own key, credentials, ports 0 and database.
// The process environment is not read, so a developer's KESTROCAT_* variables cannot
// change a test.
KorvFramework::Utility::Settings TestSettingsLayers(const std::filesystem::path& database,
                                                    const std::string& extraToml = "");
KestroCatServer::ServerSettings TestSettings(const std::filesystem::path& database,
                                             const std::string& extraToml = "");

// How a shell command ended and what it wrote to its standard output.
struct CommandRun {
    int exitCode = -1; // -1 when it could not be started or did not exit by itself (a signal)
    std::string output;
};

// Runs `command` through /bin/sh and waits for it; its standard error is not collected unless
// the command redirects it ("2>&1").
CommandRun Output(const std::string& command);

// Runs the server binary on the committed defaults (config/) with `arguments`, both streams
// collected.
CommandRun RunServer(const std::string& arguments);

// A game socket client speaking the real frame and payload codec.
class SocketPeer {
public:
    explicit SocketPeer(int port, const std::string& key = TestKey);
    ~SocketPeer();

    void Send(const nlohmann::json& message);
    void SendRaw(const std::string& bytes);
    // The next message, or nullopt when none arrives in time or the server closed.
    std::optional<nlohmann::json>
    Receive(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
    // Waits for a message of `type`, skipping others; nullopt on timeout or close.
    std::optional<nlohmann::json>
    ReceiveType(const std::string& type, std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
    // True when the server closes the connection within the timeout.
    bool WaitClosed(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));

    static nlohmann::json Command(const std::string& type, const std::string& from = "");

private:
    bool Fill(std::chrono::milliseconds timeout);

    struct Link; // the io_context and the socket, kept out of this header
    std::unique_ptr<Link> _link;
    KorvFramework::Socket::FrameDecoder _decoder;
    std::string _key;
    bool _closed = false;
};

// A started in-process server on loopback with an adjustable clock.
class ServerUnderTest {
public:
    // On `database` when given, else on a fresh one (TestDatabase).
    explicit ServerUnderTest(const std::string& extraToml = "",
                             const std::optional<std::string>& database = {});
    ~ServerUnderTest();

    std::atomic<int64_t> now{1'700'000'000'000};
    TempDir dir;
    std::unique_ptr<KestroCatServer::Server> server;
    KestroCatServer::ServerPorts ports;
    std::string database;

    nlohmann::json Post(const std::string& path, const nlohmann::json& body,
                        const std::optional<std::string>& unionId);
    int HttpStatus(const std::string& path);

    // The player's committed record (created on first sight), read in-process.
    KestroCatServer::PlayerRecord Record(const std::string& unionId);
    // Sets the player's level in the committed record (creating the player on first sight).
    void SetLevel(const std::string& unionId, int level);
    int64_t NowSeconds() const { return now.load() / 1000; }
};

// The first message of a connection: answers the "playerInfo" body (throws without one).
nlohmann::json Greet(SocketPeer& socket, const std::string& player);

// Signed bodies of the store calls, as the client builds them.
nlohmann::json BuyBody(const std::string& unionId, const std::string& productId, int64_t requestTime);
nlohmann::json SaveOrderBody(const std::string& unionId, const std::string& casId,
                             const std::string& orderNum, int64_t requestTime);

} // namespace KestroCatServerTest
