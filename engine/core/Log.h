/*
 * Formats log messages by level with fmt and passes the finished text to Write, which picks the
 * output. The Debug template checks the switch before formatting, so disabled debug lines cost no
 * string building.
 */
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log. Writes through spdlog unless a sink replaces it. Thread-safe.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Log() = delete;

    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        // The caller still evaluates the arguments; only the formatting is skipped.
        if (IsDebugEnabled()) {
            Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
        }
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Takes text as is: braces in the message are not format fields. Debug lines are dropped here
    // too when disabled, since callers can reach this directly.
    static void Write(LogLevel level, std::string_view message);

    static void SetDebugEnabled(bool enabled);
    static bool IsDebugEnabled();

    // The sink receives every line instead of spdlog; calls are serialised.
    static void SetSink(Sink sink);
    static void ResetSink();
};

} // namespace Engine
