#pragma once

#include "framework/util/Settings.h"
#include "game/core/config/GameServiceSettings.h"
#include "server/Server.h"
#include "server/storage/PlayerRecord.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace IntegrationTests {

// The reference server in this process, on one loopback address of its own: the game API and
// the game socket on ports the system picks, so test runs of other builds on the same machine
// cannot take them (the client connects to "hostInfo" on the port its settings name, and
// ClientSettings names this server's). A restart binds the ports of the first start again.
// Its database lives in a fresh folder removed with the object. The client's settings come
// from the same settings table, as in local play.
class LocalGameServer {
public:
    static constexpr const char* TransportKey = "iT3st_k9";
    static constexpr const char* ClientId = "89abcdef0123456789abcdef01234567";
    static constexpr const char* ClientSecret = "76543210fedcba9876543210fedcba98";

    explicit LocalGameServer(std::string address, const std::string& extraToml = "");
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    void Start();
    void Stop();
    bool Running() const { return _running; }

    const std::string& Address() const { return _address; }
    std::string BaseUrl() const;
    int SocketPort() const { return _ports.socket; }
    // 0 unless the settings turn the administrator endpoint on.
    int AdminPort() const { return _ports.admin; }
    // The client's view of the same settings, with the hosts of this server.
    KestroCat::Config::GameServiceSettings ClientSettings() const;
    // The record as the server has committed it; none for an unknown player.
    std::optional<KestroCatServer::PlayerRecord> Player(const std::string& unionId);

private:
    std::string _address;
    std::filesystem::path _dir;
    KorvFramework::Utility::Settings _table;
    std::unique_ptr<KestroCatServer::Server> _server;
    KestroCatServer::ServerPorts _ports;
    bool _running = false;
};

} // namespace IntegrationTests
