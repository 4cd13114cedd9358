#pragma once

#include <functional>
#include <string_view>

namespace KorvFramework::Socket {

// The transport's own diagnostics. Each level is a replaceable text sink; until one is replaced
// (and again after a null sink) its lines go to the engine log at the same level, the one place
// every log line of the client passes. Thread-safe: the socket threads write here while the
// main thread may swap a sink.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    Log() = delete;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    static void SetInfo(Sink sink);
    static void SetWarning(Sink sink);
    static void SetError(Sink sink);
    static void ResetSinks();
};

} // namespace KorvFramework::Socket
