#include "store/analytics/AnalyticsEventLog.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DataDirectory.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace KestroCat::Analytics {

std::filesystem::path AnalyticsEventLog::Path() {
    return Engine::DataDirectory::Get() / FileName;
}

std::filesystem::path AnalyticsEventLog::RotatedPath() {
    return Engine::DataDirectory::Get() / RotatedFileName;
}

void AnalyticsEventLog::SetMaxBytes(std::uint64_t bytes) {
    std::lock_guard lock(_lock);
    _maxBytes = bytes;
}

bool AnalyticsEventLog::Append(std::string_view service, std::string_view event) {
    return Append(service, event, nlohmann::ordered_json::object());
}

bool AnalyticsEventLog::Append(std::string_view service, std::string_view event,
                               const nlohmann::ordered_json& fields) {
    if (!fields.is_object() || fields.contains("time") || fields.contains("service") ||
        fields.contains("event")) {
        Engine::Log::Error("analytics event log: the fields of {} {} are not a record of their own", service,
                           event);
        return false;
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = Engine::WallClock::NowMilliseconds();
    line["service"] = service;
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    return Write(line.dump() + "\n");
}

bool AnalyticsEventLog::Write(const std::string& text) {
    std::lock_guard lock(_lock);
    const std::filesystem::path path = Path();
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && _maxBytes > 0 && size > 0 && size + text.size() > _maxBytes) {
        std::filesystem::rename(path, RotatedPath(), error);
        if (error) {
            Engine::Log::Warning("analytics event log could not be moved aside: {}", error.message());
        }
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
    }
    if (!out) {
        if (!_reportedFailure) {
            _reportedFailure = true;
            Engine::Log::Warning("analytics event log not writable: {}", path.string());
        }
        return false;
    }
    return true;
}

} // namespace KestroCat::Analytics
