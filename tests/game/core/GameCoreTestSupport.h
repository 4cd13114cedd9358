#pragma once

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "framework/MulticastProxy.h"
#include "framework/ServiceRoot.h"
#include "game/core/GameServices.h"
#include "game/core/config/GameServiceSettings.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/ui/GameToast.h"
#include "game/features/tasks/MainlineTaskProgress.h"
#include "game/features/tasks/MainlineTaskUIData.h"
#include "game/model/CurMainlineTaskMsg.h"
#include "game/model/Equipment.h"
#include "game/protocol/BoxLvAcc.h"
#include "game/protocol/ErrorMsg.h"
#include "game/protocol/FinishTask.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace GameCoreTests {

using KestroCat::Define::KestroCatNotifyConstants;

// Every game event as "NAME" and a short text of its payload, in the order they were sent.
class EventRecorder {
public:
    struct Event {
        std::string name;
        std::string detail;
    };

    EventRecorder() {
        Text(KestroCatNotifyConstants::BaseUserInfoChange);
        Text(KestroCatNotifyConstants::UpdateUserInfo);
        Text(KestroCatNotifyConstants::BoxLvUp);
        Text(KestroCatNotifyConstants::BoxExp);
        Text(KestroCatNotifyConstants::RefreshBoxUpgradeUI);
        Text(KestroCatNotifyConstants::SyncUserBaseInfo);
        Text(KestroCatNotifyConstants::SyncCurMainlineTaskMsg);
        Text(KestroCatNotifyConstants::SyncBoxInfo);
        Text(KestroCatNotifyConstants::SyncEquipments);
        Listen<KestroCat::Model::EquipmentPtr>("openBox",
                                               [](const auto& piece) { return piece->ToEquipmentString(); });
        Listen<KestroCat::Model::EquipmentPtr>("wear",
                                               [](const auto& piece) { return piece->ToEquipmentString(); });
        Listen<KestroCat::Model::MainlineTaskProgress>(
            KestroCatNotifyConstants::MainlineTaskProgressEvent,
            [](const auto& progress) { return progress.ToString(); });
        Listen<std::optional<KestroCat::Model::CurMainlineTaskMsg>>(
            KestroCatNotifyConstants::UpdateCurMainlineTaskData, [](const auto& task) {
                return task ? fmt::format("id:{} req:{} finish:{}", task->id, task->req, task->finish)
                            : "null";
            });
        Listen<std::optional<KestroCat::Model::FinishTask>>(
            KestroCatNotifyConstants::FinishTask, [](const auto& f) {
                return f ? fmt::format("exp:{} coin:{} boxCount:{}", f->exp, f->coin, f->boxCount) : "null";
            });
        Listen<std::optional<KestroCat::Model::BoxLvAcc>>(
            KestroCatNotifyConstants::BoxSpeedup,
            [](const auto& acc) { return acc ? acc->ToString() : "null"; });
        Listen<KestroCat::Model::ErrorMsg>(KestroCatNotifyConstants::Error,
                                           [](const auto& error) { return error.RequestType; });
        Listen<KestroCat::Model::MainlineTaskUIData>(
            KestroCatNotifyConstants::UpdateMainlineTaskUI,
            [](const auto& ui) { return ui.Hide ? "hide" : ui.ToString(); });
    }
    ~EventRecorder() = default;
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) {
            names.push_back(event.name);
        }
        return names;
    }
    std::string DetailOf(const std::string& name) const {
        for (const auto& event : events) {
            if (event.name == name) {
                return event.detail;
            }
        }
        return "<not sent>";
    }
    // Runs on every event, after it was recorded (to look at the store at that moment).
    std::function<void(const Event&)> onEvent;
    std::vector<Event> events;

private:
    void Text(std::string_view name) {
        Listen<std::string>(name, [](const std::string& text) { return text; });
    }
    template <class T, class F>
    void Listen(std::string_view name, F describe) {
        const std::string key(name);
        _subscriptions.push_back(KorvFramework::MulticastProxy::Instance().Listen<T>(
            name, [this, key, describe](const T& payload) {
                events.push_back({key, describe(payload)});
                if (onEvent) {
                    onEvent(events.back());
                }
            }));
    }

    std::vector<Engine::Subscription> _subscriptions;
};

using LogCapture = TestSupport::LogCapture;

struct RecordingToasts : KestroCat::UI::IToastPresenter {
    struct Toast {
        std::string text;
        double seconds = 0;
        bool centred = false;
    };
    std::vector<Toast> toasts;
    void Show(const std::string& text) override { toasts.push_back({text, 3, false}); }
    void ShowCenter(const std::string& text, double seconds) override {
        toasts.push_back({text, seconds, true});
    }
};

// A fresh engine, the game's services built through the client's own list (an object a member
// made earlier is adopted), a private data folder (the device identifier lives there) and test
// settings.
class GameCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        _services.emplace();
        KestroCat::Manager::AddGameServices(*_services);
        _dataDir = std::filesystem::temp_directory_path() /
                   fmt::format("kc_gamecore_{}_{}", ::getpid(),
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dataDir);
        Engine::DataDirectory::SetOverride(_dataDir);
        KestroCat::Config::GameServiceSettings settings;
        settings.debugHost = "http://10.1.2.3:8080";
        settings.preHost = "https://pre.example.test";
        settings.releaseHost = "https://api.example.test";
        settings.accountHost = "https://account.example.test";
        settings.casClientId = "0123456789abcdef0123456789abcdef";
        settings.casClientSecret = "fedcba9876543210fedcba9876543210";
        settings.transportKey = "Tk3y0001";
        KestroCat::Config::GameServiceSettings::Install(settings);
        toasts = std::make_shared<RecordingToasts>();
        KestroCat::UI::GameToast::SetPresenter(toasts);
    }
    void TearDown() override {
        KestroCat::UI::GameToast::SetPresenter(nullptr);
        // The scene first: its objects still reach the services while they are destroyed.
        Engine::Application::ResetForTesting();
        _services.reset();
        Engine::DataDirectory::SetOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    // As a restart of the client: the scene and every service go, and the services are built
    // again over the same data folder.
    void RestartServices() {
        Engine::Application::ResetForTesting();
        _services.reset();
        _services.emplace();
        KestroCat::Manager::AddGameServices(*_services);
    }

    std::shared_ptr<RecordingToasts> toasts;

private:
    std::optional<KorvFramework::ServiceRoot> _services;
    std::filesystem::path _dataDir;
};

} // namespace GameCoreTests
