#pragma once

#include "server/net/SocketSession.h"

#include <array>
#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace KestroCatServer {

// One accepted socket. All of its handlers run on the single thread of its io_context, so
// it needs no locks. Reads feed the session; the session's frames are written in order,
// whatever is waiting merged into one write.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::ip::tcp::socket socket, GameService& game, const std::string& transportKey,
               std::chrono::milliseconds idleTimeout);

    void Start();
    void Close();

    std::function<void(Connection*)> onClosed;

private:
    void Read();
    void Write();
    void ArmIdleTimer();

    asio::ip::tcp::socket _socket;
    asio::steady_timer _idleTimer;
    std::chrono::milliseconds _idleTimeout;
    std::chrono::steady_clock::time_point _lastReceived;
    SocketSession _session;
    std::array<char, 8192> _readBuffer{};
    std::string _pending; // frames waiting for the next write
    std::string _writing; // frames of the write in flight
    bool _closeAfterWrite = false;
    bool _closed = false;
};

} // namespace KestroCatServer
