#pragma once

#include "framework/Singleton.h"

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>

namespace KestroCat::Analytics {

// The desktop build's analytics sink: every record an analytics service would send is
// appended as one JSON line to a file in the data directory, so a run can be inspected
// afterwards. Thread-safe; each line is written and flushed whole.
class AnalyticsEventLog : public KorvFramework::Singleton<AnalyticsEventLog> {
public:
    static constexpr std::string_view FileName = "analytics-events.jsonl";

    // {"time": <unix ms>, "service": ..., "event": ..., <fields>}; false when the file cannot
    // be written (reported once to the engine log; analytics never stops the game).
    bool Append(std::string_view service, std::string_view event,
                const nlohmann::json& fields = nlohmann::json::object());

    // The file is looked up at each append, so it follows the data directory.
    static std::filesystem::path Path();

private:
    std::mutex _lock;
    bool _reportedFailure = false;
};

} // namespace KestroCat::Analytics
