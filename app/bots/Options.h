#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace KestroCatBots {

// What one run of the fleet does; filled from the command line and the settings files.
struct Options {
    std::string socket = "127.0.0.1:10810"; // game socket, loopback only
    std::string http = "127.0.0.1:10800";   // game REST API and account service, loopback only
    std::string key;                        // [transport] key
    std::string clientId;                   // [account] client_id
    std::string clientSecret;               // [account] client_secret
    bool login = true;                      // false: the socket alone, the player named directly
    int bots = 100;
    int firstBot = 0; // the first bot's number, so several fleets can run side by side
    double seconds = 10;
    // > 0: --seconds counts from the moment the whole fleet is up, which may take this long at
    // most (a loaded machine logs a fleet in slowly); 0: --seconds is the whole run, logins included.
    double upWithin = 0;
    int64_t commands = 0;  // per bot; 0 = until --seconds
    double pace = 0;       // seconds between a bot's commands; 0 = flat out
    double heartbeat = 5;  // seconds between heartbeats; 0 = none
    int threads = 2;       // socket io threads
    int loginThreads = 16; // concurrent REST sessions while the fleet logs in
    int reconnects = 3;    // per bot
    // The first reconnection waits this long, each next one twice as long up to 2 s, so a fleet
    // rides out a server that restarts; a greeting starts the wait from the beginning again.
    double reconnectDelay = 0.05;
    std::string journal; // file of every command and answer (Journal.h); empty = none
    // A purchase (Purchase.h) after every this many commands of a bot; 0 = none. The placements
    // bought in turn, each selling diamonds.
    int64_t buyEvery = 0;
    std::vector<std::string> placements;
    std::string prefix = "bot";
    bool progress = true;
};

// Seconds as a steady-clock duration.
inline std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

// The wait before the next try once `failures` tries in a row have failed: reconnectDelay,
// doubling, at most 2 s. Reconnections, logins and verifications all follow it.
inline std::chrono::steady_clock::duration ReconnectWait(const Options& options, int failures) {
    return Seconds(std::min(2.0, options.reconnectDelay * static_cast<double>(1 << std::min(failures, 10))));
}

} // namespace KestroCatBots
