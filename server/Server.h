#pragma once

#include "server/Clock.h"
#include "server/ServerSettings.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace KestroCatServer {

class AccountService;
class AdminListener;
class Storage;
class GameApi;
class GameService;
class HttpListener;
class PushBus;
class SocketServer;

struct ServerPorts {
    int http = 0;
    int socket = 0;
    int admin = 0; // 0 when the administrator endpoint is off
};

// The whole reference server: database, account service, game API and socket server.
// Holds no global state, so several can run in one process (tests, the client's local
// mode).
class Server {
public:
    explicit Server(ServerSettings settings, Clock clock = SystemNowMs, uint64_t seed = 0);
    ~Server();

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens the database and binds both listeners; returns the ports actually bound (the
    // system picks them where the settings ask for port 0). Throws on failure.
    ServerPorts Start();
    // Stops accepting, closes the connections, then closes the database. Idempotent.
    void Stop();

    const ServerSettings& Settings() const { return _settings; }
    GameService& Game() { return *_game; }

private:
    ServerSettings _settings;
    Clock _clock;
    uint64_t _seed;
    std::unique_ptr<Storage> _storage;
    std::unique_ptr<GameService> _game;
    std::unique_ptr<PushBus> _bus; // to the other instances; null on SQLite
    std::unique_ptr<AccountService> _account;
    std::unique_ptr<GameApi> _api;
    std::unique_ptr<HttpListener> _http;
    std::unique_ptr<SocketServer> _socket;
    std::unique_ptr<AdminListener> _admin;
    // Looks for boxes that came back for connected players, about once a second.
    std::thread _regenThread;
    std::mutex _regenMutex;
    std::condition_variable _regenWake;
    bool _regenStopping = false;
};

} // namespace KestroCatServer
