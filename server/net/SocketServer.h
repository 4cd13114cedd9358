#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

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
    // The threads, their io_contexts, their connections and the acceptor; kept in the
    // source so this header needs no asio.
    struct Worker;
    struct Io;

    void Accept();

    GameService& _game;
    std::string _transportKey;
    std::chrono::milliseconds _idleTimeout;
    std::unique_ptr<Io> _io; // never null
    size_t _nextWorker = 0;
    bool _running = false;
    std::atomic<bool> _stopping = false;
};

} // namespace KestroCatServer
