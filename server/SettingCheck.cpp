#include "server/SettingCheck.h"

#include <sstream>
#include <string>

namespace KestroCatServer {

using KorvFramework::Utility::Settings;
using KorvFramework::Utility::SettingsError;

void SettingCheck::Fail(std::string_view key, std::string_view problem) {
    throw SettingsError("setting \"" + std::string(key) + "\" " + std::string(problem));
}

int64_t SettingCheck::Int(const Settings& settings, std::string_view key, int64_t min, int64_t max) {
    const int64_t value = settings.GetInt(key);
    if (value < min || value > max) {
        Fail(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    }
    return value;
}

double SettingCheck::Number(const Settings& settings, std::string_view key, double min, double max) {
    const double value = settings.GetDouble(key);
    if (!(value >= min && value <= max)) {
        std::ostringstream problem;
        problem << "must be between " << min << " and " << max;
        Fail(key, problem.str());
    }
    return value;
}

} // namespace KestroCatServer
