/*
 * Turns the settings store into one validated struct and keeps a single process-wide copy of it.
 * FromSettings only builds a value; nothing changes for readers until Install puts it in place.
 * Before that, Current returns the defaults, with empty hosts.
 */
#include "game/core/config/GameServiceSettings.h"

#include "engine/core/Log.h"

#include <string_view>

namespace KestroCat::Config {

namespace {

// Built on first use, so it is ready whichever caller comes first.
GameServiceSettings& Installed() {
    static GameServiceSettings settings;
    return settings;
}

// Removes every trailing slash: "host//" becomes "host", and "/" becomes an empty string.
std::string TrimSlash(std::string url) {
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url;
}

// An empty value counts as not set, so the fallback applies to it too.
std::string Read(const KorvFramework::Utility::Settings& settings, std::string_view key,
                 std::string_view fallbackKey = {}) {
    if (auto value = settings.TryGetString(key); value && !value->empty()) {
        return *value;
    }
    if (!fallbackKey.empty()) {
        return settings.TryGetString(fallbackKey).value_or("");
    }
    return {};
}

} // namespace

GameServiceSettings GameServiceSettings::FromSettings(const KorvFramework::Utility::Settings& settings) {
    GameServiceSettings result;
    // Every path of the endpoints starts with "/", so the bases are kept without a trailing one.
    result.debugHost = TrimSlash(Read(settings, "hosts.debug", "game.host"));
    result.preHost = TrimSlash(Read(settings, "hosts.pre", "game.host"));
    result.releaseHost = TrimSlash(Read(settings, "hosts.release", "game.host"));
    result.accountHost = TrimSlash(Read(settings, "hosts.account", "account.host"));
    result.casClientId = Read(settings, "account.client_id");
    result.casClientSecret = Read(settings, "account.client_secret");
    result.transportKey = Read(settings, "transport.key");
    // The range is tested before narrowing to int. A port of 70000 is logged and the default
    // stays.
    if (auto port = settings.TryGetInt("transport.port")) {
        if (*port > 0 && *port <= 65535) {
            result.socketPort = static_cast<int>(*port);
        } else {
            Engine::Log::Warning("transport.port {} is not a port number; using {}", *port,
                                 result.socketPort);
        }
    }
    // Writes to the field only when the value is in range, so a rejected one leaves the default,
    // which the warning then reports.
    const auto readSeconds = [&](std::string_view key, int low, int& into) {
        if (auto value = settings.TryGetInt(key)) {
            if (*value >= low && *value <= MaxLinkSeconds) {
                into = static_cast<int>(*value);
            } else {
                Engine::Log::Warning("{} {} is outside {}-{}; using {}", key, *value, low, MaxLinkSeconds,
                                     into);
            }
        }
    };
    // The table supplies each key's lower bound: 0 is accepted for the connect timeout but refused
    // for the heartbeat period.
    for (const LinkTimingKey& timing : LinkTimingKeys) {
        readSeconds(timing.key, timing.low, result.*timing.field);
    }
    return result;
}

// Assigns into the existing object, so references obtained from Current stay valid and see the new
// values.
void GameServiceSettings::Install(GameServiceSettings settings) {
    Installed() = std::move(settings);
}

const GameServiceSettings& GameServiceSettings::Current() {
    return Installed();
}

const std::string* GameServiceSettings::HostOf(KorvFramework::GameEnvType env) const {
    switch (env) {
    case KorvFramework::GameEnvType::Debug:
        return &debugHost;
    case KorvFramework::GameEnvType::Pre:
        return &preHost;
    case KorvFramework::GameEnvType::Release:
        return &releaseHost;
    }
    // Reached only by a value that matches none of the enumerators, such as one cast from an
    // integer.
    return nullptr;
}

} // namespace KestroCat::Config
