#pragma once

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace KestroCatServer {

class Connection;
class GameService;
struct Endpoint;

// The game socket server: one acceptor, connections spread over a few threads, each
// thread with its own io_context so a connection's handlers never run concurrently.
class SocketServer {
public:
    SocketServer(GameService& game, std::string transportKey, int threads,
                 std::chrono::milliseconds idleTimeout);
    ~SocketServer();

    // Binds and starts; returns the bound port.
    int Start(const Endpoint& endpoint);
    // Stops accepting, closes every connection and joins the threads.
    void Stop();

private:
    struct Worker {
        asio::io_context io{1};
        std::unordered_map<Connection*, std::shared_ptr<Connection>> live;
        std::thread thread;
    };

    void Accept();

    GameService& _game;
    std::string _transportKey;
    std::chrono::milliseconds _idleTimeout;
    std::vector<std::unique_ptr<Worker>> _workers;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> _guards;
    std::unique_ptr<asio::ip::tcp::acceptor> _acceptor;
    size_t _nextWorker = 0;
    bool _running = false;
    std::atomic<bool> _stopping = false;
};

} // namespace KestroCatServer
