/*
 * Routes each log line to the sink set for its level, or to the engine log when that sink is
 * empty. The sinks live in one shared, mutex-guarded set.
 */
#include "framework/net/socket/Log.h"

#include "engine/core/Log.h"

#include <mutex>

namespace KorvFramework::Socket {

namespace {

struct Sinks {
    std::mutex mutex;
    Log::Sink info;
    Log::Sink warning;
    Log::Sink error;
};

// Built on first use, which C++ makes thread-safe.
Sinks& State() {
    static Sinks sinks;
    return sinks;
}

void Write(Log::Sink Sinks::*which, Engine::LogLevel level, std::string_view text) {
    Sinks& sinks = State();
    Log::Sink sink;
    {
        std::lock_guard lock(sinks.mutex);
        sink = sinks.*which;
    }
    // Called on a copy and outside the lock, so a sink may log or replace sinks without a
    // deadlock. A sink just replaced can still receive a line already under way.
    if (sink) {
        sink(text);
        return;
    }
    Engine::Log::Write(level, text);
}

void Replace(Log::Sink Sinks::*which, Log::Sink sink) {
    Sinks& sinks = State();
    std::lock_guard lock(sinks.mutex);
    sinks.*which = std::move(sink);
}

} // namespace

void Log::Info(std::string_view text) {
    Write(&Sinks::info, Engine::LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(&Sinks::warning, Engine::LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(&Sinks::error, Engine::LogLevel::Error, text);
}

void Log::SetInfo(Sink sink) {
    Replace(&Sinks::info, std::move(sink));
}
void Log::SetWarning(Sink sink) {
    Replace(&Sinks::warning, std::move(sink));
}
void Log::SetError(Sink sink) {
    Replace(&Sinks::error, std::move(sink));
}

void Log::ResetSinks() {
    SetInfo(nullptr);
    SetWarning(nullptr);
    SetError(nullptr);
}

} // namespace KorvFramework::Socket
