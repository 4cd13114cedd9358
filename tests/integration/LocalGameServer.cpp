/*
 * Runs the game server inside the test process from one layered settings table: the committed
 * defaults, then this server's address and database path, then the caller's extra text. Start
 * builds a server from that table and keeps the ports it was given, which BaseUrl and
 * ClientSettings read, so both need a Start before them to name real ports. Stop leaves the table,
 * ports and folder alone, so a later Start opens the same database path; the folder goes with the
 * object.
 */
#include "LocalGameServer.h"

#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "tests/support/TempPath.h"

#include <random>

#include <fmt/format.h>

namespace IntegrationTests {

namespace {

// The same draws on every run, so a failure can be replayed.
constexpr uint64_t Seed = 20261230;

std::filesystem::path FreshFolder() {
    auto path = TestSupport::UniqueTempPath("kc-integration");
    std::filesystem::create_directories(path);
    return path;
}

std::string ServerToml(const std::string& address, const std::filesystem::path& database) {
    return fmt::format("[server]\n"
                       "http_listen = \"{0}:0\"\n"
                       "socket_listen = \"{0}:0\"\n"
                       "host_info = \"{0}\"\n"
                       "admin_listen = \"\"\n"
                       "database = \"{1}\"\n"
                       "log_level = \"warn\"\n"
                       "[transport]\nkey = \"{2}\"\n"
                       "[account]\nclient_id = \"{3}\"\nclient_secret = \"{4}\"\n",
                       address, database.string(), LocalGameServer::TransportKey, LocalGameServer::ClientId,
                       LocalGameServer::ClientSecret);
}

} // namespace

LocalGameServer::LocalGameServer(std::string address, const std::string& extraToml)
    : _address(std::move(address)), _dir(FreshFolder()) {
    // The committed defaults, without the process environment, so a developer's
    // KESTROCAT_* variables cannot change a test.
    _table = KestroCatServer::ServerSettings::LoadLayers(
        std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config", std::nullopt, false);
    // The extra text is merged after this one, so a test can override these keys as well as the
    // defaults.
    _table.MergeToml(ServerToml(_address, _dir / "game.db"), "integration test");
    if (!extraToml.empty()) {
        _table.MergeToml(extraToml, "integration test extra");
    }
}

// The server is stopped before its folder is removed, because the database lives there. The
// error_code overload keeps a failed removal from throwing out of the destructor.
LocalGameServer::~LocalGameServer() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

void LocalGameServer::Start() {
    if (_running) {
        return;
    }
    if (_ports.http != 0) {
        // Again on the ports of the first start, so the client finds it where it was.
        _table.MergeToml(fmt::format("[server]\nhttp_listen = \"{0}:{1}\"\nsocket_listen = \"{0}:{2}\"\n",
                                     _address, _ports.http, _ports.socket),
                         "integration test restart");
    }
    _server = std::make_unique<KestroCatServer::Server>(
        KestroCatServer::ServerSettings::FromSettings(_table, _dir), KestroCatServer::SystemNowMs, Seed);
    _ports = _server->Start();
    _running = true;
}

// Tests the pointer and not _running: a Start that threw can leave a server object behind while
// _running is still false. A second call finds no server and changes nothing.
void LocalGameServer::Stop() {
    if (_server) {
        _server->Stop();
        _server.reset();
    }
    _running = false;
}

std::string LocalGameServer::BaseUrl() const {
    return fmt::format("http://{}:{}", _address, _ports.http);
}

// Works on a copy, so the client's hosts never enter the table that the next Start reads.
KestroCat::Config::GameServiceSettings LocalGameServer::ClientSettings() const {
    auto table = _table;
    table.MergeToml(
        fmt::format("[game]\nhost = \"{0}\"\n[account]\nhost = \"{0}\"\n[transport]\nport = {1}\n", BaseUrl(),
                    _ports.socket),
        "integration test hosts");
    return KestroCat::Config::GameServiceSettings::FromSettings(table);
}

// A stopped server also answers with none, so a test must keep it running to tell an unknown
// player apart.
std::optional<KestroCatServer::PlayerRecord> LocalGameServer::Player(const std::string& unionId) {
    return _server ? _server->Game().FindPlayer(unionId) : std::nullopt;
}

} // namespace IntegrationTests
