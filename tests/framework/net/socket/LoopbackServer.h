#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace SocketTest {

using namespace std::chrono_literals;

// A framed TCP server on a loopback address and an ephemeral port, for tests. One thread
// accepts and reads; every received frame is recorded per connection, and echoed back when
// echo is on. A bad header closes that connection.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string address = "127.0.0.1", bool echo = true);
    ~LoopbackServer();

    const std::string& Address() const { return _address; }
    int Port() const { return _port; }
    void SetEcho(bool echo) { _echo = echo; }

    // Waits until `count` connections have been accepted.
    bool WaitForConnections(size_t count, std::chrono::milliseconds timeout = 3s);
    // Waits until connection `index` has sent `count` frames; returns them (fewer on timeout).
    std::vector<std::string> WaitForFrames(size_t index, size_t count,
                                           std::chrono::milliseconds timeout = 3s);
    // Waits until the peer of connection `index` has closed it.
    bool WaitForClosed(size_t index, std::chrono::milliseconds timeout = 3s);
    size_t ConnectionCount() const;
    std::vector<std::string> Frames(size_t index) const;

    void SendRaw(size_t index, std::string_view bytes);
    void SendFrame(size_t index, std::string_view payload);
    void Close(size_t index);

    // A port on this address where nothing listens.
    static int UnusedPort(const std::string& address = "127.0.0.1");

private:
    struct Connection {
        int fd = -1;
        std::string buffer;
        std::vector<std::string> frames;
        bool closed = false;
    };

    void Loop();
    void ReadFrom(size_t index);

    std::string _address;
    int _port = 0;
    int _listen = -1;
    int _wake = -1;
    std::atomic<bool> _echo{true};
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Connection> _connections;
    std::thread _thread;
};

} // namespace SocketTest
