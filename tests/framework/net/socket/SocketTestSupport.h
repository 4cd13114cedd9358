#pragma once

#include "engine/core/Log.h"
#include "framework/net/socket/Log.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace SocketTest {

inline const std::string TestKey = "k3str0Ck";

// Collects the lines of the engine log and of the transport's three sinks.
class LogCapture : public TestSupport::LogCapture {
public:
    LogCapture() {
        KorvFramework::Socket::Log::SetInfo([this](std::string_view line) { Add(line); });
        KorvFramework::Socket::Log::SetWarning([this](std::string_view line) { Add(line); });
        KorvFramework::Socket::Log::SetError([this](std::string_view line) { Add(line); });
    }
    ~LogCapture() { KorvFramework::Socket::Log::ResetSinks(); }
};

// A loopback listener that answers no connect: its accept queue (of length 0) is kept full by
// one connection nobody accepts, so the kernel drops every later handshake, as a host whose
// packets are dropped on the way would.
class SilentListener {
public:
    SilentListener() {
        _listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(_listen, reinterpret_cast<const sockaddr*>(&address), length);
        ::listen(_listen, 0);
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::connect(_filler, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~SilentListener() {
        ::close(_filler);
        ::close(_listen);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int Port() const { return _port; }

private:
    int _listen = -1;
    int _filler = -1;
    int _port = 0;
};

// Runs `step` until `done` holds or the timeout passes; for waits on the socket threads.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step = {},
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (step) {
            step();
        }
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

} // namespace SocketTest
