#include "app/bots/Journal.h"

#include <chrono>
#include <stdexcept>

namespace KestroCatBots {

Journal::Journal(const std::string& path) : _file(std::fopen(path.c_str(), "w")) {
    if (_file == nullptr) {
        throw std::runtime_error("cannot write the journal " + path);
    }
}

Journal::~Journal() {
    std::fclose(_file);
}

void Journal::Write(std::string_view player, std::string_view event, std::string_view command,
                    std::string_view body) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::lock_guard lock(_mutex);
    std::fprintf(_file, "%lld\t%.*s\t%.*s\t%.*s\t%.*s\n", static_cast<long long>(ms),
                 static_cast<int>(player.size()), player.data(), static_cast<int>(event.size()), event.data(),
                 static_cast<int>(command.size()), command.data(), static_cast<int>(body.size()),
                 body.data());
    if (event == "greeted" || event == "lost") {
        std::fflush(_file);
    }
}

} // namespace KestroCatBots
