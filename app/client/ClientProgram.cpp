#include "app/client/ClientProgram.h"

#include "app/client/AutoPlayer.h"
#include "app/client/ClientServices.h"
#include "app/client/ClientSettings.h"
#include "app/client/DataFolderLock.h"
#include "app/client/GameWiring.h"
#include "app/client/LocalServer.h"
#include "app/client/MainScreenWatch.h"
#include "app/client/ProcessMemory.h"
#include "app/client/ScriptRunner.h"
#include "app/samples/SampleScenes.h"
#include "engine/app/Application.h"
#include "engine/app/EndRun.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/resources/AudioDevice.h"
#include "framework/net/rest/KorvRestClient.h"
#include "framework/util/DateUtility.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/startup/KestroCatLoadScene.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

namespace KestroCat::App {

namespace {

std::atomic<bool> g_stopRequested{false};

void OnStopSignal(int signal) {
    g_stopRequested.store(true);
    // The main loop ends at its next frame; a second signal ends a shutdown that hangs at once.
    std::signal(signal, SIG_DFL);
}

// Ctrl+C and SIGTERM end the main loop for the whole run, start-up included, so the embedded
// server and the socket are always shut down in order; the handlers before are put back after.
class StopSignals {
public:
    StopSignals() {
        g_stopRequested.store(false);
        _previousInt = std::signal(SIGINT, OnStopSignal);
        _previousTerm = std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, _previousInt);
        std::signal(SIGTERM, _previousTerm);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*_previousInt)(int) = SIG_DFL;
    void (*_previousTerm)(int) = SIG_DFL;
};

// Ends SDL for the process once everything drawn with it (declared after this) is gone; this also
// closes the desktop-bus link the video system opened.
struct SdlShutdown {
    SdlShutdown() = default;
    ~SdlShutdown() { SDL_Quit(); }
    SdlShutdown(const SdlShutdown&) = delete;
    SdlShutdown& operator=(const SdlShutdown&) = delete;
};

// The frame hooks Run adds reach its locals: they are removed when Run returns, so that a later
// run in the same process never calls into a finished one.
class RunFrameHooks {
public:
    explicit RunFrameHooks(Engine::Application& app) : _app(app) {}
    ~RunFrameHooks() {
        for (const auto& [phase, token] : _hooks) {
            _app.RemoveFrameHook(phase, token);
        }
    }
    RunFrameHooks(const RunFrameHooks&) = delete;
    RunFrameHooks& operator=(const RunFrameHooks&) = delete;

    void Add(Engine::FramePhase phase, std::function<void()> hook) {
        _hooks.emplace_back(phase, _app.AddFrameHook(phase, std::move(hook)));
    }

private:
    Engine::Application& _app;
    std::vector<std::pair<Engine::FramePhase, Engine::SubscriptionToken>> _hooks;
};

constexpr Engine::Color kBackground{0x1B / 255.0f, 0x1D / 255.0f, 0x3A / 255.0f, 1};

} // namespace

ClientProgram::ClientProgram(ClientOptions options) : _options(std::move(options)) {}

ClientProgram::~ClientProgram() {
    if (_sceneBuilt) {
        // The entry object, the screens and the socket link go before the services they reach.
        // Left in the scene, they would outlive the services, and the next program in the process
        // would find the old entry object, which keeps its own from starting (the start-up hook,
        // the analytics and the first-game flag would never run).
        Engine::EndRun();
    }
}

std::filesystem::path ClientProgram::ScreenshotFolder() const {
    return _options.screenshots ? *_options.screenshots : Engine::DataDirectory::Get() / "screenshots";
}

int ClientProgram::Run() {
    using KorvFramework::Utility::Settings;
    const StopSignals stopSignals;
    const auto launched = std::chrono::steady_clock::now();
    const std::filesystem::path root = Engine::Assets::Root();
    Settings settings;
    std::unique_ptr<LocalServer> localServer;
    std::vector<ScriptRunner::Command> script;
    if (_options.script) {
        try {
            script = ScriptRunner::Load(*_options.script);
        } catch (const std::exception& e) {
            fmt::print(stderr, "kestrocat: {}\n", e.what());
            return 2;
        }
    }
    try {
        settings = ClientSettings::Load(root, _options.configFile);
        // The player's own values are checked before local play replaces some of them, so a
        // wrong one stops every mode alike.
        ClientSettings::Check(settings);
        if (const std::string dataDir = settings.TryGetString("client.data_dir").value_or("");
            !dataDir.empty()) {
            Engine::DataDirectory::SetOverride(dataDir);
        }
        // Before anything reads or writes the folder: a second client on it stops here, as does
        // a folder that cannot be created or written.
        _dataFolderLock = std::make_unique<DataFolderLock>(Engine::DataDirectory::Get());
        (void)Engine::FontLibrary::DefaultPath();
        if (_options.scene) {
            if (!Samples::SampleScenesAllowed(GameWiring::EnvFrom(settings))) {
                fmt::print(stderr, "kestrocat: --scene is not part of the Release game; set env = \"Debug\" "
                                   "or \"Pre\" to open a sample scene\n");
                return 2;
            }
            if (!Samples::IsSampleScene(*_options.scene)) {
                fmt::print(stderr, "kestrocat: no scene \"{}\"\n{}", *_options.scene,
                           Samples::SampleScenesHelp());
                return 2;
            }
            Samples::InstallSampleScenes(settings);
        }
        // A sample scene brings its own peers; the game's server is not started for it.
        if (!_options.scene && (_options.local || ClientSettings::WantsLocal(settings))) {
            localServer = std::make_unique<LocalServer>(root / "config", Engine::DataDirectory::Get());
            localServer->Start();
            settings.MergeToml(localServer->ClientSettingsToml(), "local server");
            fmt::print("KestroCat: local server on {} (socket port {}), data in {}\n",
                       localServer->HttpBase(), localServer->Ports().socket,
                       Engine::DataDirectory::Get().string());
        }
    } catch (const std::exception& e) {
        fmt::print(stderr, "kestrocat: {}\n", e.what());
        return 2;
    }

    const auto clientStarted = std::chrono::steady_clock::now();

    auto& app = Engine::Application::Instance();
    app.Initialize({.virtualClock = _options.virtualClock, .targetFps = 60});
    KorvFramework::Utility::DateUtility::SetNowSource(&Engine::WallClock::NowMilliseconds);

    const int width = static_cast<int>(settings.TryGetInt("client.window_width").value_or(540));
    const int height = static_cast<int>(settings.TryGetInt("client.window_height").value_or(960));
    const SdlShutdown sdlShutdown;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    if (_options.headless) {
        fmt::print("KestroCat: headless as asked; drawing off-screen.\n");
    } else if (!Engine::Window::HasDisplay()) {
        fmt::print("KestroCat: no display (DISPLAY and WAYLAND_DISPLAY are not set); running headless "
                   "off-screen.\n");
    } else {
        try {
            window = Engine::Window::Create("KestroCat", width, height);
            renderer = Engine::Renderer::CreateForWindow(*window);
        } catch (const Engine::RenderError& e) {
            fmt::print("KestroCat: no window ({}); running headless off-screen.\n", e.what());
            renderer.reset();
            window.reset();
        }
    }
    try {
        if (!renderer) {
            renderer = Engine::Renderer::CreateOffscreen(width, height);
        }
    } catch (const Engine::RenderError& e) {
        fmt::print(stderr, "kestrocat: {}\n", e.what());
        return 2;
    }
    const bool headless = window == nullptr;
    Engine::AudioDevice::Open();

    _sceneBuilt = true;
    try {
        _services = std::make_unique<ClientServices>(settings);
    } catch (const std::exception& e) {
        fmt::print(stderr, "kestrocat: {}\n", e.what());
        return 2;
    }
    if (_options.scene) {
        if (!Samples::EnterSampleScene(*_options.scene)) {
            fmt::print(stderr, "kestrocat: the scene \"{}\" could not be loaded\n", *_options.scene);
            return 1;
        }
    } else {
        Scenes::KestroCatLoadScene::Enter();
    }

    Engine::CanvasRenderer canvasRenderer(*renderer);
    RunFrameHooks hooks(app);
    if (window) {
        // Closing the window ends the loop as a signal does, through the same shutdown.
        hooks.Add(Engine::FramePhase::Input, [&] {
            if (!window->PumpEvents()) {
                app.Quit();
            }
        });
    }
    hooks.Add(Engine::FramePhase::Render, [&] {
        renderer->BeginFrame(kBackground);
        canvasRenderer.DrawAll();
        renderer->Present();
    });
    MainScreenWatch mainScreenWatch(launched, clientStarted);
    if (_options.reportMainScreen) {
        // After the drawing hook, so the sighting is of a drawn frame.
        hooks.Add(Engine::FramePhase::Render, [&] {
            if (const auto sighting = mainScreenWatch.AfterDraw()) {
                fmt::print("{}\n", MainScreenWatch::FormatReport(*sighting, ProcessMemory::OfSelf()));
                std::fflush(stdout);
            }
        });
    }

    Engine::AutomationDriver driver(renderer.get());
    std::unique_ptr<ScriptRunner> scriptRunner;
    std::unique_ptr<AutoPlayer> autoPlayer;
    if (_options.script) {
        scriptRunner = std::make_unique<ScriptRunner>(std::move(script), driver, ScreenshotFolder());
    } else if (_options.autoplay || (headless && !_options.frames)) {
        // Without a display and nothing else asked, the session plays itself.
        const int boxes = _options.autoplay.value_or(HeadlessAutoplayBoxes);
        fmt::print("KestroCat: automatic play of {} boxes; screenshots go to {}\n", boxes,
                   ScreenshotFolder().string());
        // Boxes asked for on the command line must all be played; the headless default plays
        // what there is.
        autoPlayer = std::make_unique<AutoPlayer>(boxes, driver, ScreenshotFolder(), stdout,
                                                  _options.autoplay.has_value());
    }
    if (scriptRunner || autoPlayer) {
        hooks.Add(Engine::FramePhase::LateUpdate, [&] {
            const bool running = scriptRunner ? scriptRunner->Step(Engine::Time::GameTime())
                                              : autoPlayer->Step(Engine::WallClock::NowMilliseconds(),
                                                                 Engine::Time::GameTime());
            if (!running) {
                app.Quit();
            }
        });
    }
    const std::optional<uint64_t> frames = _options.frames;
    fmt::print("KestroCat: playing {} at {} fps{}. {}\n", headless ? "off-screen" : "in a window",
               app.TargetFrameRate(), frames ? fmt::format(" for {} frames", *frames) : std::string(),
               headless ? "" : "Close the window or press Ctrl+C to quit.");
    std::fflush(stdout);

    const auto started = std::chrono::steady_clock::now();
    app.Run([&] {
        if (g_stopRequested.load()) {
            return false;
        }
        return !frames || Engine::Time::FrameCount() < *frames;
    });
    app.RaiseQuit();

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    fmt::print("KestroCat: ran {} frames, {:.2f} s of game time in {:.2f} s.\n", Engine::Time::FrameCount(),
               Engine::Time::GameTime(), elapsed.count());
    int result = scriptRunner ? scriptRunner->ExitCode() : autoPlayer ? autoPlayer->ExitCode() : 0;
    if (scriptRunner && !scriptRunner->Finished()) {
        // Closed or stopped before its last step: the script did not pass.
        fmt::print(stderr, "kestrocat: the script was stopped before it ended\n");
        result = 1;
    }
    if (!scriptRunner && !autoPlayer && (headless || _options.screenshots)) {
        const auto file = ScreenshotFolder() / "last-screen.png";
        try {
            renderer->SavePng(file);
            fmt::print("KestroCat: screenshot written to {}\n", file.string());
        } catch (const Engine::RenderError& e) {
            fmt::print(stderr, "kestrocat: {}\n", e.what());
            result = 1;
        }
    }
    if (auto* client = Socket::SocketManager::Instance().Client()) {
        client->Disconnect();
    }
    // Every change was written through already; this writes again what a failed write left only
    // in memory.
    if (!Engine::KeyValueStore::Instance().Save()) {
        fmt::print(stderr, "kestrocat: the per-device store could not be written to {}\n",
                   Engine::KeyValueStore::Instance().FilePath().string());
        result = result == 0 ? 1 : result;
    }
    Engine::AudioDevice::Close();
    if (localServer) {
        // Requests the loop no longer drives would hold their connections open, and the server
        // would wait out its read timeout for each before it stops.
        KorvFramework::Network::KorvRestClient::Instance().CancelAll();
        localServer->Stop();
    }
    return result;
}

} // namespace KestroCat::App
