// kestrocat-server: the reference game server as a process.
#include "framework/util/Settings.h"
#include "server/Server.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include <spdlog/spdlog.h>
#include <sys/resource.h>

namespace {

// Shown verbatim as the footer of the --help output, so its line breaks and indentation are what
// the user sees. Nothing parses it: a setting that is added or renamed has to be edited here by
// hand.
constexpr const char* SettingsHelp =
    R"(Settings (TOML). Read in order, later ones win key by key: <defaults>/shared.toml,
<defaults>/server.toml, the --config file, then KESTROCAT_<SECTION>_<KEY> variables for
any key those files define (e.g. KESTROCAT_SERVER_SOCKET_LISTEN=0.0.0.0:10810,
KESTROCAT_RULES_BOX_REGEN_CAP=10). A bad or missing setting stops the server (exit 2)
with a message naming its key.
  [server] http_listen          address:port of the game API and account service
           socket_listen        address:port of the game socket (10810 by default)
           admin_listen         loopback address:port of the administrator endpoint
                                (POST /admin/server-update); empty = off
           sandbox_payments     true = serve the sandbox payment service
           host_info            socket host named by the main page data ("hostInfo")
           database             SQLite file (relative paths go to the user's data folder),
                                or a postgresql:// URI (no password in it) for several
                                instances over one PostgreSQL database
           database_password_file  file holding the PostgreSQL password (owner-only);
                                empty = libpq's PGPASSWORD or PGPASSFILE
           database_connections PostgreSQL connections of this instance
           database_cached_players  SQLite: players' records kept in memory (0 = none)
           tls_cert, tls_key    PEM files; both set = HTTPS
           socket_threads, http_threads, idle_timeout_seconds,
           database_synchronous ("normal" or "full"), log_level
  [transport] key               8-character socket key
  [account] client_id, client_secret (32 lowercase hex each),
            request_token_ttl_seconds, signature_window_seconds,
            host                the account service address the client uses
  [game] host                   the game server address the client uses
  [rules] task_version          version of the task table in the main page data
  [rules.*]                     game rules: player, box, equipment, sale, benefits,
                                adventure, gift_packs, store, tasks (see server/RULES.md))";

// Every socket connection is an open file, and the usual soft limit (1024) is far below what
// one instance holds: take the hard limit, which the administrator sets (ulimit -Hn,
// LimitNOFILE= of a service unit).
void RaiseOpenFileLimit() {
    // Failure here is not fatal: the server goes on with the limit it already has.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        // Kept because the next line overwrites the soft limit, and a failed setrlimit must report
        // the value still in force. With a soft limit of 1024 and a hard one of 4096, success logs
        // 4096 and failure logs 1024.
        const rlim_t before = limit.rlim_cur;
        limit.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            spdlog::warn("open files stay limited to {}", before);
            return;
        }
    }
    spdlog::info("open files: up to {}", static_cast<unsigned long long>(limit.rlim_cur));
}

} // namespace

// Exits with 2 for a settings error, 1 when the server cannot start and 0 after a stop signal.
int main(int argc, char** argv) {
    CLI::App app{"KestroCat reference game server"};
    app.set_version_flag("--version", std::string("kestrocat-server ") + KESTROCAT_VERSION);
    app.footer(SettingsHelp);
    std::string configFile;
    // Set before the option is registered, because capture_default_str copies the current value
    // into the help text.
    std::string defaultsDir = KestroCatServer::ServerSettings::DefaultDefaultsDir().string();
    std::string dataDir;
    // ExistingFile rejects a wrong path while the arguments are parsed, before any settings are
    // read.
    app.add_option("--config", configFile, "settings file that overrides the defaults")
        ->check(CLI::ExistingFile);
    app.add_option("--defaults", defaultsDir, "folder with shared.toml and server.toml")
        ->capture_default_str();
    app.add_option("--data-dir", dataDir,
                   "folder for a relative database path (default: the user's data folder)");
    // This macro returns from main by itself for --help, --version and bad arguments, with the
    // exit code CLI11 chooses.
    CLI11_PARSE(app, argc, argv);

    // Block the stop signals before any thread starts, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, which is why the order matters. A
    // stop signal that arrives during startup stays pending, and sigwait then takes it at once, so
    // the server starts fully and stops in the normal way.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    KestroCatServer::ServerSettings settings;
    try {
        // Without --config, nullopt leaves that layer out.
        const auto layers = KestroCatServer::ServerSettings::LoadLayers(
            defaultsDir,
            configFile.empty() ? std::nullopt : std::optional<std::filesystem::path>(configFile));
        settings = KestroCatServer::ServerSettings::FromSettings(
            layers, dataDir.empty() ? KestroCatServer::ServerSettings::DefaultDataDir()
                                    : std::filesystem::path(dataDir));
    } catch (const KorvFramework::Utility::SettingsError& e) {
        // Written straight to stderr, since the log level is itself one of the settings that
        // failed to load.
        std::cerr << "kestrocat-server: " << e.what() << "\n";
        return 2;
    }
    // Set before the next call, so the open-file message already follows the configured level. The
    // limit in turn is raised before the server starts and opens its sockets.
    spdlog::set_level(spdlog::level::from_str(settings.logLevel));
    RaiseOpenFileLimit();

    KestroCatServer::Server server(settings);
    KestroCatServer::ServerPorts ports;
    try {
        ports = server.Start();
    } catch (const std::exception& e) {
        spdlog::critical("cannot start: {}", e.what());
        return 1;
    }
    // One machine-readable line, for scripts and tests that asked for port 0.
    std::printf("kestrocat-server ready http=%d socket=%d\n", ports.http, ports.socket);
    // Output to a pipe is fully buffered, so without the flush a waiting script would not see the
    // line while main blocks in sigwait.
    std::fflush(stdout);

    int received = 0;
    // Blocks the main thread until SIGINT or SIGTERM arrives; SIGTERM on Linux logs as signal 15.
    // As no signal handler is involved, Stop runs as ordinary code and may lock, allocate and log.
    sigwait(&stopSignals, &received);
    spdlog::info("signal {}: stopping", received);
    server.Stop();
    return 0;
}
