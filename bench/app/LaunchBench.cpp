#include "app/client/ClientServices.h"
#include "app/client/ClientSettings.h"
#include "app/client/LocalServer.h"
#include "app/client/MainScreenWatch.h"
#include "app/client/ProcessMemory.h"
#include "engine/app/Application.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/AudioDevice.h"
#include "engine/ui/UISystem.h"
#include "framework/util/DateUtility.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/startup/KestroCatLoadScene.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using KestroCat::App::MainScreenWatch;
using KestroCat::App::ProcessMemory;
using Clock = std::chrono::steady_clock;

// The loading scene's counter climbs one step per frame to 100: the target is stated against
// this floor.
constexpr double kFloorSeconds = 100.0 / 60.0;
// The loading scene's own earliest main-screen frame: it starts counting after its delay and
// lets the scene activate one frame after the counter reached its target.
constexpr int kEarliestFrame =
    1 + static_cast<int>(KestroCat::Scenes::KestroCatLoadScene::LoadMainSceneDelay * 60.0f + 0.5f) +
    KestroCat::Scenes::KestroCatLoadScene::CounterTarget;
constexpr double kEarliestSeconds = (kEarliestFrame - 1) / 60.0;
// A launch that has not reached the main screen by then is reported as an error, not timed.
constexpr double kGiveUpSeconds = 30;

const Engine::Color kBackground{0x1B / 255.0f, 0x1D / 255.0f, 0x3A / 255.0f, 1};

std::filesystem::path FreshDataDir(const char* tag) {
    std::random_device random;
    auto dir =
        std::filesystem::temp_directory_path() /
        (std::string("kc-bench-") + tag + "-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    return dir;
}

void SetLaunchCounters(benchmark::State& state, double clientSeconds, double withServerSeconds,
                       double frames) {
    state.counters["client_s"] = benchmark::Counter(clientSeconds, benchmark::Counter::kAvgIterations);
    state.counters["client/floor"] =
        benchmark::Counter(clientSeconds / kFloorSeconds, benchmark::Counter::kAvgIterations);
    state.counters["with_server_s"] =
        benchmark::Counter(withServerSeconds, benchmark::Counter::kAvgIterations);
    state.counters["with_server/floor"] =
        benchmark::Counter(withServerSeconds / kFloorSeconds, benchmark::Counter::kAvgIterations);
    state.counters["client/earliest"] =
        benchmark::Counter(clientSeconds / kEarliestSeconds, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

// One launch in this process, wired as the program wires it: embedded server on loopback with
// a fresh data folder, the engine's real 60 fps pacing, an off-screen renderer drawing every
// frame. Ends on the first frame the main screen was drawn.
class InProcessLaunch {
public:
    InProcessLaunch() : _dataDir(FreshDataDir("launch")) {}

    ~InProcessLaunch() {
        if (auto* client = KestroCat::Socket::SocketManager::Instance().Client()) {
            client->Disconnect();
        }
        Engine::AudioDevice::Close();
        Engine::Application::ResetForTesting();
        _services.reset();
        _canvasRenderer.reset();
        _renderer.reset();
        if (_server) {
            _server->Stop();
        }
        _server.reset();
        Engine::DataDirectory::SetOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    // The sighting of the main screen, none when it did not show in time.
    std::optional<MainScreenWatch::Sighting> Run() {
        const auto launched = Clock::now();
        Engine::DataDirectory::SetOverride(_dataDir);
        _server = std::make_unique<KestroCat::App::LocalServer>(std::filesystem::path(KESTROCAT_SOURCE_ROOT) /
                                                                    "config",
                                                                _dataDir, "[server]\nlog_level = \"warn\"\n");
        _server->Start();
        const auto clientStarted = Clock::now();

        auto settings = KestroCat::App::ClientSettings::Load(KESTROCAT_SOURCE_ROOT, std::nullopt, false);
        settings.MergeToml(_server->ClientSettingsToml(), "local server");
        auto& app = Engine::Application::Instance();
        Engine::Application::ResetForTesting({.virtualClock = false, .targetFps = 60});
        Engine::UISystem::Instance().SetScreenSize({540, 960});
        KorvFramework::Utility::DateUtility::SetNowSource(&Engine::WallClock::NowMilliseconds);
        _renderer = Engine::Renderer::CreateOffscreen(540, 960);
        Engine::AudioDevice::Open();
        _services = std::make_unique<KestroCat::App::ClientServices>(settings);
        KestroCat::Scenes::KestroCatLoadScene::Enter();

        _canvasRenderer = std::make_unique<Engine::CanvasRenderer>(*_renderer);
        app.AddFrameHook(Engine::FramePhase::Render, [this] {
            _renderer->BeginFrame(kBackground);
            _canvasRenderer->DrawAll();
            _renderer->Present();
        });
        MainScreenWatch watch(launched, clientStarted);
        const auto watchHook = app.AddFrameHook(Engine::FramePhase::Render, [&watch] { watch.AfterDraw(); });
        const auto deadline = clientStarted + std::chrono::duration<double>(kGiveUpSeconds);
        loopStartSeconds = std::chrono::duration<double>(Clock::now() - clientStarted).count();
        app.Run([&] { return !watch.First() && Clock::now() < deadline; });
        app.RemoveFrameHook(Engine::FramePhase::Render, watchHook);
        return watch.First();
    }

    // From the client's start to its first frame: engine, renderer, audio, wiring.
    double loopStartSeconds = 0;

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<KestroCat::App::LocalServer> _server;
    std::unique_ptr<KestroCat::App::ClientServices> _services;
    std::unique_ptr<Engine::Renderer> _renderer;
    std::unique_ptr<Engine::CanvasRenderer> _canvasRenderer;
};

// Launch to the main screen inside this process. The timed figure is the client's part, from
// its start (settings, engine, wiring, loading scene) to the first drawn main-screen frame;
// "with_server_s" adds the embedded server's start, as the player's launch does.
void BM_LaunchToMainScreen(benchmark::State& state) {
    double client = 0;
    double withServer = 0;
    double frames = 0;
    double loopStart = 0;
    for (auto _ : state) {
        InProcessLaunch launch;
        const auto sighting = launch.Run();
        if (!sighting) {
            state.SkipWithError("the main screen never showed");
            break;
        }
        state.SetIterationTime(sighting->clientSeconds);
        client += sighting->clientSeconds;
        withServer += sighting->launchSeconds;
        frames += static_cast<double>(sighting->frame);
        loopStart += launch.loopStartSeconds;
    }
    SetLaunchCounters(state, client, withServer, frames);
    state.counters["first_frame_s"] = benchmark::Counter(loopStart, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LaunchToMainScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// The program this build made, or the one KESTROCAT_BENCH_CLIENT names (to compare two builds).
std::string ClientBinary() {
    const char* other = std::getenv("KESTROCAT_BENCH_CLIENT");
    return other != nullptr && *other != 0 ? other : KESTROCAT_CLIENT_BINARY;
}

// The `kestrocat` program as the player starts it, headless and local, with a fresh data
// folder. Its report line gives the frame and its own times; the memory is read from its
// /proc/<pid>/status at that moment. The timed figure is from spawning the process to the line.
class ChildLaunch {
public:
    struct Result {
        MainScreenWatch::Sighting sighting;
        double spawnSeconds = 0;
        ProcessMemory memory;
    };

    // An empty display runs the program headless; otherwise it opens its window on that X display.
    explicit ChildLaunch(std::string display = {})
        : _dataDir(FreshDataDir("process")), _display(std::move(display)) {}

    pid_t Pid() const { return _pid; }

    ~ChildLaunch() {
        // The pipe goes first, so a program still writing at its exit cannot block on it.
        if (_out >= 0) {
            close(_out);
        }
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    // Fills `error` and answers none when the program could not start or never showed the screen.
    std::optional<Result> Run(std::string& error) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            error = "no pipe";
            return std::nullopt;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

        std::vector<std::string> args = {ClientBinary(), "--local", "--frames", "100000000",
                                         "--report-main-screen"};
        if (_display.empty()) {
            args.insert(args.begin() + 1, "--headless");
        }
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> envText;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view text(*entry);
            if (text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY=") ||
                text.starts_with("KESTROCAT_") || text.starts_with("XDG_CONFIG_HOME=")) {
                continue;
            }
            envText.emplace_back(text);
        }
        envText.push_back("KESTROCAT_DATA_DIR=" + _dataDir.string());
        envText.push_back("XDG_CONFIG_HOME=" + _dataDir.string());
        if (!_display.empty()) {
            envText.push_back("DISPLAY=" + _display);
        }
        std::vector<char*> envp;
        for (auto& entry : envText) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);

        const auto spawned = Clock::now();
        const int spawnError = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        _out = pipeFds[0];
        if (spawnError != 0) {
            _pid = -1;
            error = "cannot start " + ClientBinary();
            return std::nullopt;
        }

        std::string pending;
        const auto deadline = spawned + std::chrono::duration<double>(kGiveUpSeconds);
        while (Clock::now() < deadline) {
            pollfd ready{.fd = _out, .events = POLLIN, .revents = 0};
            if (poll(&ready, 1, 100) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(_out, buffer, sizeof buffer);
            if (got <= 0) {
                error = "the program ended before the main screen showed";
                return std::nullopt;
            }
            pending.append(buffer, static_cast<size_t>(got));
            for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (const auto sighting = MainScreenWatch::ParseReport(line)) {
                    const double spawnSeconds = std::chrono::duration<double>(Clock::now() - spawned).count();
                    const auto memory = ProcessMemory::OfProcess(_pid);
                    if (!memory) {
                        error = "cannot read the program's /proc status";
                        return std::nullopt;
                    }
                    return Result{.sighting = *sighting, .spawnSeconds = spawnSeconds, .memory = *memory};
                }
            }
        }
        error = "the main screen never showed";
        return std::nullopt;
    }

private:
    std::filesystem::path _dataDir;
    std::string _display;
    pid_t _pid = -1;
    int _out = -1;
};

void BM_ProgramLaunchToMainScreen(benchmark::State& state) {
    double client = 0;
    double spawn = 0;
    double frames = 0;
    double resident = 0;
    double peak = 0;
    for (auto _ : state) {
        ChildLaunch launch;
        std::string error;
        const auto result = launch.Run(error);
        if (!result) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(result->spawnSeconds);
        client += result->sighting.clientSeconds;
        spawn += result->spawnSeconds;
        frames += static_cast<double>(result->sighting.frame);
        resident += ProcessMemory::ToMegabytes(result->memory.residentKb);
        peak += ProcessMemory::ToMegabytes(result->memory.peakResidentKb);
    }
    SetLaunchCounters(state, client, spawn, frames);
    state.counters["VmRSS_MB"] = benchmark::Counter(resident, benchmark::Counter::kAvgIterations);
    state.counters["VmHWM_MB"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProgramLaunchToMainScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// A virtual X display (Xvfb) for the window runs, started once and stopped at exit. Its number
// comes back on a pipe (-displayfd), so no number is guessed.
class VirtualDisplay {
public:
    static VirtualDisplay& Get() {
        static VirtualDisplay display;
        return display;
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
    }
    // Empty when Xvfb could not be started.
    const std::string& Name() const { return _name; }

private:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> args = {
            "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const int spawnError = posix_spawnp(&_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawnError != 0) {
            _pid = -1;
            close(fds[0]);
            return;
        }
        std::string number;
        pollfd ready{.fd = fds[0], .events = POLLIN, .revents = 0};
        while (poll(&ready, 1, 5000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number.push_back(c);
        }
        close(fds[0]);
        if (!number.empty()) {
            _name = ":" + number;
        }
    }

    pid_t _pid = -1;
    std::string _name;
};

// User plus system CPU time of a process so far, in seconds; none when it is gone.
std::optional<double> ProcessCpuSeconds(pid_t pid) {
    std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (file == nullptr) {
        return std::nullopt;
    }
    char buffer[2048];
    const size_t got = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    buffer[got] = 0;
    // The command name may hold spaces: the fields are counted from its closing parenthesis.
    const char* rest = std::strrchr(buffer, ')');
    if (rest == nullptr) {
        return std::nullopt;
    }
    unsigned long long utime = 0, stime = 0;
    if (std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2) {
        return std::nullopt;
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The `kestrocat` program left idle on its main screen: after the screen first shows and a
// second to settle, the program's CPU time over kIdleSeconds of real time. `cpu_per_s` is the
// share of one core it used. Arg 0: headless (off-screen); arg 1: in a window on a virtual display.
constexpr double kIdleSeconds = 5;

void BM_IdleMainScreen(benchmark::State& state) {
    const bool windowed = state.range(0) != 0;
    std::string display;
    if (windowed) {
        display = VirtualDisplay::Get().Name();
        if (display.empty()) {
            state.SkipWithError("no virtual display (Xvfb did not start)");
            return;
        }
    }
    double cpuPerSecond = 0;
    for (auto _ : state) {
        ChildLaunch launch(display);
        std::string error;
        if (!launch.Run(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto before = ProcessCpuSeconds(launch.Pid());
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
        const auto after = ProcessCpuSeconds(launch.Pid());
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        if (!before || !after) {
            state.SkipWithError("the program ended while idle");
            break;
        }
        state.SetIterationTime(*after - *before);
        cpuPerSecond += (*after - *before) / wall;
    }
    state.counters["cpu_per_s"] = benchmark::Counter(cpuPerSecond, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleMainScreen)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
