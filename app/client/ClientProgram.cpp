#include "app/client/ClientProgram.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/resources/AudioDevice.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/core/WallClock.h"
#include "framework/KorvEntry.h"
#include "framework/util/DateUtility.h"
#include "framework/util/Settings.h"
#include "game/core/InitHelper.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <exception>
#include <memory>

#include <fmt/format.h>

namespace KestroCat::App {

namespace {

std::atomic<bool> g_stopRequested{false};

void OnStopSignal(int) {
    g_stopRequested.store(true);
}

// A headless run without a frame limit still ends, after three seconds of game time.
constexpr uint64_t kHeadlessFrames = 180;
constexpr Engine::Color kBackground{0x1B / 255.0f, 0x1D / 255.0f, 0x3A / 255.0f, 1};

} // namespace

std::filesystem::path ClientProgram::ScreenshotFolder() const {
    return _options.screenshots ? *_options.screenshots : Engine::DataDirectory::Get() / "screenshots";
}

int ClientProgram::Run() {
    using KorvFramework::Utility::Settings;
    try {
        const Settings settings = Settings::Load(Engine::Assets::Root(), _options.configFile);
        (void)settings;
        (void)Engine::FontLibrary::DefaultPath();
    } catch (const std::exception& e) {
        fmt::print(stderr, "kestrocat: {}\n", e.what());
        return 2;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    auto& app = Engine::Application::Instance();
    app.Initialize({.virtualClock = _options.virtualClock, .targetFps = 60});
    KorvFramework::Utility::DateUtility::SetNowSource(&Engine::WallClock::NowMilliseconds);

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    if (_options.headless) {
        fmt::print("KestroCat: headless as asked; drawing off-screen.\n");
    } else if (!Engine::Window::HasDisplay()) {
        fmt::print("KestroCat: no display (DISPLAY and WAYLAND_DISPLAY are not set); running headless "
                   "off-screen.\n");
    } else {
        try {
            window = Engine::Window::Create("KestroCat");
            renderer = Engine::Renderer::CreateForWindow(*window);
        } catch (const Engine::RenderError& e) {
            fmt::print("KestroCat: no window ({}); running headless off-screen.\n", e.what());
            renderer.reset();
            window.reset();
        }
    }
    try {
        if (!renderer) {
            renderer = Engine::Renderer::CreateOffscreen(540, 960);
        }
    } catch (const Engine::RenderError& e) {
        fmt::print(stderr, "kestrocat: {}\n", e.what());
        return 2;
    }
    const bool headless = window == nullptr;
    Engine::AudioDevice::Open();

    KorvFramework::KorvEntry::SetStartupHook(&KestroCat::Manager::InitHelper::Init);
    auto* entryObject = Engine::SceneObject::Create("KorvEntry");
    entryObject->AddComponent<KorvFramework::KorvEntry>();

    // Until the game's screens exist, the client shows the sample screen on the interface root.
    auto* canvasObject = Engine::SceneObject::Create("Canvas");
    canvasObject->AddComponent<Engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    canvasObject->AddComponent<Engine::Canvas>();
    const auto sample = Engine::Resources::LoadTemplate("Prefabs/SamplePanel");
    if (!sample) {
        fmt::print(stderr, "kestrocat: the sample screen Prefabs/SamplePanel is missing or broken under {}\n",
                   Engine::Resources::Root().string());
        return 2;
    }
    try {
        sample->Instantiate(canvasObject);
    } catch (const std::exception& e) {
        fmt::print(stderr, "kestrocat: {}\n", e.what());
        return 2;
    }

    Engine::CanvasRenderer canvasRenderer(*renderer);
    if (window) {
        app.AddFrameHook(Engine::FramePhase::Input, [&] {
            if (!window->PumpEvents()) {
                app.Quit();
            }
        });
    }
    app.AddFrameHook(Engine::FramePhase::Render, [&] {
        renderer->BeginFrame(kBackground);
        canvasRenderer.DrawAll();
        renderer->Present();
    });

    const std::optional<uint64_t> frames = _options.frames ? _options.frames
                                           : headless      ? std::optional<uint64_t>(kHeadlessFrames)
                                                           : std::nullopt;
    fmt::print("KestroCat: showing the sample screen {} at {} fps{}. {}\n",
               headless ? "off-screen" : "in a window", app.TargetFrameRate(),
               frames ? fmt::format(" for {} frames", *frames) : std::string(),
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
    if (headless || _options.screenshots) {
        const auto file = ScreenshotFolder() / "sample-screen.png";
        try {
            renderer->SavePng(file);
            fmt::print("KestroCat: screenshot written to {}\n", file.string());
        } catch (const Engine::RenderError& e) {
            fmt::print(stderr, "kestrocat: {}\n", e.what());
            return 1;
        }
    }
    Engine::AudioDevice::Close();
    return 0;
}

} // namespace KestroCat::App
