/*
 * Gives the interface tests a shared fixture that steps the application frame by frame and records
 * what it logs. Set-up resets the application, then points resources at the test data, fixes the
 * screen at 540x960 and installs a log sink. A test builds its objects under CreateCanvas, calls
 * Frame to let components run, and then checks the tree or counts the captured lines.
 */
#pragma once

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace FrameworkUiTest {

inline std::filesystem::path DataRoot() {
    return std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "tests" / "framework" / "ui" / "data";
}

// A fresh application on the virtual clock, resources from the test data, and the log captured.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::Resources::SetRootForTesting(DataRoot());
        Engine::UISystem::Instance().SetScreenSize({540, 960});
        // The sink captures this fixture, so TearDown must remove it before _log is destroyed.
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            // The line arrives as a view, so it is copied into a string that outlives the call.
            _log.push_back({level, std::string(line)});
        });
    }
    void TearDown() override {
        // Removed first, so that nothing logged by the reset below reaches _log.
        Engine::Log::ResetSink();
        Engine::Application::ResetForTesting();
        Engine::Resources::SetRootForTesting({});
    }

    // The interface root the way a scene carries it: "Canvas" with a scaler from 1080x1920.
    static Engine::SceneObject* CreateCanvas(std::string name = "Canvas") {
        Engine::SceneObject* object = Engine::SceneObject::Create(std::move(name));
        object->AddComponent<Engine::Canvas>();
        object->AddComponent<Engine::CanvasScaler>();
        return object;
    }
    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Engine::Application::Instance().RunFrame();
        }
    }

    // Counts exact matches of the whole line, not of a part of it.
    size_t CountLines(Engine::LogLevel level, const std::string& line) const {
        return static_cast<size_t>(std::count_if(_log.begin(), _log.end(), [&](const auto& entry) {
            return entry.level == level && entry.line == line;
        }));
    }
    size_t CountLevel(Engine::LogLevel level) const {
        return static_cast<size_t>(
            std::count_if(_log.begin(), _log.end(), [&](const auto& entry) { return entry.level == level; }));
    }

    struct LogEntry {
        Engine::LogLevel level;
        std::string line;
    };
    std::vector<LogEntry> _log;
};

} // namespace FrameworkUiTest
