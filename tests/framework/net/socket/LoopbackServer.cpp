/*
 * Implements a small framed TCP server whose single thread polls the listening socket, a wake
 * descriptor and the open connections. Received bytes are gathered per connection, cut into
 * frames, recorded and, with echo on, sent back. The tests' threads read the records or wait for
 * them through one mutex and condition variable, which guard the connection list. Connections are
 * addressed by their index in order of acceptance; entries are never removed, so an index stays
 * valid for the server's lifetime.
 */
#include "LoopbackServer.h"

#include "framework/net/socket/codec/FrameCodec.h"

#include <cstdint>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace SocketTest {

using KorvFramework::Socket::FrameCodec;

namespace {

// Takes numeric IPv4 addresses only: inet_pton does not resolve host names, so one of those
// throws.
sockaddr_in MakeAddress(const std::string& address, int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
        throw std::invalid_argument("bad address " + address);
    }
    return addr;
}

// send may accept only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
// peer into an error return instead of a SIGPIPE that would kill the test process; on an error the
// rest is dropped.
void WriteAll(int fd, std::string_view bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

} // namespace

LoopbackServer::LoopbackServer(std::string address, bool echo) : _address(std::move(address)), _echo(echo) {
    _listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    // Port 0 lets the kernel choose a free port, which getsockname reads back below.
    sockaddr_in addr = MakeAddress(_address, 0);
    if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::listen(_listen, 16) != 0) {
        throw std::runtime_error("cannot listen on " + _address);
    }
    socklen_t length = sizeof(addr);
    ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &length);
    _port = ntohs(addr.sin_port);
    _wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Started last, because Loop uses both descriptors from its first round.
    _thread = std::thread([this] { Loop(); });
}

LoopbackServer::~LoopbackServer() {
    // Set before the wake-up write, so that the thread sees it when poll returns.
    _stopping = true;
    const uint64_t one = 1;
    [[maybe_unused]] auto w = ::write(_wake, &one, sizeof(one));
    // After the join nothing else polls or reads these sockets, so they can be closed without the
    // lock.
    _thread.join();
    for (auto& c : _connections) {
        if (c.fd >= 0) {
            ::close(c.fd);
        }
    }
    ::close(_listen);
    ::close(_wake);
}

// Binds to port 0 to learn a free port and closes the socket without ever listening on it.
int LoopbackServer::UnusedPort(const std::string& address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = MakeAddress(address, 0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t length = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

void LoopbackServer::Loop() {
    while (!_stopping) {
        // Slots 0 and 1 are fixed and connections follow, so owners[k] is the connection behind
        // fds[k + 2]. With connection 0 closed and 1 open, fds[2] belongs to connection 1.
        std::vector<pollfd> fds = {{_listen, POLLIN, 0}, {_wake, POLLIN, 0}};
        std::vector<size_t> owners;
        {
            // Held only while the list is copied, so tests can use the server while poll blocks.
            std::lock_guard lock(_mutex);
            for (size_t i = 0; i < _connections.size(); ++i) {
                if (!_connections[i].closed) {
                    fds.push_back({_connections[i].fd, POLLIN, 0});
                    owners.push_back(i);
                }
            }
        }
        // A timeout or an error starts a new round, which checks _stopping again at least about
        // every 50 ms.
        if (::poll(fds.data(), fds.size(), 50) <= 0) {
            continue;
        }
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                // Switches off Nagle's algorithm, so small frames leave without waiting for
                // earlier ones to be acknowledged.
                const int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
                std::lock_guard lock(_mutex);
                _connections.push_back(Connection{fd});
                _changed.notify_all();
            }
        }
        for (size_t k = 0; k < owners.size(); ++k) {
            // Any event counts, not just POLLIN: a hang-up or an error also has to reach recv to
            // mark the connection closed.
            if (fds[k + 2].revents != 0) {
                ReadFrom(owners[k]);
            }
        }
    }
}

void LoopbackServer::ReadFrom(size_t index) {
    char chunk[65536];
    int fd;
    {
        std::lock_guard lock(_mutex);
        fd = _connections[index].fd;
    }
    // Called without the lock; poll has just reported this socket, so there is data, an end or an
    // error to collect.
    const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
    std::vector<std::string> echoes;
    {
        std::lock_guard lock(_mutex);
        Connection& c = _connections[index];
        if (n <= 0) {
            // Stops the polling of this connection but keeps its descriptor open until the
            // destructor, so the number cannot be reused while another thread still holds it.
            c.closed = true;
        } else {
            c.buffer.append(chunk, static_cast<size_t>(n));
            while (c.buffer.size() >= FrameCodec::HeaderSize) {
                const size_t length = FrameCodec::ReadHeader(c.buffer.data());
                if (length == 0 || length > FrameCodec::MaxPayload) {
                    c.closed = true;
                    break;
                }
                // An incomplete frame waits for the next read: a header announcing 5 with 4
                // payload bytes so far makes 6 bytes, fewer than 7.
                if (c.buffer.size() < FrameCodec::HeaderSize + length) {
                    break;
                }
                c.frames.push_back(c.buffer.substr(FrameCodec::HeaderSize, length));
                if (_echo) {
                    echoes.push_back(c.buffer.substr(0, FrameCodec::HeaderSize + length));
                }
                c.buffer.erase(0, FrameCodec::HeaderSize + length);
            }
        }
        _changed.notify_all();
    }
    // Sent after the lock is released, since send can block on a slow reader and would hold up
    // each test thread that needs the mutex.
    for (const auto& e : echoes) {
        WriteAll(fd, e);
    }
}

bool LoopbackServer::WaitForConnections(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [&] { return _connections.size() >= count; });
}

std::vector<std::string> LoopbackServer::WaitForFrames(size_t index, size_t count,
                                                       std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    // On a timeout the frames recorded so far are returned, or none if the connection does not
    // exist; there can also be more than count.
    _changed.wait_for(lock, timeout, [&] {
        return index < _connections.size() && _connections[index].frames.size() >= count;
    });
    return index < _connections.size() ? _connections[index].frames : std::vector<std::string>{};
}

bool LoopbackServer::WaitForClosed(size_t index, std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout,
                             [&] { return index < _connections.size() && _connections[index].closed; });
}

size_t LoopbackServer::ConnectionCount() const {
    std::lock_guard lock(_mutex);
    return _connections.size();
}

std::vector<std::string> LoopbackServer::Frames(size_t index) const {
    std::lock_guard lock(_mutex);
    return index < _connections.size() ? _connections[index].frames : std::vector<std::string>{};
}

void LoopbackServer::SendRaw(size_t index, std::string_view bytes) {
    int fd;
    {
        std::lock_guard lock(_mutex);
        // at() throws std::out_of_range for a connection that was not accepted yet, so wait for it
        // first.
        fd = _connections.at(index).fd;
    }
    WriteAll(fd, bytes);
}

void LoopbackServer::SendFrame(size_t index, std::string_view payload) {
    std::string frame;
    FrameCodec::AppendFrame(frame, payload);
    SendRaw(index, frame);
}

// Shuts the socket down without closing it: the peer sees the end of the stream, and the server's
// thread reads the end too and marks the connection closed.
void LoopbackServer::Close(size_t index) {
    std::lock_guard lock(_mutex);
    ::shutdown(_connections.at(index).fd, SHUT_RDWR);
}

} // namespace SocketTest
