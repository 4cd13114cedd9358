#pragma once

#include "framework/Singleton.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace KestroCat::Analytics {

// The desktop build's analytics back end: every call an analytics service would receive is
// appended as one JSON line to a file in the data directory, so a run can be inspected
// afterwards. Thread-safe; each line is written and flushed whole.
class AnalyticsEventLog : public KorvFramework::Singleton<AnalyticsEventLog> {
public:
    static constexpr std::string_view FileName = "analytics-events.jsonl";
    // The previous file, kept once when the log starts a new one.
    static constexpr std::string_view RotatedFileName = "analytics-events.jsonl.1";

    // Writes {"time": <unix ms>, "service": ..., "event": ..., then `fields` in their order}.
    // False when the file cannot be written (reported once to the engine log; analytics never
    // stops the game) and when `fields` is not an object or reuses one of the line's own three
    // names. Throws nlohmann::json's type_error when a text in `fields` is not valid UTF-8.
    bool Append(std::string_view service, std::string_view event);
    bool Append(std::string_view service, std::string_view event, const nlohmann::ordered_json& fields);

    // A line that would take the file past `bytes` first moves it aside to RotatedFileName
    // (replacing the one there); 0 never does.
    void SetMaxBytes(std::uint64_t bytes);

    // The file is looked up at each append, so it follows the data directory.
    static std::filesystem::path Path();
    static std::filesystem::path RotatedPath();

private:
    bool Write(const std::string& text);

    std::mutex _lock;
    bool _reportedFailure = false;
    std::uint64_t _maxBytes = 1024 * 1024;
};

} // namespace KestroCat::Analytics
