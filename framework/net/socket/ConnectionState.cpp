#include "framework/net/socket/ConnectionState.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace KorvFramework::Socket {

ConnectionState::ConnectionState() : _wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (_wake < 0) {
        throw std::runtime_error(std::string("eventfd: ") + std::strerror(errno));
    }
}

ConnectionState::~ConnectionState() {
    Release();
    ::close(_wake);
}

std::string ConnectionState::Open(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int resolved = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (resolved != 0) {
        return gai_strerror(resolved);
    }
    std::string reason = "no address";
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        reason = TryAddress(a->ai_addr, a->ai_addrlen, a->ai_family);
        if (reason.empty() || Closing()) {
            break;
        }
    }
    freeaddrinfo(found);
    return reason;
}

std::string ConnectionState::TryAddress(const void* address, unsigned addressLength, int family) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        return std::strerror(errno);
    }
    {
        std::lock_guard lock(_mutex);
        if (Closing()) {
            ::close(fd);
            return "connection closed";
        }
        _socket = fd;
    }
    auto fail = [this](std::string reason) {
        Release();
        return reason;
    };
    // Non-blocking connect, so that Close() can end the wait through the wake descriptor;
    // the kernel's own connect timeout still applies.
    if (::connect(fd, static_cast<const sockaddr*>(address), addressLength) != 0) {
        if (errno != EINPROGRESS) {
            return fail(std::strerror(errno));
        }
        pollfd fds[2] = {{fd, POLLOUT, 0}, {_wake, POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0) {
            if (errno != EINTR) {
                return fail(std::strerror(errno));
            }
        }
        if (fds[1].revents != 0 || Closing()) {
            return fail("connection closed");
        }
        int error = 0;
        socklen_t length = sizeof(error);
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
            return fail(std::strerror(errno));
        }
        if (error != 0) {
            return fail(std::strerror(error));
        }
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return fail(std::strerror(errno));
    }
    return {};
}

void ConnectionState::Close() {
    std::lock_guard lock(_mutex);
    _closing.store(true, std::memory_order_release);
    if (_socket >= 0) {
        ::shutdown(_socket, SHUT_RDWR);
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(_wake, &one, sizeof(one));
}

void ConnectionState::Release() {
    std::lock_guard lock(_mutex);
    if (_socket >= 0) {
        ::close(_socket);
        _socket = -1;
    }
}

} // namespace KorvFramework::Socket
