#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace KestroCatBots {

// What every bot sent and had answered, one line each, for checks against the server's database
// after a run: "<unix ms>\t<player>\t<event>\t<command>\t<answer body as JSON>". The events are
// "greeted" (the first handshake on a connection was answered), "sent" (a command left),
// "answered" and "refused" (its answer came back), "playerInfo" (the server's record of the
// player, sent after every greeting) and "lost" (the connection dropped); a purchase's steps
// (Purchase.h) are "paid", "payFailed", "unverified", "credited" and "verifyRefused". Lines of
// greetings and losses are flushed at once, so a watcher sees the fleet come up. Thread-safe.
class Journal {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit Journal(const std::string& path);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void Write(std::string_view player, std::string_view event, std::string_view command,
               std::string_view body = "null");

private:
    std::mutex _mutex;
    std::FILE* _file = nullptr;
};

} // namespace KestroCatBots
