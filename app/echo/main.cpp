// kestrocat-echo: a framed, encrypted echo peer for load tests of the game socket's transport.
#include "app/echo/EchoServer.h"
#include "framework/util/Settings.h"
#include "server/ServerSettings.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>

#include <spdlog/spdlog.h>

// Runs in a fixed order: options, signal mask, key, server, ready line, wait, stop. The exit code
// is 2 for a bad setting, endpoint or key, 1 when the server cannot start, and 0 after a stop
// signal; an option that does not parse returns CLI11's own code.
int main(int argc, char** argv) {
    CLI::App app{"KestroCat transport echo server: answers every message with the same text"};
    app.footer("Without --key the key is the setting [transport] key of <defaults>/shared.toml, the\n"
               "--config file or KESTROCAT_TRANSPORT_KEY. Prints \"kestrocat-echo ready port=<port>\"\n"
               "once listening and the counters at the end (SIGINT or SIGTERM).");
    std::string listen = "127.0.0.1:0";
    std::string key;
    std::string configFile;
    std::string defaultsDir = KestroCatServer::ServerSettings::DefaultDefaultsDir().string();
    int threads = 2;
    int statsSeconds = 0;
    app.add_option("--listen", listen, "address:port to listen on (port 0 = any free port)")
        ->capture_default_str();
    app.add_option("--key", key, "the 8-character transport key");
    app.add_option("--config", configFile, "settings file with [transport] key")->check(CLI::ExistingFile);
    app.add_option("--defaults", defaultsDir, "folder with shared.toml")->capture_default_str();
    app.add_option("--threads", threads, "serving threads")->check(CLI::Range(1, 64))->capture_default_str();
    app.add_option("--stats-seconds", statsSeconds,
                   "print the counters every N seconds (0 = only at the end)")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    // Block the stop signals before any thread starts, so only sigwait/sigtimedwait see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the mask of the thread that creates it, so the serving threads started
    // further down have both signals blocked as well.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    KestroCatServer::Endpoint endpoint;
    try {
        endpoint = KestroCatServer::ServerSettings::ParseEndpoint("--listen", listen);
        // A key given with --key skips the settings altogether, so --config and --defaults then
        // play no part in choosing it.
        if (key.empty()) {
            KorvFramework::Utility::Settings::LoadOptions options;
            const auto shared = std::filesystem::path(defaultsDir) / "shared.toml";
            // A missing shared.toml is passed over here, as the key may still come from the config
            // file or the environment.
            if (std::filesystem::exists(shared)) {
                options.defaultsFiles.push_back(shared);
            }
            if (!configFile.empty()) {
                options.userFile = configFile;
            }
            options.searchDefaultUserFile = false;
            key = KorvFramework::Utility::Settings::Load(options).RequireLength("transport.key", 8);
        }
    } catch (const KorvFramework::Utility::SettingsError& e) {
        std::cerr << "kestrocat-echo: " << e.what() << "\n";
        return 2;
    }

    // EchoServer cannot be copied, and it must be built inside the try yet outlive it, so the
    // optional is filled in place. A --key of the wrong length is noticed here, by the
    // constructor's std::invalid_argument. That handler stands before the one for std::exception,
    // its base class, which would otherwise take it and return 1.
    std::optional<KestroCatEcho::EchoServer> server;
    int port = 0;
    try {
        server.emplace(key, threads);
        port = server->Start(endpoint.host, endpoint.port);
    } catch (const std::invalid_argument& e) {
        std::cerr << "kestrocat-echo: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        spdlog::critical("cannot start: {}", e.what());
        return 1;
    }
    std::printf("kestrocat-echo ready port=%d\n", port);
    // Output to a pipe is normally buffered in blocks, so without the flush a script waiting for
    // the port would not see the line.
    std::fflush(stdout);

    int received = 0;
    if (statsSeconds > 0) {
        const timespec period{statsSeconds, 0};
        // A timeout makes sigtimedwait return -1, which prints the counters and waits a full
        // period again; SIGINT or SIGTERM returns its positive number and ends the loop.
        while ((received = sigtimedwait(&stopSignals, nullptr, &period)) < 0) {
            std::printf("kestrocat-echo %s\n", KestroCatEcho::FormatCounters(server->Counters()).c_str());
            std::fflush(stdout);
        }
    } else {
        sigwait(&stopSignals, &received);
    }
    // Stop joins the serving threads, so the counters read after it are final.
    server->Stop();
    std::printf("kestrocat-echo stopped %s\n", KestroCatEcho::FormatCounters(server->Counters()).c_str());
    return 0;
}
