/*
 * Opens a TCP socket in a way that another thread can interrupt. Open hands the name lookup to a
 * detached thread, then tries the resulting addresses in turn through TryAddress, with one
 * deadline for all of it. Both waits go through WaitFor, which polls the awaited descriptor
 * together with a wake descriptor that Close writes to. The mutex guards the socket number, so
 * Close, TryAddress and Release agree on whether there is a socket to act on.
 */
#include "framework/net/socket/ConnectionState.h"

#include "framework/net/socket/Resolver.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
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

namespace {

// A lookup handed to a thread of its own. The connecting thread waits for it or for Close(),
// whichever comes first; a lookup nobody waits for any more finishes on its own and its
// result is dropped with the last reference.
struct Lookup {
    // Takes ownership of the descriptor, which is closed when the last of the two threads lets go
    // of the lookup.
    explicit Lookup(int wakeFd) : done(wakeFd) {}
    ~Lookup() { ::close(done); }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    const int done;
    std::mutex mutex;
    Resolution result;
};

// The steady clock keeps deadlines unaffected by changes to the system time.
int64_t SteadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Open compares a failure with this text to tell an expired deadline from an address that merely
// failed.
constexpr const char* TimedOut = "connection timed out";

} // namespace

ConnectionState::Wait ConnectionState::WaitFor(int fd, short events, int64_t deadline) const {
    pollfd fds[2] = {{fd, events, 0}, {_wake, POLLIN, 0}};
    while (true) {
        int timeout = -1;
        if (deadline != 0) {
            const int64_t left = deadline - SteadyNowMs();
            if (left <= 0) {
                return Wait::TimedOut;
            }
            // With a deadline of 5000 and a clock at 4200, poll waits at most 800 ms. Without a
            // deadline the -1 waits indefinitely.
            timeout = static_cast<int>(left);
        }
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0 && errno != EINTR) {
            return Wait::Failed;
        }
        if (ready > 0) {
            // The wake descriptor is looked at first, so Close wins when both are ready.
            return fds[1].revents != 0 ? Wait::Woken : Wait::Ready;
        }
        // Interrupted, or poll's rounding ended the wait early: the deadline decides.
    }
}

std::string ConnectionState::Open(const std::string& host, int port, int timeoutMs) {
    const int64_t deadline = timeoutMs > 0 ? SteadyNowMs() + timeoutMs : 0;
    const int doneFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (doneFd < 0) {
        return std::string("eventfd: ") + std::strerror(errno);
    }
    auto lookup = std::make_shared<Lookup>(doneFd);
    // Everything is captured by value and nothing refers to this object, because the thread may
    // outlive both the call and the connection.
    std::thread([lookup, resolve = CurrentResolver(), host, port] {
        Resolution result;
        try {
            result = resolve(host, port);
        } catch (const std::exception& e) {
            result.error = e.what();
        } catch (...) {
            result.error = "name lookup failed";
        }
        {
            std::lock_guard lock(lookup->mutex);
            lookup->result = std::move(result);
        }
        // Signalled only after the result is stored, so the waiting thread finds it complete.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(lookup->done, &one, sizeof(one));
    }).detach();

    const Wait waited = WaitFor(lookup->done, POLLIN, deadline);
    if (waited == Wait::Woken || Closing()) {
        return "connection closed";
    }
    if (waited == Wait::TimedOut) {
        return TimedOut;
    }
    if (waited == Wait::Failed) {
        return std::strerror(errno);
    }
    Resolution resolution;
    {
        std::lock_guard lock(lookup->mutex);
        resolution = std::move(lookup->result);
    }
    if (!resolution.error.empty()) {
        return resolution.error;
    }
    // Stays as the answer when the lookup gives an empty list; otherwise the last address tried
    // decides the text.
    std::string reason = "no address";
    for (const ResolvedAddress& a : resolution.addresses) {
        reason = TryAddress(a.address.data(), static_cast<unsigned>(a.address.size()), a.family, deadline);
        // A refused address leads on to the next one, but a close or an expired deadline would end
        // every further attempt too.
        if (reason.empty() || Closing() || reason == TimedOut) {
            break;
        }
    }
    return reason;
}

std::string ConnectionState::TryAddress(const void* address, unsigned addressLength, int family,
                                        int64_t deadline) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        return std::strerror(errno);
    }
    {
        // Checking and publishing under one lock leaves Close no gap: either it ran before and is
        // seen here, or it runs later and finds the socket to shut down.
        std::lock_guard lock(_mutex);
        if (Closing()) {
            ::close(fd);
            return "connection closed";
        }
        _socket = fd;
    }
    // Releasing on failure closes this socket and sets the member back to -1 before the next
    // address is tried.
    auto fail = [this](std::string reason) {
        Release();
        return reason;
    };
    // Non-blocking connect, so that Close() can end the wait through the wake descriptor and
    // a deadline can end it before the kernel's own connect timeout, which waits for minutes
    // while a peer whose packets are dropped never answers.
    if (::connect(fd, static_cast<const sockaddr*>(address), addressLength) != 0) {
        if (errno != EINPROGRESS) {
            return fail(std::strerror(errno));
        }
        const Wait waited = WaitFor(fd, POLLOUT, deadline);
        if (waited == Wait::Woken || Closing()) {
            return fail("connection closed");
        }
        if (waited == Wait::TimedOut) {
            return fail(TimedOut);
        }
        if (waited == Wait::Failed) {
            return fail(std::strerror(errno));
        }
        // The socket also becomes writable when the connect fails; SO_ERROR holds the actual
        // outcome.
        int error = 0;
        socklen_t length = sizeof(error);
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
            return fail(std::strerror(errno));
        }
        if (error != 0) {
            return fail(std::strerror(error));
        }
    }
    // Back to blocking mode, which the read and write loops rely on: a non-blocking socket would
    // report EAGAIN at once and they would take it for a failure.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return fail(std::strerror(errno));
    }
    return {};
}

// May be called repeatedly and before a socket exists. The flag is set before the wake, so a woken
// thread sees Closing.
void ConnectionState::Close() {
    std::lock_guard lock(_mutex);
    _closing.store(true, std::memory_order_release);
    if (_socket >= 0) {
        ::shutdown(_socket, SHUT_RDWR);
    }
    const uint64_t one = 1;
    // Nothing reads this descriptor back, so it stays readable and later waits end at once as
    // well.
    [[maybe_unused]] const ssize_t written = ::write(_wake, &one, sizeof(one));
}

// Does nothing when no socket is held, so the destructor may call it again.
void ConnectionState::Release() {
    std::lock_guard lock(_mutex);
    if (_socket >= 0) {
        ::close(_socket);
        _socket = -1;
    }
}

} // namespace KorvFramework::Socket
