#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace KorvFramework::Socket {

// The TCP socket of one connection and the means to close it from any thread. Close()
// shuts the socket down, which wakes a blocked read or write, and wakes a connect still in
// progress; the descriptor itself is released only by the thread that owns it, once no
// other thread can use it, so its number is never reused under a running read.
class ConnectionState {
public:
    ConnectionState();
    virtual ~ConnectionState();
    ConnectionState(const ConnectionState&) = delete;
    ConnectionState& operator=(const ConnectionState&) = delete;

    // True from a successful connect until the connection ends.
    bool Connected() const { return _connected.load(std::memory_order_acquire); }
    void SetConnected(bool connected) { _connected.store(connected, std::memory_order_release); }
    bool Closing() const { return _closing.load(std::memory_order_acquire); }

    // Opens a TCP connection; blocks until it is up, fails or Close() is called. The name lookup
    // runs on a thread of its own, so Close() ends the wait even while the lookup cannot be
    // interrupted. A timeout above 0 bounds the whole attempt, lookup included, in
    // milliseconds; 0 leaves the connect to the system's limit. Returns an empty text on
    // success, else the reason.
    std::string Open(const std::string& host, int port, int timeoutMs = 0);
    // The connected descriptor; stable until Release().
    int Socket() const { return _socket; }

    void Close();
    void Release();

private:
    enum class Wait { Ready, Woken, TimedOut, Failed };
    // Waits for `events` on `fd`, or for Close(), until `deadline` (steady-clock milliseconds;
    // 0 = no deadline). Failed leaves the reason in errno.
    Wait WaitFor(int fd, short events, int64_t deadline) const;
    std::string TryAddress(const void* address, unsigned addressLength, int family, int64_t deadline);

    mutable std::mutex _mutex;
    int _socket = -1;
    int _wake = -1;
    std::atomic<bool> _connected{false};
    std::atomic<bool> _closing{false};
};

} // namespace KorvFramework::Socket
