#include "app/client/ClientProgram.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Assets.h"
#include "engine/scene/SceneObject.h"
#include "framework/KorvEntry.h"
#include "framework/util/Settings.h"
#include "game/core/InitHelper.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <exception>

#include <fmt/format.h>

namespace KestroCat::App {

namespace {

std::atomic<bool> g_stopRequested{false};

void OnStopSignal(int) { g_stopRequested.store(true); }

} // namespace

int ClientProgram::Run() {
    using KorvFramework::Utility::Settings;
    try {
        const Settings settings = Settings::Load(Engine::Assets::Root(), _options.configFile);
        (void)settings;
    } catch (const std::exception& e) {
        fmt::print(stderr, "kestrocat: {}\n", e.what());
        return 2;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    auto& app = Engine::Application::Instance();
    app.Initialize({.virtualClock = _options.virtualClock, .targetFps = 60});

    KorvFramework::KorvEntry::SetStartupHook(&KestroCat::Manager::InitHelper::Init);
    auto* entryObject = Engine::SceneObject::Create("KorvEntry");
    entryObject->AddComponent<KorvFramework::KorvEntry>();

    fmt::print("KestroCat: the engine's main loop is running at {} fps with the framework entry object; "
               "the game's screens are not built yet. Ctrl+C quits.\n",
               app.TargetFrameRate());
    std::fflush(stdout);

    const auto started = std::chrono::steady_clock::now();
    app.Run([&] {
        if (g_stopRequested.load()) {
            return false;
        }
        return !_options.frames || Engine::Time::FrameCount() < *_options.frames;
    });
    app.RaiseQuit();

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    fmt::print("KestroCat: ran {} frames, {:.2f} s of game time in {:.2f} s.\n", Engine::Time::FrameCount(),
               Engine::Time::GameTime(), elapsed.count());
    return 0;
}

} // namespace KestroCat::App
