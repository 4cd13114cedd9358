#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// The engine log's lines, from any thread, while it lives.
class LogCapture {
public:
    LogCapture() {
        Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { Add(line); });
    }
    ~LogCapture() { Engine::Log::ResetSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // A line exactly `line`.
    bool HasLine(std::string_view line) const {
        std::lock_guard lock(_mutex);
        return std::find(_lines.begin(), _lines.end(), line) != _lines.end();
    }
    // Lines that contain `text`.
    size_t Count(std::string_view text) const {
        std::lock_guard lock(_mutex);
        return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    bool Contains(std::string_view text) const { return Count(text) > 0; }

protected:
    // For captures that also listen to other log sinks.
    void Add(std::string_view line) {
        std::lock_guard lock(_mutex);
        _lines.emplace_back(line);
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

} // namespace TestSupport
