// Feeds arbitrary text to the game's incoming message handler, with the task manager listening.
// A bad message may only be logged and dropped; an exception escaping, a crash or a sanitizer
// report is a finding.
#include "engine/core/Log.h"
#include "game/core/socket/SocketMessageHandler.h"
#include "game/features/tasks/MainlineTaskMgr.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

KestroCat::Socket::SocketMessageHandler& Handler() {
    static KestroCat::Socket::SocketMessageHandler* handler = [] {
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        auto& tasks = KestroCat::Manager::MainlineTaskMgr::Instance();
        tasks.sendCommand = [](std::string_view) {};
        tasks.Init();
        return new KestroCat::Socket::SocketMessageHandler();
    }();
    return *handler;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Handler().MessageHandler(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
