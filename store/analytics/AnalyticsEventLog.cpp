#include "store/analytics/AnalyticsEventLog.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DataDirectory.h"

#include <fstream>

namespace KestroCat::Analytics {

std::filesystem::path AnalyticsEventLog::Path() {
    return Engine::DataDirectory::Get() / FileName;
}

bool AnalyticsEventLog::Append(std::string_view service, std::string_view event,
                               const nlohmann::json& fields) {
    nlohmann::json line = nlohmann::json::object();
    line["time"] = Engine::WallClock::NowMilliseconds();
    line["service"] = service;
    line["event"] = event;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) {
            line[key] = value;
        }
    }
    const std::string text = line.dump() + "\n";

    std::lock_guard lock(_lock);
    std::filesystem::path path = Path();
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
