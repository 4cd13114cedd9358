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
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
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

    ChildLaunch() : _dataDir(FreshDataDir("process")) {}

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

        std::vector<std::string> args = {
            KESTROCAT_CLIENT_BINARY, "--headless", "--local", "--frames", "100000000",
            "--report-main-screen"};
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
            error = std::string("cannot start ") + KESTROCAT_CLIENT_BINARY;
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

} // namespace
