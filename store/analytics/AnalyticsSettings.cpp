/*
 * Reads the advert and analytics identifiers and the sandbox options from the settings, checks
 * their form, and keeps one set for the whole process. FromSettings collects problems as texts
 * instead of failing, InstallFrom logs them, and Install passes the size limit to the event log
 * and replaces the shared set that Current returns. A rejected identifier ends up empty, which its
 * users treat as not configured.
 */
#include "store/analytics/AnalyticsSettings.h"

#include "engine/core/Log.h"
#include "framework/util/SettingsTable.h"
#include "store/analytics/AnalyticsEventLog.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <fmt/format.h>

namespace KestroCat::Analytics {

namespace {

using KorvFramework::Utility::Settings;

// Built at first use, so Current gives the default values when nothing has been installed yet.
// Access is not locked.
AnalyticsSettings& Slot() {
    static AnalyticsSettings settings;
    return settings;
}

// The cast matters in all these checks: the cctype functions are undefined for a negative char,
// which a byte outside ASCII can be.
bool LowerHex(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || (c >= 'a' && c <= 'f');
}
bool LowerAlnum(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || (c >= 'a' && c <= 'z');
}
bool Digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool KeyChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// What one identifier must look like. The shape text completes the sentence "it must be ..." in
// the messages, and emptyAllowed also decides whether a missing key is passed over silently.
struct Rule {
    const char* key;
    // 0: any length from 1 on.
    std::size_t length;
    bool (*allowed)(char);
    const char* shape;
    bool emptyAllowed;
};

// Reads one identifier; a value that breaks the rule is dropped with a line naming the key.
std::string ReadIdentifier(const Settings& settings, const Rule& rule, std::vector<std::string>& problems) {
    if (!settings.Has(rule.key)) {
        if (!rule.emptyAllowed) {
            problems.push_back(fmt::format("setting \"{}\" is missing; it must be {}", rule.key, rule.shape));
        }
        return {};
    }
    std::string value;
    try {
        value = settings.GetString(rule.key);
    } catch (const std::exception&) {
        problems.push_back(fmt::format("setting \"{}\" is not text; it must be {}", rule.key, rule.shape));
        return {};
    }
    // An optional identifier set to an empty text is the same as one left out. For a required one
    // the empty text goes on to the length check and is reported there.
    if (value.empty() && rule.emptyAllowed) {
        return {};
    }
    // An 11-character value under a 12-character rule fails here. With length 0 the emptiness test
    // is needed, because all_of is true for an empty text.
    const bool lengthOk = rule.length == 0 ? !value.empty() : value.size() == rule.length;
    if (!lengthOk || !std::all_of(value.begin(), value.end(), rule.allowed)) {
        // Names the key and the expected shape but not the rejected value, since these texts are
        // written to the log.
        problems.push_back(fmt::format("setting \"{}\" must be {} (set it in the settings file or {})",
                                       rule.key, rule.shape, Settings::EnvironmentName(rule.key)));
        return {};
    }
    return value;
}

} // namespace

// Goes through all settings even after a bad one, so a single start reports every problem. Wrong
// types are caught for each key and do not reach the caller as exceptions.
AnalyticsSettings AnalyticsSettings::FromSettings(const Settings& settings,
                                                  std::vector<std::string>& problems) {
    AnalyticsSettings result;
    result.rewardPlacementId = ReadIdentifier(
        settings, {"ads.reward_placement_id", 32, LowerHex, "32 lowercase hexadecimal characters", false},
        problems);
    result.adjustAppToken = ReadIdentifier(
        settings, {"analytics.adjust_app_token", 12, LowerAlnum, "12 lowercase letters and digits", false},
        problems);
    result.adjustStarGameToken = ReadIdentifier(
        settings,
        {"analytics.adjust_star_game_token", 6, LowerAlnum, "6 lowercase letters and digits", false},
        problems);
    result.adjustOpenBoxToken = ReadIdentifier(
        settings, {"analytics.adjust_open_box_token", 6, LowerAlnum, "6 lowercase letters and digits", false},
        problems);
    result.facebookAppId =
        ReadIdentifier(settings, {"analytics.facebook_app_id", 0, Digit, "decimal digits", false}, problems);
    result.mediationSdkKey = ReadIdentifier(
        settings,
        {"analytics.mediation_sdk_key", 86, KeyChar, "86 letters, digits and underscores, or empty", true},
        problems);
    result.mediationAdUnitId = ReadIdentifier(settings,
                                              {"analytics.mediation_ad_unit_id", 16, LowerHex,
                                               "16 lowercase hexadecimal characters, or empty", true},
                                              problems);

    const char* available = "analytics.sandbox.dependencies_available";
    // A missing key keeps the member's default and is no problem; the same holds for the size
    // limit below.
    if (settings.Has(available)) {
        try {
            result.dependenciesAvailable = settings.GetBool(available);
        } catch (const std::exception&) {
            problems.push_back(fmt::format("setting \"{}\" must be true or false", available));
        }
    }
    const char* maxBytes = "analytics.sandbox.event_log_max_bytes";
    if (settings.Has(maxBytes)) {
        // Stays empty when the value is not an integer, so a wrong type and a negative number
        // share one message. The test for 0 or more must precede the cast, which would turn -1
        // into the largest unsigned value.
        std::optional<int64_t> value;
        try {
            value = settings.GetInt(maxBytes);
        } catch (const std::exception&) {
        }
        if (value && *value >= 0) {
            result.eventLogMaxBytes = static_cast<std::uint64_t>(*value);
        } else {
            problems.push_back(
                fmt::format("setting \"{}\" must be a whole number of bytes, 0 or more", maxBytes));
        }
    }
    // The pointer is null when the key is absent or is not a table, and then no defaults are
    // added. Within the table a value that is not text is reported and skipped while the others
    // are kept.
    if (const toml::table* table = settings.Table().at_path("analytics.remote_config").as_table()) {
        for (const auto& [key, node] : *table) {
            if (const auto* text = node.as_string()) {
                result.remoteConfig.emplace_back(std::string(key.str()), text->get());
            } else {
                problems.push_back(
                    fmt::format("setting \"analytics.remote_config.{}\" must be text", key.str()));
            }
        }
    }
    return result;
}

// Installs the result even when there were problems, so one bad identifier does not disable the
// others.
void AnalyticsSettings::InstallFrom(const Settings& settings) {
    std::vector<std::string> problems;
    AnalyticsSettings read = FromSettings(settings, problems);
    for (const std::string& problem : problems) {
        Engine::Log::Error("analytics: {}", problem);
    }
    Install(std::move(read));
}

void AnalyticsSettings::Install(AnalyticsSettings settings) {
    // Must come before the move below, which hands the settings over to the slot.
    AnalyticsEventLog::Instance().SetMaxBytes(settings.eventLogMaxBytes);
    Slot() = std::move(settings);
}

// The reference is to the shared slot, so a later Install changes what it shows; copy a value that
// has to stay the same.
const AnalyticsSettings& AnalyticsSettings::Current() {
    return Slot();
}

} // namespace KestroCat::Analytics
