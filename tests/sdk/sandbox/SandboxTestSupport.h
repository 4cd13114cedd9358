#pragma once

#include "engine/app/Application.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISystem.h"
#include "framework/util/Settings.h"
#include "sdk/ads/AdsPlatform.h"
#include "sdk/pay/KorvPay.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SandboxTest {

// A 540x960 off-screen screen on the virtual clock, an automation driver, and clean SDK bindings.
class SandboxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::UISystem::Instance().SetScreenSize({540, 960});
        Engine::Resources::SetRootForTesting(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "assets" /
                                             "Resources");
        KorvSDK::AdsPlatform::ResetForTesting();
        KorvSDK::InAppPurchase::KorvPay::ResetForTesting();
        renderer = Engine::Renderer::CreateOffscreen(540, 960);
        driver = std::make_unique<Engine::AutomationDriver>(renderer.get());
    }

    void TearDown() override {
        // The bridges go first, so nothing calls back into a finished test while objects are torn down.
        KorvSDK::InAppPurchase::KorvPay::ResetForTesting();
        KorvSDK::AdsPlatform::ResetForTesting();
        driver.reset();
        Engine::Application::ResetForTesting();
        Engine::Resources::SetRootForTesting({});
        renderer.reset();
    }

    static KorvFramework::Utility::Settings SettingsFrom(const std::string& toml) {
        return KorvFramework::Utility::Settings::FromString(toml, "test settings");
    }

    void Frames(int count) { driver->StepFrames(count); }

    // Steps frames until the condition holds, letting loopback traffic arrive between them;
    // gives up after five seconds of wall time.
    bool PumpUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            Engine::Application::Instance().RunFrame();
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::AutomationDriver> driver;
};

} // namespace SandboxTest
