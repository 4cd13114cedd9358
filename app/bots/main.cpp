// kestrocat-bots: simulated players against a server on this machine, for load and capacity
// figures. Each bot plays a session as the client does: over REST a request token, the
// device login, registration and the main page; then the game socket with heartbeats and
// the core loop (see Bot.h). It talks only to the loopback addresses it is given, stops
// after --seconds or --commands per bot, and prints a summary: connections held, commands
// per second, p50/p99/max per command and REST step, refusals, errors and reconnections.
#include "app/bots/Bot.h"
#include "app/bots/Journal.h"
#include "app/bots/Login.h"
#include "app/bots/Options.h"
#include "app/bots/Purchase.h"
#include "app/bots/Stats.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "framework/util/Settings.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;
using KestroCatBots::Options;

// Loopback address:port, or nullopt: load is only ever aimed at this machine.
std::optional<asio::ip::tcp::endpoint> LoopbackEndpoint(const std::string& text) {
    // The last colon splits, so an IPv6 address works too: "::1:9000" gives "::1" and "9000".
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    asio::error_code error;
    // Parses numeric addresses only and resolves no names, so "localhost" ends in nullopt. The
    // error is kept for the check below.
    const auto address = asio::ip::make_address(text.substr(0, colon), error);
    int port = 0;
    // std::stoi throws on text without leading digits and on numbers beyond int; both exceptions
    // count as a bad address.
    try {
        port = std::stoi(text.substr(colon + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The range must be checked before the cast below, which would wrap 65536 to port 0.
    if (error || !address.is_loopback() || port <= 0 || port > 65535) {
        return std::nullopt;
    }
    return asio::ip::tcp::endpoint(address, static_cast<unsigned short>(port));
}

// Each bot holds a socket (and briefly a REST one); take the hard limit of open files.
rlim_t RaiseOpenFiles() {
    rlimit limit{};
    // 0 tells the caller that the limit is unknown; main() then gives no warning.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 0;
    }
    // A process may raise its soft limit up to the hard one without privileges. Reading the limit
    // again afterwards returns what is really in force, even if the change was refused.
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur;
}

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

struct Overall {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

// Every socket command together (heartbeats left out), in milliseconds.
Overall AllCommands(const KestroCatBots::SampleMap& samples) {
    std::vector<int64_t> all;
    for (const auto& [kind, entry] : samples) {
        // REST steps are kept under their path, which starts with '/', so the first character
        // tells them from socket commands. front() needs a non-empty kind.
        if (kind != "heartbeat" && kind.front() != '/') {
            all.insert(all.end(), entry.micros.begin(), entry.micros.end());
        }
    }
    if (all.empty()) {
        return {};
    }
    // The samples of the different kinds arrive one after another, so the pool has to be sorted as
    // a whole before Percentile() may read it and before back() is the maximum. The results are
    // quantiles of all samples together, not averages of each kind's quantiles.
    std::sort(all.begin(), all.end());
    return {KestroCatBots::Percentile(all, 0.5), KestroCatBots::Percentile(all, 0.99),
            static_cast<double>(all.back()) / 1000.0};
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> settingsFiles;
    bool socketOnly = false;
    CLI::App app{"kestrocat-bots: simulated players against a server on this machine"};
    app.add_option("--settings", settingsFiles,
                   "settings files to read [transport] key and [account] client_id/client_secret from "
                   "(later files win), e.g. config/shared.toml")
        ->check(CLI::ExistingFile);
    app.add_option("--socket", options.socket, "loopback address:port of the game socket");
    app.add_option("--http", options.http, "loopback address:port of the game REST API and account service");
    app.add_option("--key", options.key, "the 8-character socket key (else [transport] key)");
    app.add_option("--client-id", options.clientId, "the account client id (else [account] client_id)");
    app.add_option("--client-secret", options.clientSecret,
                   "the account client secret (else [account] client_secret)");
    app.add_flag("--socket-only", socketOnly,
                 "no REST session: the socket alone, each bot named <prefix>-<n>");
    app.add_option("--bots", options.bots, "players, one connection each")->check(CLI::Range(1, 100000));
    app.add_option("--first", options.firstBot, "number of the first bot (players <prefix>-<first>...)")
        ->check(CLI::Range(0, 100000000));
    app.add_option("--seconds", options.seconds, "how long to run at most")->check(CLI::Range(0.1, 3600.0));
    app.add_option("--up-within", options.upWithin,
                   "count --seconds from when the whole fleet is up, waiting this long at most for it (0 = "
                   "--seconds is the whole run)")
        ->check(CLI::Range(0.0, 3600.0));
    app.add_option("--commands", options.commands, "commands per bot, then it stops (0 = until --seconds)")
        ->check(CLI::Range(int64_t{0}, int64_t{10'000'000}));
    app.add_option("--pace", options.pace, "seconds between a bot's commands (0 = flat out)")
        ->check(CLI::Range(0.0, 60.0));
    app.add_option("--heartbeat", options.heartbeat, "seconds between a bot's heartbeats (0 = none)")
        ->check(CLI::Range(0.0, 60.0));
    app.add_option("--threads", options.threads, "socket io threads")->check(CLI::Range(1, 64));
    app.add_option("--login-threads", options.loginThreads, "REST sessions logging in at once")
        ->check(CLI::Range(1, 64));
    app.add_option("--reconnects", options.reconnects,
                   "reconnections per bot at most, and as many retries of a login that got no answer")
        ->check(CLI::Range(0, 100000));
    app.add_option("--reconnect-delay", options.reconnectDelay,
                   "seconds before the first reconnection, doubling up to 2 s for the next ones")
        ->check(CLI::Range(0.0, 2.0));
    app.add_option("--journal", options.journal,
                   "write every command sent and answer received to FILE, for checks against the database");
    app.add_option(
           "--buy-every", options.buyEvery,
           "a purchase through the sandbox payment service after every N commands of a bot (0 = none)")
        ->check(CLI::Range(int64_t{0}, int64_t{10'000'000}));
    app.add_option("--placement", options.placements,
                   "payment placements to buy, in turn (else those of [rules.store] in --settings that sell "
                   "diamonds)");
    app.add_option("--prefix", options.prefix, "device and player names are <prefix>-<n>");
    app.add_flag("!--no-progress", options.progress, "no progress bar");
    // On a parse error, or for --help, this macro returns from main() with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);
    options.login = !socketOnly;

    try {
        KorvFramework::Utility::Settings settings;
        for (const auto& file : settingsFiles) {
            settings.Merge(KorvFramework::Utility::Settings::FromFile(file));
        }
        // The command line wins over the settings files. A value found in neither stays empty and
        // is caught by the checks after this block.
        if (options.key.empty()) {
            options.key = settings.TryGetString("transport.key").value_or("");
        }
        if (options.clientId.empty()) {
            options.clientId = settings.TryGetString("account.client_id").value_or("");
        }
        if (options.clientSecret.empty()) {
            options.clientSecret = settings.TryGetString("account.client_secret").value_or("");
        }
        // The table is consulted only when purchases are wanted and no --placement was given, so a
        // placement named on the command line is never mixed with the server's.
        if (options.buyEvery > 0 && options.placements.empty() && settings.Has("rules.store.placement_ids")) {
            // The server's own table of placements: the bots buy the diamond products, whose credit
            // is a total they can follow.
            const auto ids = settings.GetStringList("rules.store.placement_ids");
            const auto products = settings.GetStringList("rules.store.placement_products");
            const auto diamonds = settings.GetStringList("rules.store.diamond_products");
            // The two lists are parallel: ids[i] sells products[i]. The loop ends with the shorter
            // one, so an id without a product is left out.
            for (size_t i = 0; i < ids.size() && i < products.size(); ++i) {
                if (std::find(diamonds.begin(), diamonds.end(), products[i]) != diamonds.end()) {
                    options.placements.push_back(ids[i]);
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    // Needed with --socket-only as well, since the key belongs to the socket and not to the REST
    // session.
    if (options.key.size() != KorvFramework::Socket::PayloadCodec::KeySize) {
        std::fprintf(stderr,
                     "the socket key (--key or [transport] key in --settings) must be %zu characters\n",
                     KorvFramework::Socket::PayloadCodec::KeySize);
        return 2;
    }
    if (options.login && (options.clientId.empty() || options.clientSecret.size() < 24)) {
        std::fprintf(stderr, "the device login needs the account's client id and secret (--client-id and "
                             "--client-secret, or [account] in --settings), or --socket-only\n");
        return 2;
    }
    // A purchase request carries the unionId and casId that a REST login returns, so without a
    // login there is nobody to buy for.
    if (options.buyEvery > 0 && (!options.login || options.placements.empty())) {
        std::fprintf(stderr, "--buy-every needs the REST session (no --socket-only) and payment placements "
                             "(--placement, or [rules.store] placement_ids in --settings)\n");
        return 2;
    }
    const auto endpoint = LoopbackEndpoint(options.socket);
    if (!endpoint) {
        std::fprintf(stderr, "--socket must be a loopback address:port\n");
        return 2;
    }
    // Without a login the REST address is not used and may be anything. Buyer requires a checked
    // address too, and this covers it, because --buy-every was refused above without a login.
    if (options.login && !LoopbackEndpoint(options.http)) {
        std::fprintf(stderr, "--http must be a loopback address:port\n");
        return 2;
    }
    const rlim_t openFiles = RaiseOpenFiles();
    // Leaves 64 descriptors beyond one per bot: 1000 bots get the warning below 1064. It is only a
    // warning, and the run goes on.
    if (openFiles != 0 && openFiles < static_cast<rlim_t>(options.bots) + 64) {
        std::fprintf(stderr,
                     "warning: %llu open files allowed for %d bots; raise the limit (ulimit -n, or "
                     "LimitNOFILE= of a service)\n",
                     static_cast<unsigned long long>(openFiles), options.bots);
    }

    // The order of these locals matters. They are destroyed in reverse, so the bots go before the
    // buyer they point to, and both go before the journal, the totals and the io context that they
    // were given by reference or pointer.
    asio::io_context io;
    // Keeps io.run() from returning while there is nothing to do yet, as before the first login
    // has started a bot.
    auto guard = asio::make_work_guard(io);
    KestroCatBots::Totals totals;
    std::unique_ptr<KestroCatBots::Journal> journal;
    if (!options.journal.empty()) {
        // The journal is opened before any thread exists, so a failure can simply return; leaving
        // main() with a joinable std::thread would terminate the process.
        try {
            journal = std::make_unique<KestroCatBots::Journal>(options.journal);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
        // Totals only borrows the journal; the unique_ptr above owns it and must outlive every
        // user.
        totals.journal = journal.get();
    }
    std::unique_ptr<KestroCatBots::Buyer> buyer;
    if (options.buyEvery > 0) {
        // At most 8 purchase threads: 4 login threads give 4, 16 give 8.
        buyer = std::make_unique<KestroCatBots::Buyer>(options, totals, std::min(options.loginThreads, 8));
    }
    std::vector<std::shared_ptr<KestroCatBots::Bot>> bots;
    bots.reserve(static_cast<size_t>(options.bots));
    // The whole vector is built before any thread starts. Login threads later index it without a
    // lock, which holds only as long as it is never resized.
    for (int i = 0; i < options.bots; ++i) {
        // Numbers run on from --first: with --first 100, three bots are 100, 101 and 102. The
        // buyer pointer is null when purchases are off.
        bots.push_back(std::make_shared<KestroCatBots::Bot>(io, options, *endpoint, options.firstBot + i,
                                                            totals, buyer.get()));
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < options.threads; ++i) {
        threads.emplace_back([&io] { io.run(); });
    }

    const auto start = Clock::now();
    const auto runLength = KestroCatBots::Seconds(options.seconds);
    // Moved once, when the fleet is up and every login thread has ended (loginsLeft is 0), so the
    // login threads never read it while it changes.
    auto deadline = start + runLength + KestroCatBots::Seconds(options.upWithin);
    // With prefix "p" and --first 10, index 2 is named "p-12". Login threads call this at the same
    // time, so `options` must not change from here on.
    auto deviceOf = [&](int i) { return options.prefix + "-" + std::to_string(options.firstBot + i); };

    // The fleet logs in a few sessions at a time; each bot takes to the socket as soon as its
    // session has started.
    std::atomic<int> nextLogin{0};
    // Starts at 0 for --socket-only, so that the main loop does not wait for logins that never
    // run.
    std::atomic<int> loginsLeft{options.login ? options.loginThreads : 0};
    // Logins wait on the server's own threads, so more at once than cores pays.
    std::vector<KestroCatBots::SampleMap> loginStats(
        static_cast<size_t>(options.login ? options.loginThreads : 0));
    std::vector<std::thread> loginThreads;
    if (options.login) {
        for (int t = 0; t < options.loginThreads; ++t) {
            loginThreads.emplace_back([&, t] {
                KestroCatBots::LoginClient client(options);
                // The atomic increment hands each index to exactly one thread, so no bot is logged
                // in by two threads. Each thread runs on until the indexes are used up.
                for (int i = nextLogin++; i < options.bots; i = nextLogin++) {
                    // A bot claimed here when the time is up is never started; the closing loop at
                    // the end still stops it along with the rest.
                    if (totals.stopping || Clock::now() >= deadline) {
                        break;
                    }
                    // A login the server did not answer (down, restarting) is tried again on the
                    // socket's reconnection schedule, as a player's client would; a refusal is final.
                    for (int failures = 0;; ++failures) {
                        try {
                            // Latencies go into this thread's own map. The bot starts here, on the
                            // login thread, without waiting for the other sessions.
                            auto session = client.Login(deviceOf(i), loginStats[static_cast<size_t>(t)]);
                            bots[static_cast<size_t>(i)]->Start(std::move(session.unionId),
                                                                std::move(session.casId));
                            break;
                        } catch (const std::exception& e) {
                            // Only the first failure of the whole fleet is printed, since just one
                            // increment sees 0; the others are merely counted. A server that is
                            // down would otherwise fill the terminal.
                            if (totals.loginErrors++ == 0) {
                                std::fprintf(stderr, "\nlogin of %s failed: %s\n", deviceOf(i).c_str(),
                                             e.what());
                            }
                            ++totals.errors;
                            // Null for an exception of another type, which is then final like a
                            // refusal.
                            const auto* login = dynamic_cast<const KestroCatBots::LoginError*>(&e);
                            const auto wait = KestroCatBots::ReconnectWait(options, failures);
                            // `failures` starts at 0, so --reconnects 2 allows three attempts in
                            // all. A wait that would reach the deadline is not begun, because the
                            // thread must be joined at the end and its sleep cannot be
                            // interrupted.
                            if (login != nullptr && login->NoAnswer() && failures < options.reconnects &&
                                !totals.stopping && Clock::now() + wait < deadline) {
                                // Login retries are part of the reconnections in the summary, not
                                // only those of the socket.
                                ++totals.reconnections;
                                std::this_thread::sleep_for(wait);
                                continue;
                            }
                            // Needed for the start of the steady phase, which waits until greeted
                            // and given-up bots add up to the fleet. Without this count one failed
                            // login would hold it back until the deadline.
                            ++totals.gaveUp;
                            bots[static_cast<size_t>(i)]->Stop();
                            break;
                        }
                    }
                }
                // Must stay the last step of the thread: once the count is 0 the main loop may
                // write `deadline`, which is a plain variable that the code above reads.
                --loginsLeft;
            });
        }
    } else {
        // No REST session means no login threads: main() starts every bot itself, with the device
        // name in place of a unionId and no casId.
        for (int i = 0; i < options.bots; ++i) {
            bots[static_cast<size_t>(i)]->Start(deviceOf(i));
        }
    }

    std::optional<Clock::time_point> steadySince;
    int64_t lastAnswers = 0;
    auto lastAt = start;
    // The deadline is read again on every round, so moving it below takes effect at once. The 100
    // ms steps mean that the run can end slightly after it.
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto now = Clock::now();
        // With 100 bots, 97 greeted and 3 given up are enough. `steadySince` makes this happen
        // once only.
        if (!steadySince && loginsLeft == 0 && totals.greeted + totals.gaveUp >= options.bots) {
            // Every bot is up (or has given up): from here on the figures are the steady state.
            steadySince = now;
            // With --seconds 30 and --up-within 60 the deadline is first 90 s after the start; a
            // fleet that is up after 12 s moves it to 42 s. With --up-within 0 it stays, and
            // coming up uses part of --seconds.
            if (options.upWithin > 0) {
                deadline = now + runLength;
            }
            // The phase changes before any bot is told to go, so what follows from Go() already
            // falls into the steady phase.
            totals.phase = KestroCatBots::Totals::Phase::Steady;
            for (auto& bot : bots) {
                bot->Go();
            }
        }
        // Ends the run before the deadline, as when every bot has used up its --commands. Logins
        // must be over as well, since those still running may yet start a bot.
        const bool allDone = loginsLeft == 0 && std::all_of(bots.begin(), bots.end(),
                                                            [](const auto& bot) { return bot->Finished(); });
        // Drawn about twice a second, and once more when all are done so that the last line shows
        // the final counts.
        if (options.progress && (now - lastAt >= std::chrono::milliseconds(500) || allDone)) {
            // Capped at 1 because a run with --up-within can last longer than --seconds, and the
            // bar has room for just 30 marks.
            const double done = std::min(1.0, SecondsBetween(start, now) / options.seconds);
            const int64_t answers = totals.answers.load();
            // The rate since the last drawing, not since the start: 600 more answers in 0.5 s show
            // as 1200/s. The lower bound avoids a division by zero.
            const double rate =
                static_cast<double>(answers - lastAnswers) / std::max(1e-3, SecondsBetween(lastAt, now));
            lastAnswers = answers;
            lastAt = now;
            const int filled = static_cast<int>(done * 30);
            // The carriage return redraws the same line; the trailing spaces cover the rest of a
            // longer one before it.
            std::fprintf(stderr, "\r[%-30s] %3d%%  %d up  %d connected  %lld answers  %.0f/s   ",
                         std::string(static_cast<size_t>(filled), '#').c_str(), static_cast<int>(done * 100),
                         totals.greeted.load(), totals.connected.load(), static_cast<long long>(answers),
                         rate);
        }
        if (allDone) {
            break;
        }
    }
    totals.phase = KestroCatBots::Totals::Phase::Drain;
    // Tells the login threads to claim no more bots and to retry no more, so that the joins below
    // come to an end.
    totals.stopping = true;
    const auto end = Clock::now();
    // Read next to `end`, so that the count and the time it is divided by cover the same span; the
    // waits that follow do not lower the rate.
    const int64_t measuredAnswers = totals.measuredAnswers.load();
    // Joined before the bots are stopped, so no login can start a bot after its Stop(), and before
    // `loginStats` is read.
    for (auto& thread : loginThreads) {
        thread.join();
    }
    if (buyer) {
        // Orders made are verified before the end, as long as the server answers within a while.
        buyer->Drain(Clock::now() + std::chrono::seconds(5));
    }
    // Let answers in flight arrive, then close everything.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (auto& bot : bots) {
        bot->Stop();
    }
    // Gives the io threads a moment to carry out the closing before the context is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Dropping the guard would let run() return only once no work is left; stop() makes it return
    // without waiting for handlers still pending. After the joins no io thread touches the bots'
    // samples, which are read next.
    guard.reset();
    io.stop();
    for (auto& thread : threads) {
        thread.join();
    }
    if (options.progress) {
        std::fprintf(stderr, "\n");
    }

    const double elapsed = SecondsBetween(start, end);
    KestroCatBots::SampleMap commands;
    KestroCatBots::SampleMap ramp;
    // Steady and ramp samples stay apart, so that the slower or uneven time of coming up does not
    // colour the main table.
    for (const auto& bot : bots) {
        KestroCatBots::Merge(commands, bot->SteadyStats());
        KestroCatBots::Merge(ramp, bot->RampStats());
    }
    // A run that ended before every bot was up is reported whole.
    const bool steady = steadySince && measuredAnswers > 0;
    // A fleet up after 12 s in a run of 42 s is measured over 30 s. `steadySince` may be
    // dereferenced only because `steady` implies that it is set.
    const double measured = steady ? SecondsBetween(*steadySince, end) : elapsed;
    // Without a steady phase the ramp samples are folded into the main table, which then covers
    // the whole run, matching the time and the answer count chosen here.
    if (!steady) {
        KestroCatBots::Merge(commands, ramp);
    }
    const int64_t counted = steady ? measuredAnswers : totals.answers.load();
    // 90000 answers in 30 s give 3000 per second; the lower bound keeps a run of no length from
    // dividing by zero.
    const double rate = static_cast<double>(counted) / std::max(1e-3, measured);
    // Leaves the line open; one of the two branches below completes it.
    std::printf("bots %d, connections held %d, %.1f s in all", options.bots, totals.peakConnected.load(),
                elapsed);
    if (steady) {
        std::printf(", every bot up after %.1f s, measured %.1f s\n", SecondsBetween(start, *steadySince),
                    measured);
    } else {
        std::printf(" (not every bot came up: the whole run is measured)\n");
    }
    std::printf("%lld answers measured, %.0f commands/s\n", static_cast<long long>(counted), rate);
    KestroCatBots::PrintTable(stdout, commands);
    // Skipped when not steady, because those samples are already in the table above and would
    // appear twice.
    if (steady && !ramp.empty()) {
        std::printf("while the fleet came up:\n");
        KestroCatBots::PrintTable(stdout, ramp);
    }
    if (options.login) {
        KestroCatBots::SampleMap rest;
        for (const auto& entry : loginStats) {
            KestroCatBots::Merge(rest, entry);
        }
        std::printf("session start (REST):\n");
        KestroCatBots::PrintTable(stdout, rest);
    }
    if (buyer) {
        // Allowed only after Drain(), which has returned by now. The result is a copy of its own,
        // as PrintTable() sorts what it is given.
        auto purchases = buyer->Stats();
        std::printf("purchases (REST):\n");
        KestroCatBots::PrintTable(stdout, purchases);
        std::printf(
            "purchases: orders made %lld, not made %lld, credited %lld, refused %lld, verifications "
            "tried again %lld, left unverified %lld\n",
            static_cast<long long>(buyer->paid.load()), static_cast<long long>(buyer->payFailures.load()),
            static_cast<long long>(buyer->credited.load()), static_cast<long long>(buyer->refused.load()),
            static_cast<long long>(buyer->retried.load()),
            static_cast<long long>(buyer->leftUnverified.load()));
    }
    // Covers the same samples as the main table, so the ramp is included when no steady phase was
    // reached.
    const auto all = AllCommands(commands);
    // Every failed login attempt adds to both counters, so the logins in brackets are a part of
    // the errors and not an addition to them.
    std::printf("refusals %lld, errors %lld (logins %lld), reconnections %lld\n",
                static_cast<long long>(totals.refusals.load()), static_cast<long long>(totals.errors.load()),
                static_cast<long long>(totals.loginErrors.load()),
                static_cast<long long>(totals.reconnections.load()));
    // One line for scripts.
    std::printf("summary bots=%d held=%d rate=%.0f p50_ms=%.2f p99_ms=%.2f max_ms=%.2f errors=%lld "
                "reconnections=%lld steady=%d",
                options.bots, totals.peakConnected.load(), rate, all.p50, all.p99, all.max,
                static_cast<long long>(totals.errors.load()),
                static_cast<long long>(totals.reconnections.load()), steady ? 1 : 0);
    // The summary line is still open here: these fields are appended only if purchases were on,
    // and the newline comes last, so scripts read it as one line.
    if (buyer) {
        std::printf(" orders=%lld credited=%lld", static_cast<long long>(buyer->paid.load()),
                    static_cast<long long>(buyer->credited.load()));
    }
    std::printf("\n");
    // 1 means that errors occurred and not a single answer came; errors beside answers still give
    // 0. Bad settings returned 2 earlier.
    return totals.errors.load() > 0 && totals.answers.load() == 0 ? 1 : 0;
}
