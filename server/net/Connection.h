#pragma once

#include "server/net/Mailbox.h"
#include "server/net/SocketSession.h"

#include <array>
#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace KestroCatServer {

// One accepted socket. All of its handlers run on the single thread of its io_context, so
// it needs no locks; answers from the database are handed back to that thread through its
// Mailbox (one post for many answers). Reads feed
// the session; the session's frames are written in order, whatever is waiting merged into
// one write. Reading pauses while too many commands are in flight, so a client that floods
// commands is held back by TCP instead of filling the database queue.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // `mailbox` hands functions to the thread of the socket's io_context.
    Connection(asio::ip::tcp::socket socket, GameService& game, const std::string& transportKey,
               std::chrono::milliseconds idleTimeout, std::shared_ptr<Mailbox> mailbox);

    void Start();
    void Close();

    static constexpr size_t MaxInFlight = 64;

    std::function<void(Connection*)> onClosed;

private:
    void Read();
    void Write();
    void OnSessionOutput();
    void ArmIdleTimer();

    asio::ip::tcp::socket _socket;
    std::shared_ptr<Mailbox> _mailbox;
    asio::steady_timer _idleTimer;
    std::chrono::milliseconds _idleTimeout;
    std::chrono::steady_clock::time_point _lastReceived;
    SocketSession _session;
    std::array<char, 8192> _readBuffer{};
    std::string _pending; // frames waiting for the next write
    std::string _writing; // frames of the write in flight
    bool _closeAfterWrite = false;
    bool _reading = false; // a read is outstanding
    bool _closed = false;
};

} // namespace KestroCatServer
