#pragma once

#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace KestroCatServer {

class AccountService;
class GameApi;
struct ServerSettings;

// The HTTP(S) listener of the game API and the account service (one address, one port).
class HttpListener {
public:
    HttpListener(const ServerSettings& settings, GameApi& api, AccountService& account);
    ~HttpListener();

    // Binds and starts serving on a thread of its own; returns the bound port. Throws
    // std::runtime_error when the address cannot be bound or TLS files do not load.
    int Start();
    void Stop();

private:
    void Routes();

    const ServerSettings& _settings;
    GameApi& _api;
    AccountService& _account;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
};

} // namespace KestroCatServer
