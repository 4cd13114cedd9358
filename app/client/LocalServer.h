#pragma once

#include "app/client/LocalSecrets.h"
#include "server/Server.h"

#include <filesystem>
#include <memory>
#include <string>

namespace KorvFramework::Utility {
class Settings;
}

namespace KestroCat::App {

// The reference server inside the client process, on loopback, with its database and the
// generated secrets in the user's data folder. Its threads share nothing with the client's
// main thread; the client talks to it over real TCP like to any server.
class LocalServer {
public:
    // `configDir` holds shared.toml and server.toml; `overridesToml` is merged last (tests).
    LocalServer(const std::filesystem::path& configDir, const std::filesystem::path& dataDir,
                const std::string& overridesToml = "");
    ~LocalServer();

    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Throws when the database cannot be opened or a port cannot be bound.
    void Start();
    void Stop();

    const LocalSecrets& Secrets() const { return _secrets; }
    const KestroCatServer::ServerPorts& Ports() const { return _ports; }
    std::string HttpBase() const;
    // The client settings that point at this server: hosts, transport key and credentials.
    std::string ClientSettingsToml() const;
    KestroCatServer::Server& Server() { return *_server; }

private:
    LocalSecrets _secrets;
    std::unique_ptr<KestroCatServer::Server> _server;
    KestroCatServer::ServerPorts _ports;
};

} // namespace KestroCat::App
