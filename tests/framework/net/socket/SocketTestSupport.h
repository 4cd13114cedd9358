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
