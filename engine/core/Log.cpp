/*
 * Routes finished messages either to an installed sink or to a coloured spdlog logger on stderr.
 * Both paths run under one mutex held in a state object created at first use, while the debug
 * switch is atomic and read without the lock.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <memory>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine {
namespace {

struct LogState {
    // Recursive, so a sink that logs from inside its own call re-enters Write on the same thread
    // instead of deadlocking.
    std::recursive_mutex mutex;
    Log::Sink sink;
    std::shared_ptr<spdlog::logger> logger;
    std::atomic<bool> debugEnabled = true;

    LogState() {
        logger = std::make_shared<spdlog::logger>("engine",
                                                  std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        // spdlog loggers start at info level, which would drop debug lines that Write let through.
        logger->set_level(spdlog::level::debug);
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
};

// Never destroyed: worker threads and static destructors may still log while the process exits.
LogState& LogStateInstance() {
    static LogState* state = new LogState();
    return *state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = LogStateInstance();
    if (level == LogLevel::Debug && !IsDebugEnabled()) {
        return;
    }
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        state.sink(level, message);
        return;
    }
    // Passing the text as an argument keeps braces in it from being parsed as a format.
    state.logger->log(ToSpdlog(level), "{}", message);
}

void Log::SetDebugEnabled(bool enabled) {
    LogStateInstance().debugEnabled.store(enabled);
}

bool Log::IsDebugEnabled() {
    return LogStateInstance().debugEnabled.load();
}

void Log::SetSink(Sink sink) {
    LogState& state = LogStateInstance();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

void Log::ResetSink() {
    SetSink(nullptr);
}

} // namespace Engine
