#pragma once

#include "framework/GameEnvType.h"
#include "framework/util/Settings.h"
#include "game/core/socket/SocketConstants.h"

#include <array>
#include <string>

namespace KestroCat::Config {

// The deployment values the game's network code needs: hosts, the account service's
// credentials and the socket transport key. Read once from the settings at start-up and
// installed process-wide; main thread only.
//
// Keys: "hosts.debug", "hosts.pre", "hosts.release" (game API base URLs; each falls back to
// "game.host" when missing or empty), "hosts.account" (falls back to "account.host" the same
// way), "account.client_id",
// "account.client_secret", "transport.key", "transport.port" and the link's timing below.
struct GameServiceSettings {
    std::string debugHost;
    std::string preHost;
    std::string releaseHost;
    std::string accountHost;
    std::string casClientId;
    std::string casClientSecret;
    std::string transportKey;
    // "transport.port"; the protocol's port when the key is missing or not a port number.
    int socketPort = Socket::SocketConstants::SocketPort;
    // The link's timing: "transport.heartbeat_seconds" (the heartbeat's period),
    // "transport.max_lost_heartbeats" (unanswered periods before the link counts as lost),
    // "transport.reconnect_seconds" (the wait between reconnection steps) and
    // "transport.connect_timeout_seconds" (how long one attempt waits for the server to answer;
    // 0 = the system's limit). A missing key or one out of range keeps the value here.
    int heartbeatSeconds = 5;
    int maxLostHeartbeats = 3;
    int reconnectSeconds = 5;
    int connectTimeoutSeconds = 5;

    // Missing keys stay empty; a request to an empty host then fails at the HTTP layer.
    // The largest value of the link's timing keys.
    static constexpr int MaxLinkSeconds = 3600;

    static GameServiceSettings FromSettings(const KorvFramework::Utility::Settings& settings);

    static void Install(GameServiceSettings settings);
    static const GameServiceSettings& Current();

    // The game API base URL of `env`, or nullptr for a value outside the three environments.
    const std::string* HostOf(KorvFramework::GameEnvType env) const;
};

// One of the link's timing keys: its name, its least value (the most is MaxLinkSeconds) and the
// field it sets. The client's start-up check refuses a value outside the same range.
struct LinkTimingKey {
    const char* key;
    int low;
    int GameServiceSettings::*field;
};

inline constexpr std::array<LinkTimingKey, 4> LinkTimingKeys{{
    {"transport.heartbeat_seconds", 1, &GameServiceSettings::heartbeatSeconds},
    {"transport.max_lost_heartbeats", 1, &GameServiceSettings::maxLostHeartbeats},
    {"transport.reconnect_seconds", 1, &GameServiceSettings::reconnectSeconds},
    {"transport.connect_timeout_seconds", 0, &GameServiceSettings::connectTimeoutSeconds},
}};

} // namespace KestroCat::Config
