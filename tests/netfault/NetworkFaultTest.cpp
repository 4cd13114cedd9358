// The real kestrocat-server and a real headless kestrocat, each in a network namespace of its
// own, while the path between them breaks or the server goes away. The client plays a script:
// it opens a box (the piece waits on the compare screen), the fault comes, and once the client
// is back it sells the piece. Each case checks what the player sees (the loading overlay while
// the link is down, the piece still pending, the screen after "playerInfo"), how long the
// client took to come back against its reconnection schedule, and, in the server's database
// afterwards, that every command the client saw confirmed is there exactly once.
//
// The client runs with a short heartbeat and reconnection schedule, set by its settings, so
// the cases take seconds; the cases run side by side, each in its own pair of namespaces.

#include "game/model/Equipment.h"
#include "game/model/UserInfo.h"
#include "server/rules/GameRules.h"
#include "server/storage/PlayerTable.h"
#include "tests/netfault/ChildProcess.h"
#include "tests/netfault/NetworkPair.h"
#include "tests/server/TestPeer.h"
#include "tests/support/TempPath.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace NetFaultTest {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

constexpr const char* TransportKey = "n3tF4ult";
constexpr int HttpPort = 10800;
constexpr int SocketPort = 10810;
// Every piece sells for this much: the rules below make every piece a Normal one of level 1.
constexpr int SalePrice = 20;

// The client's link timing for the cases (settings, as a deployment would set them): a heartbeat
// every second, lost after three unanswered ones, reconnection steps two seconds apart and two
// seconds for a connect to be answered.
struct LinkTiming {
    int heartbeat = 1;
    int lost = 3;
    int reconnect = 2;
    int connect = 2;

    // The longest the client may take to notice a silent link: the heartbeat checks until the
    // timeout, plus the period in which the last answer came.
    double HeartbeatTimeout() const { return heartbeat * (lost + 1.0) + heartbeat; }
    // After the path or the server is back: one reconnection step, one connect timeout of an
    // attempt already under way, and the new link's first answer.
    double BackWithin() const { return reconnect + connect + heartbeat + SlowMachineMargin; }
    // Room for a loaded two-core machine running the other tests at the same time, and for
    // programs built with a sanitizer, which run several times slower.
#ifdef KESTROCAT_SANITIZED_BUILD
    static constexpr double SlowMachineMargin = 10;
#else
    static constexpr double SlowMachineMargin = 3;
#endif
};

using KestroCatServerTest::SocketPeer;

// Plays `unionId` until a piece is worn in every slot: opens boxes, wears what fits an empty
// slot and sells the rest. Afterwards every box opened can be sold from the compare screen.
// Throws when the server stops answering or the boxes run out first.
void FillEverySlot(SocketPeer& peer, const std::string& unionId) {
    constexpr auto Answer = 5s;
    peer.Send(SocketPeer::Command("handshake", unionId));
    const auto info = peer.ReceiveType("playerInfo", Answer);
    if (!info) {
        throw std::runtime_error("no playerInfo for the set-up");
    }
    std::set<int> worn;
    for (const auto& entry : KestroCat::Model::UserInfo::FromJson((*info)["body"]).EquipmentsStr) {
        if (entry != KestroCat::Model::UserInfo::EmptySlot) {
            worn.insert(static_cast<int>(KestroCat::Model::Equipment::ParseEquipment(entry).Slot()));
        }
    }
    for (int opened = 0; worn.size() < static_cast<size_t>(KestroCatServer::SlotCount); ++opened) {
        if (opened > 400) {
            throw std::runtime_error("the set-up opened 400 boxes and some slot is still empty");
        }
        peer.Send(SocketPeer::Command("openBox", unionId));
        const auto box = peer.ReceiveType("openBox", Answer);
        if (!box) {
            throw std::runtime_error("no answer to openBox during the set-up (out of boxes?)");
        }
        const int slot = static_cast<int>(
            KestroCat::Model::Equipment::ParseEquipment((*box)["body"]["equipId"].get<std::string>()).Slot());
        const char* settle = worn.insert(slot).second ? "wear" : "sale";
        peer.Send(SocketPeer::Command(settle, unionId));
        if (!peer.ReceiveType(settle, Answer)) {
            throw std::runtime_error(std::string("no answer to ") + settle + " during the set-up");
        }
    }
}

namespace Paths {
const std::string Main = "Canvas/KestroCatMainPanel";
const std::string Box = Main + "/MainView/BottomView/BoxButton";
const std::string OpenedBox = Main + "/MainView/BottomView/BoxOpenButton";
const std::string Count = Main + "/MainView/BottomView/BoxCountBg/BoxCountText";
const std::string Coin = Main + "/MainView/TopView/CoinBg/CoinText";
const std::string Compare = Main + "/CompareEquipmentPanel";
const std::string Sale = Compare + "/Content/Bottom/SaleBtn";
const std::string Overlay = "Canvas/LoadingView";
} // namespace Paths

// The moments of one run, on the harness's clock (when it read the client's lines).
struct Timeline {
    Clock::time_point fault;    // the fault began
    Clock::time_point detected; // the client declared the link down
    Clock::time_point overlay;  // the loading overlay was seen
    Clock::time_point healed;   // the path or the server was back
    Clock::time_point hidden;   // the overlay went away again
    bool hiddenWhileFaulted = false;
};

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

class Case;
using Action = std::function<void(Case&)>;

// What the reconnection attempts between the loss and the heal must look like.
enum class Attempts {
    // The schedule: one at once, and never longer without one than a reconnection step plus a
    // connect timeout (an attempt that hangs on a silent path must not stall the schedule).
    OnSchedule,
    // None at all: the device has no network, so there is nobody to try.
    None,
    // Whatever the link does (it may never go down, or connect to a server that stays silent).
    Any,
};

// One fault: what breaks, when, and what the script does around it.
struct FaultCase {
    const char* name;
    // Run once the script has the box open and the overlay gone (its step 4); returns when the fault
    // is over (path healed, server back).
    Action fault;
    // The script after the box was opened.
    std::vector<std::string> script;
    // Boxes the script opens and pieces it sells, in all.
    int opened = 1;
    int sold = 1;
    // Whether the overlay must show (a fault the client must notice), or the link must stay up
    // through the fault (one shorter than the heartbeat timeout).
    bool overlay = true;
    bool staysUp = false;
    Attempts attempts = Attempts::OnSchedule;
    LinkTiming timing;
};

// The script lines every connection case ends with: the overlay comes and goes, the piece is
// still pending on the compare screen, and selling it works.
std::vector<std::string> ComeBackAndSell() {
    return {
        "wait-for " + Paths::Overlay + " 60",
        "wait-for-inactive " + Paths::Overlay + " 90",
        "expect-active " + Paths::OpenedBox,
        "expect-active " + Paths::Compare,
        "tap " + Paths::Sale,
        "wait-for " + Paths::Box + " 20",
    };
}

// Everything one case owns: its folder, namespaces, server and client.
class Case {
public:
    Case(const FaultCase& spec, int index) : spec(spec), index(index) {
        dir = TestSupport::UniqueTempPath("kc-netfault");
        std::filesystem::create_directories(dir / "data");
        ::chmod((dir / "data").c_str(), 0700);
        unionId = fmt::format("6b630000-0000-4000-8000-{:012x}", 0xfa000 + index);
        std::ofstream(dir / "data" / "device_id") << unionId;
    }
    ~Case() {
        client.reset();
        server.reset();
        net.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string ServerToml(const std::string& address, int http, int socket) const {
        return fmt::format(R"([server]
http_listen = "{0}:{1}"
socket_listen = "{0}:{2}"
admin_listen = ""
host_info = "{0}"
database = "{3}"
log_level = "info"
[transport]
key = "{4}"
[rules.player]
start_box_count = 200
[rules.box]
regen_cap = 1
odds_first = [100, 0, 0, 0, 0, 0, 0, 0, 0]
odds_last = [100, 0, 0, 0, 0, 0, 0, 0, 0]
[rules.equipment]
level_spread = 0
base_stats = [1, 1, 1, 1]
stat_growth_per_level = 0.0
[rules.sale]
coin = [{5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}]
coin_per_level = 0
)",
                           address, http, socket, (dir / "game.db").string(), TransportKey, SalePrice);
    }

    std::unique_ptr<ChildProcess> StartServer(const std::vector<std::string>& argv) {
        auto process = std::make_unique<ChildProcess>(argv);
        if (!process->WaitForText("kestrocat-server ready", 20s)) {
            throw std::runtime_error("the server did not start:\n" + process->Output());
        }
        return process;
    }

    std::vector<std::string> ServerCommand(const std::filesystem::path& config) const {
        return {KESTROCAT_SERVER_BINARY, "--defaults", std::string(KESTROCAT_SOURCE_ROOT) + "/config",
                "--config", config.string()};
    }

    // A worn piece in every slot, so that every box the client opens can be sold; done over
    // loopback before the namespaces exist.
    void FillSlots() {
        std::ofstream(dir / "setup.toml") << ServerToml("127.0.0.1", 0, 0);
        auto setup = StartServer(ServerCommand(dir / "setup.toml"));
        std::smatch port;
        const std::string ready = setup->WaitForText("kestrocat-server ready", 1s)->text;
        if (!std::regex_search(ready, port, std::regex("socket=([0-9]+)"))) {
            throw std::runtime_error("no socket port in: " + ready);
        }
        {
            SocketPeer peer(std::stoi(port[1]), TransportKey);
            FillEverySlot(peer, unionId);
        }
        setup->Signal(SIGTERM);
        setup->Wait(10s);
    }

    void StartServerInNamespace() {
        server = StartServer(net->InServer(ServerCommand(dir / "server.toml")));
        serverReady = Clock::now();
    }

    KestroCatServer::PlayerRecord Player() const {
        SQLite::Database db((dir / "game.db").string(), SQLite::OPEN_READONLY);
        db.setBusyTimeout(2000);
        auto record = KestroCatServer::PlayerTable::Load(db, unionId);
        if (!record) {
            throw std::runtime_error("the player is not in the database");
        }
        return *record;
    }

    void Run() {
        FillSlots();
        before = Player();
        net = std::make_unique<NetworkPair>(index);
        std::ofstream(dir / "server.toml") << ServerToml(NetworkPair::ServerAddress, HttpPort, SocketPort);
        StartServerInNamespace();

        const LinkTiming& t = spec.timing;
        std::ofstream(dir / "client.toml")
            << fmt::format(R"([game]
host = "http://{0}:{1}"
[account]
host = "http://{0}:{1}"
[transport]
key = "{3}"
port = {2}
heartbeat_seconds = {4}
max_lost_heartbeats = {5}
reconnect_seconds = {6}
connect_timeout_seconds = {7}
[client]
language = "en"
)",
                           NetworkPair::ServerAddress, HttpPort, SocketPort, TransportKey, t.heartbeat,
                           t.lost, t.reconnect, t.connect);
        std::vector<std::string> lines = {
            "wait-for " + Paths::Main + " 60",
            "tap " + Paths::Box,
            "wait-for " + Paths::Compare + " 20",
            "expect-inactive " + Paths::Overlay,
        };
        lines.insert(lines.end(), spec.script.begin(), spec.script.end());
        // The counters count up to their new values after a sale.
        lines.push_back("wait 2");
        lines.push_back("print " + Paths::Coin);
        lines.push_back("print " + Paths::Count);
        lines.push_back("quit");
        std::ofstream script(dir / "play.txt");
        for (const auto& line : lines) {
            script << line << "\n";
        }
        script.close();

        client = std::make_unique<ChildProcess>(
            net->InClient({KESTROCAT_CLIENT_BINARY, "--headless", "--config", (dir / "client.toml").string(),
                           "--script", (dir / "play.txt").string()}),
            std::map<std::string, std::string>{{"KESTROCAT_DATA_DIR", (dir / "data").string()},
                                               {"XDG_CONFIG_HOME", dir.string()},
                                               {"SDL_AUDIODRIVER", "dummy"}},
            std::vector<std::string>{"DISPLAY", "WAYLAND_DISPLAY"});
        if (!client->WaitForText("ok 4: expect-inactive", 90s)) {
            throw std::runtime_error("the client did not reach the opened box");
        }
        times.fault = Clock::now();
        spec.fault(*this);
        exitCode = client->Wait(120s);
        server->Signal(SIGTERM);
        server->Wait(10s);
        after = Player();

        const auto line = [&](const std::string& part) {
            return client->WaitForText(part, 0ms, times.fault);
        };
        if (auto down = line("[SocketClient] Socket断开连接!!!")) {
            times.detected = down->at;
        }
        if (auto shown = line(
                fmt::format("ok {}: wait-for {}", StepOf("wait-for " + Paths::Overlay), Paths::Overlay))) {
            times.overlay = shown->at;
        }
        if (auto gone = line("wait-for-inactive " + Paths::Overlay)) {
            times.hidden = gone->at;
            times.hiddenWhileFaulted = times.healed != Clock::time_point{} && gone->at < times.healed;
        }
        for (const auto& l : client->Lines()) {
            if (l.at >= times.detected && l.at <= times.healed && times.detected != Clock::time_point{} &&
                l.text.find("[SocketClient] Socket连接中...") != std::string::npos) {
                attempts.push_back(l.at);
            }
            std::smatch m;
            if (std::regex_search(l.text, m, std::regex("^" + Paths::Coin + ": (.*)$"))) {
                shownCoin = Digits(m[1]);
            } else if (std::regex_search(l.text, m, std::regex("^" + Paths::Count + ": (.*)$"))) {
                shownCount = Digits(m[1]);
            }
        }
    }

    // The script line number of the step with `prefix` (after the four common ones).
    int StepOf(const std::string& prefix) const {
        for (size_t i = 0; i < spec.script.size(); ++i) {
            if (spec.script[i].rfind(prefix, 0) == 0) {
                return static_cast<int>(i) + 5;
            }
        }
        return -1;
    }

    static int Digits(const std::string& text) {
        std::string digits;
        for (char c : text) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        return digits.empty() ? -1 : std::stoi(digits);
    }

    void Healed() { times.healed = Clock::now(); }

    const FaultCase& spec;
    const int index;
    std::filesystem::path dir;
    std::string unionId;
    std::unique_ptr<NetworkPair> net;
    std::unique_ptr<ChildProcess> server;
    std::unique_ptr<ChildProcess> client;
    Clock::time_point serverReady;
    KestroCatServer::PlayerRecord before;
    KestroCatServer::PlayerRecord after;
    Timeline times;
    // Reconnection attempts from the loss to the heal.
    std::vector<Clock::time_point> attempts;
    int exitCode = -1;
    int shownCoin = -1;
    int shownCount = -1;
    std::string failure;
};

// A path fault held for `hold`, then healed.
Action HoldPathFault(PathFault fault, std::chrono::milliseconds hold) {
    return [fault, hold](Case& c) {
        c.net->Apply(fault);
        std::this_thread::sleep_for(hold);
        c.net->Heal();
        c.Healed();
    };
}

std::chrono::milliseconds SecondsOf(double seconds) {
    return milliseconds(static_cast<int64_t>(seconds * 1000));
}

const LinkTiming Short{};
// A cut long enough that the client must notice it by its heartbeat and then go through many
// reconnection steps: long enough too for the system's own connect retries to space out to
// many seconds (1, 2, 4, 8 ... s), which the client's connect timeout must not wait for.
const auto LongHold = SecondsOf(Short.HeartbeatTimeout() + 10 * Short.reconnect);

std::vector<FaultCase> Cases() {
    std::vector<FaultCase> cases;
    cases.push_back({"a cut of 10 s that refuses", HoldPathFault(PathFault::Refuse, 10s), ComeBackAndSell()});
    cases.push_back({"a cut past the heartbeat timeout that drops",
                     HoldPathFault(PathFault::DropBoth, LongHold), ComeBackAndSell()});
    cases.push_back({"a blackhole of the server's packets",
                     HoldPathFault(PathFault::DropFromServer, LongHold), ComeBackAndSell()});
    // The same drop for 10 s with the shipped link timing, whose heartbeat gives up only after
    // 15 to 20 s: TCP's own retransmissions carry the heartbeats over the gap, the link stays
    // up and the player notices nothing but a late answer.
    {
        FaultCase brief{"a 10 s drop inside the shipped heartbeat timeout",
                        HoldPathFault(PathFault::DropBoth, 10s),
                        {"wait 14", "expect-inactive " + Paths::Overlay, "expect-active " + Paths::Compare,
                         "tap " + Paths::Sale, "wait-for " + Paths::Box + " 30"}};
        brief.overlay = false;
        brief.staysUp = true;
        brief.attempts = Attempts::Any;
        brief.timing = LinkTiming{5, 3, 5, 5};
        cases.push_back(std::move(brief));
    }
    // Not the path but the device: its only network goes away for 10 s, which the client sees
    // at once ("LostNetwork") and makes no attempt until it is back.
    cases.push_back({"the client's network gone for 10 s",
                     [](Case& c) {
                         c.net->SetClientLink(false);
                         std::this_thread::sleep_for(10s);
                         c.net->SetClientLink(true);
                         c.Healed();
                     },
                     ComeBackAndSell(), 1, 1, true, false, Attempts::None});

    // 20% loss while the player sells and opens boxes, with the shipped link timing: the game
    // goes on; the overlay shows only if the heartbeat timed out.
    {
        FaultCase loss{"20% packet loss while playing", nullptr, {}};
        constexpr int Rounds = 6;
        loss.script.push_back("tap " + Paths::Sale);
        loss.script.push_back("wait-for " + Paths::Box + " 30");
        for (int i = 1; i < Rounds; ++i) {
            // The box button takes no second tap right after a sale.
            loss.script.push_back("wait 1");
            loss.script.push_back("tap " + Paths::Box);
            loss.script.push_back("wait-for " + Paths::Compare + " 30");
            loss.script.push_back("tap " + Paths::Sale);
            loss.script.push_back("wait-for " + Paths::Box + " 30");
        }
        loss.script.push_back("wait 1");
        loss.opened = loss.sold = Rounds;
        loss.overlay = false;
        loss.attempts = Attempts::Any;
        loss.timing = LinkTiming{5, 3, 5, 5};
        const int last = static_cast<int>(loss.script.size()) + 4;
        loss.fault = [last](Case& c) {
            c.net->Apply(PathFault::LoseOneInFive);
            c.client->WaitForText(fmt::format("ok {}: wait", last), 120s);
            c.net->Heal();
            c.Healed();
        };
        cases.push_back(std::move(loss));
    }

    // The server is stopped while the sale waits in its socket, then killed: the sale never
    // happened, the piece is still pending after the reconnection and is sold then.
    {
        FaultCase beforeSale{
            "the server killed before it read the sale", nullptr, {"wait 1", "tap " + Paths::Sale}};
        const auto rest = ComeBackAndSell();
        beforeSale.script.insert(beforeSale.script.end(), rest.begin(), rest.end());
        beforeSale.fault = [](Case& c) {
            c.server->Signal(SIGSTOP);
            c.client->WaitForText(fmt::format("ok {}: tap", c.StepOf("tap " + Paths::Sale)), 30s);
            std::this_thread::sleep_for(500ms);
            c.server->Signal(SIGKILL);
            c.server->Wait(5s);
            std::this_thread::sleep_for(2s);
            c.StartServerInNamespace();
            c.Healed();
        };
        cases.push_back(std::move(beforeSale));
    }

    // The server applies the sale but its answer is lost, then it dies: after the reconnection
    // "playerInfo" says the piece is sold, the screen shows the closed box and the new gold, and
    // the sale counts once.
    {
        FaultCase afterSale{"the server killed after the sale, its answer lost",
                            nullptr,
                            {"tap " + Paths::Sale, "wait-for " + Paths::Overlay + " 60",
                             "wait-for-inactive " + Paths::Overlay + " 90", "wait-for " + Paths::Box + " 20",
                             "expect-inactive " + Paths::Compare}};
        afterSale.fault = [](Case& c) {
            c.net->Apply(PathFault::DropFromServer);
            c.client->WaitForText(fmt::format("ok {}: tap", c.StepOf("tap " + Paths::Sale)), 30s);
            const auto deadline = Clock::now() + 20s;
            while (!c.Player().pending.empty() && Clock::now() < deadline) {
                std::this_thread::sleep_for(50ms);
            }
            c.server->Signal(SIGKILL);
            c.server->Wait(5s);
            c.net->Heal();
            std::this_thread::sleep_for(2s);
            c.StartServerInNamespace();
            c.Healed();
        };
        cases.push_back(std::move(afterSale));
    }

    // A server that accepts connections but answers nothing (stopped): the client must keep
    // the overlay up and keep trying until it answers again.
    cases.push_back({"a server that accepts and never answers",
                     [](Case& c) {
                         c.server->Signal(SIGSTOP);
                         std::this_thread::sleep_for(LongHold);
                         c.server->Signal(SIGCONT);
                         c.Healed();
                     },
                     ComeBackAndSell(), 1, 1, true, false, Attempts::Any});
    return cases;
}

TEST(NetworkFaultTest, TheClientComesBackFromEachFaultAndNothingConfirmedIsLostOrDoubled) {
    if (const auto why = NetworkPair::Unavailable()) {
        GTEST_SKIP() << "network faults skipped: " << *why;
    }
    NetworkPair::RemoveLeftovers();
    const auto cases = Cases();
    std::vector<std::unique_ptr<Case>> runs;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < cases.size(); ++i) {
        runs.push_back(std::make_unique<Case>(cases[i], static_cast<int>(i)));
    }
    for (auto& run : runs) {
        threads.emplace_back([&run] {
            try {
                run->Run();
            } catch (const std::exception& e) {
                run->failure = e.what();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }

    std::printf("%-48s %10s %10s %10s %12s\n", "fault", "noticed s", "overlay", "attempts", "back after s");
    for (const auto& run : runs) {
        const Case& c = *run;
        const FaultCase& spec = c.spec;
        SCOPED_TRACE(spec.name);
        const Timeline& t = c.times;
        const bool noticed = t.detected != Clock::time_point{};
        std::printf("%-48s %10s %10s %10zu %12s\n", spec.name,
                    noticed ? fmt::format("{:.1f}", Seconds(t.fault, t.detected)).c_str() : "-",
                    t.overlay != Clock::time_point{} ? "shown" : "-", c.attempts.size(),
                    t.hidden != Clock::time_point{} && t.healed != Clock::time_point{}
                        ? fmt::format("{:.1f}", Seconds(t.healed, t.hidden)).c_str()
                        : "-");
        ASSERT_TRUE(c.failure.empty()) << c.failure << "\n" << (c.client ? c.client->Output() : "");
        EXPECT_EQ(c.exitCode, 0) << "the script failed:\n" << c.client->Output();
        if (spec.overlay) {
            EXPECT_TRUE(noticed) << "the client never declared the link down";
            EXPECT_NE(t.overlay, Clock::time_point{}) << "no loading overlay";
            EXPECT_FALSE(t.hiddenWhileFaulted) << "the overlay went away " << Seconds(t.hidden, t.healed)
                                               << " s before the server could answer";
            if (t.hidden != Clock::time_point{}) {
                EXPECT_LE(Seconds(t.healed, t.hidden), spec.timing.BackWithin())
                    << "the client came back later than its reconnection schedule allows";
            }
        }
        if (spec.staysUp) {
            EXPECT_FALSE(noticed) << "the link was given up " << Seconds(t.fault, t.detected)
                                  << " s into a fault shorter than the heartbeat timeout";
        }
        if (spec.attempts == Attempts::OnSchedule && noticed) {
            // From the loss through every attempt to the heal, no gap longer than the schedule's.
            std::vector<Clock::time_point> marks{t.detected};
            marks.insert(marks.end(), c.attempts.begin(), c.attempts.end());
            marks.push_back(t.healed);
            double longest = 0;
            for (size_t i = 1; i < marks.size(); ++i) {
                longest = std::max(longest, Seconds(marks[i - 1], marks[i]));
            }
            EXPECT_LE(longest, spec.timing.reconnect + spec.timing.connect + LinkTiming::SlowMachineMargin)
                << c.attempts.size() << " attempts; the reconnection stalled";
            EXPECT_FALSE(c.attempts.empty()) << "no reconnection attempt while the link was down";
        }
        if (spec.attempts == Attempts::None) {
            // The interfaces are looked at once a second, so one attempt may start just as the
            // network goes; later ones may start only once it is back.
            const auto tried = std::count_if(c.attempts.begin(), c.attempts.end(), [&](Clock::time_point at) {
                return at > t.detected + 1500ms && at < t.healed - 500ms;
            });
            EXPECT_EQ(tried, 0) << "attempts without a network";
        }
        // What the server holds: each confirmed box and sale once, nothing pending.
        EXPECT_EQ(c.after.pending, "");
        EXPECT_EQ(c.after.boxCount, c.before.boxCount - spec.opened);
        EXPECT_EQ(c.after.coin, c.before.coin + spec.sold * SalePrice);
        EXPECT_EQ(c.after.worn, c.before.worn) << "only sales were made";
        // What the player saw at the end is the server's record.
        EXPECT_EQ(c.shownCoin, c.after.coin);
        EXPECT_EQ(c.shownCount, c.after.boxCount);
    }
}

} // namespace
} // namespace NetFaultTest
