#pragma once

#include "app/client/ClientServices.h"
#include "app/client/ClientSettings.h"
#include "app/client/LocalServer.h"
#include "engine/app/Application.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Localization.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"
#include "framework/KorvEntry.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/startup/KestroCatLoadScene.h"
#include "game/core/startup/KestroCatScenes.h"
#include "game/features/settings/SettingsMgr.h"
#include "tests/support/TempPath.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace KestroCatAppTest {

// A fresh engine on the virtual clock, the reference server embedded on loopback with its own
// database, the client's services built by the program's own root (ClientServices), and an
// off-screen renderer for the automation driver. Frames run as fast as they can; each one also gives the
// network a millisecond, so the server's answers arrive within a few game frames.
class LocalGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::UISystem::Instance().SetScreenSize({540, 960});
        _dataDir = TestSupport::UniqueTempPath("kc-app-test");
        std::filesystem::create_directories(_dataDir);
        Engine::DataDirectory::SetOverride(_dataDir);
        StartServer();
        renderer = Engine::Renderer::CreateOffscreen(540, 960);
        driver = std::make_unique<Engine::AutomationDriver>(renderer.get());
    }

    void TearDown() override {
        if (auto* client = KestroCat::Socket::SocketManager::Instance().Client()) {
            client->Disconnect();
        }
        driver.reset();
        // The scene first: its objects still reach the services while they are destroyed.
        Engine::Application::ResetForTesting();
        services.reset();
        renderer.reset();
        if (server) {
            server->Stop();
        }
        server.reset();
        Engine::DataDirectory::SetOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    void StartServer(const std::string& overrides = "[server]\nlog_level = \"warn\"\n") {
        server = std::make_unique<KestroCat::App::LocalServer>(
            std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config", _dataDir, overrides);
        server->Start();
    }

    // The client as the program starts it, up to the loading scene.
    void StartClient() {
        auto settings = KestroCat::App::ClientSettings::Load(KESTROCAT_SOURCE_ROOT, std::nullopt, false);
        settings.MergeToml(server->ClientSettingsToml(), "test server");
        settings.MergeToml("[client]\nlanguage = \"zh-CN\"\n", "test");
        if (!clientSettingsToml.empty()) {
            settings.MergeToml(clientSettingsToml, "test overrides");
        }
        // The SDK bridges are the tests' own to bind (none, or a sandbox with test timings), or
        // the program's desktop sandbox when a test asks for it.
        services = std::make_unique<KestroCat::App::ClientServices>(
            settings, KestroCat::App::ClientServices::Options{.sandboxBridges = sandboxBridges});
        KestroCat::Manager::SettingsMgr::Instance().SetMotionOn(motion);
        KestroCat::Scenes::KestroCatLoadScene::Enter();
    }

    static void Frame() {
        Engine::Application::Instance().RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Steps frames until the condition holds; false after maxFrames.
    static bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            Frame();
        }
        return condition();
    }

    static bool OnMainScreen() {
        return Engine::SceneManager::CurrentName() == KestroCat::Define::KestroCatScenes::Main &&
               Engine::SceneManager::Current().Find("Canvas/KestroCatMainPanel") != nullptr &&
               Engine::SceneManager::Current().Find("Canvas/KestroCatMainPanel")->ActiveInHierarchy();
    }

    void StartToMainScreen() {
        StartClient();
        ASSERT_TRUE(RunUntil(OnMainScreen)) << "the main screen never showed";
        // The panel's first Start (its redraw) runs on the frame after it was created.
        Frame();
        Frame();
    }

    // Merged over the client's settings by StartClient (for example "env = \"Debug\"").
    std::string clientSettingsToml;
    // StartClient binds the desktop sandbox bridges (the store sheet, the advert overlay).
    bool sandboxBridges = false;
    // The player's motion choice StartClient stores. Off, the game reaches every state at the frame it
    // would without any motion, which the tests of the game's rules read; the tests of the motion
    // itself turn it on.
    bool motion = false;
    std::unique_ptr<KestroCat::App::LocalServer> server;
    std::unique_ptr<KestroCat::App::ClientServices> services;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::AutomationDriver> driver;

private:
    std::filesystem::path _dataDir;
};

} // namespace KestroCatAppTest
