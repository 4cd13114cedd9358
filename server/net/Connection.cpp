#include "server/net/Connection.h"

#include <spdlog/spdlog.h>

namespace KestroCatServer {

Connection::Connection(asio::ip::tcp::socket socket, GameService& game, const std::string& transportKey,
                       std::chrono::milliseconds idleTimeout, std::shared_ptr<Mailbox> mailbox)
    : _socket(std::move(socket)), _mailbox(std::move(mailbox)), _idleTimer(_socket.get_executor()),
      _idleTimeout(idleTimeout), _session(game, transportKey) {}

void Connection::Start() {
    // A handed-over answer keeps the connection (and so its session) alive until it ran; one
    // for a connection already gone is dropped.
    _session.post = [weak = weak_from_this(), mailbox = _mailbox](std::function<void()> fn) {
        if (auto self = weak.lock()) {
            mailbox->Send([self = std::move(self), fn = std::move(fn)] { fn(); });
        }
    };
    _session.onOutput = [this] { OnSessionOutput(); };
    asio::error_code ignored;
    _socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    _lastReceived = std::chrono::steady_clock::now();
    ArmIdleTimer();
    Read();
}

void Connection::ArmIdleTimer() {
    _idleTimer.expires_at(_lastReceived + _idleTimeout);
    _idleTimer.async_wait([self = shared_from_this()](const asio::error_code& error) {
        if (error || self->_closed) {
            return;
        }
        if (std::chrono::steady_clock::now() - self->_lastReceived >= self->_idleTimeout) {
            spdlog::info("socket {}: silent too long, closing",
                         self->_session.Player().empty() ? "-" : self->_session.Player());
            self->Close();
            return;
        }
        self->ArmIdleTimer();
    });
}

void Connection::Read() {
    _reading = true;
    _socket.async_read_some(asio::buffer(_readBuffer), [self = shared_from_this()](
                                                           const asio::error_code& error, size_t received) {
        self->_reading = false;
        if (self->_closed) {
            return;
        }
        if (error) {
            self->Close();
            return;
        }
        self->_lastReceived = std::chrono::steady_clock::now();
        if (!self->_session.OnBytes(std::string_view(self->_readBuffer.data(), received))) {
            // Framing is lost: send what was answered so far, then close.
            self->_closeAfterWrite = true;
        }
        self->OnSessionOutput();
    });
}

void Connection::OnSessionOutput() {
    if (_closed) {
        return;
    }
    if (_pending.empty()) {
        _pending.swap(_session.Output());
    } else {
        _pending += _session.Output();
        _session.Output().clear();
    }
    Write();
    if (!_closeAfterWrite && !_reading && _session.InFlight() < MaxInFlight) {
        Read();
    }
}

void Connection::Write() {
    if (_closed || !_writing.empty()) {
        return;
    }
    if (_pending.empty()) {
        if (_closeAfterWrite && _session.InFlight() == 0) {
            Close();
        }
        return;
    }
    _writing.swap(_pending);
    asio::async_write(_socket, asio::buffer(_writing),
                      [self = shared_from_this()](const asio::error_code& error, size_t) {
                          self->_writing.clear();
                          if (error) {
                              self->Close();
                              return;
                          }
                          self->Write();
                      });
}

void Connection::Close() {
    if (_closed) {
        return;
    }
    _closed = true;
    asio::error_code ignored;
    _idleTimer.cancel();
    _socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    _socket.close(ignored);
    if (onClosed) {
        auto callback = std::move(onClosed);
        callback(this);
    }
}

} // namespace KestroCatServer
