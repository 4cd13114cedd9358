/*
 * Exercises the startup done by the entry component: the first instance applies process-wide
 * settings and calls the startup hook, a later one removes itself, and a low-memory notice leads
 * to the asset unloaders. Each test starts from a reset application, its own data directory and a
 * captured log, because the current entry and the hook are static and would otherwise carry over.
 * The analytics tests read back what the services wrote to the event log, one JSON object per
 * line.
 */
#include "framework/KorvEntry.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WeakPtr.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/core/InitHelper.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "store/analytics/AnalyticsSettings.h"
#include "store/analytics/JsFirebaseManager.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

using KorvFramework::GameEnvType;
using KorvFramework::KorvEntry;

namespace {

class KorvEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::Localization::ResetForTesting();
        // The test name and process id keep test processes that run side by side out of each
        // other's files. The directory is still emptied first, since a process id can be reused
        // after a run that left files behind.
        _dataDir =
            std::filesystem::temp_directory_path() /
            ("korv-entry-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataDir);
        std::filesystem::create_directories(_dataDir);
        Engine::DataDirectory::SetOverride(_dataDir);
        Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { _log.emplace_back(line); });
    }

    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does. The data
        // directory is deleted last, once the application is reset and the override no longer
        // points at it.
        Engine::Log::ResetSink();
        KorvEntry::SetStartupHook(nullptr);
        Engine::Application::ResetForTesting();
        Engine::DataDirectory::SetOverride({});
        std::filesystem::remove_all(_dataDir);
    }

    static KorvEntry* CreateEntry() {
        return Engine::SceneObject::Create("KorvEntry")->AddComponent<KorvEntry>();
    }

    // A missing log file gives an empty list, because the stream fails to open and the loop never
    // starts. A line that is not valid JSON throws from parse and so fails the calling test.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(KestroCat::Analytics::AnalyticsEventLog::Path());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    std::filesystem::path _dataDir;
    std::vector<std::string> _log;
};

} // namespace

TEST_F(KorvEntryTest, FirstEntryFixesTheProcessSettingsAndCallsTheStartupHookOnce) {
    int hookCalls = 0;
    KorvEntry::SetStartupHook([&] { ++hookCalls; });
    EXPECT_EQ(KorvEntry::Instance(), nullptr);
    EXPECT_EQ(KorvEntry::env, GameEnvType::Release);
    EXPECT_EQ(static_cast<int32_t>(KorvEntry::env), 2);

    KorvEntry* entry = CreateEntry();
    EXPECT_EQ(KorvEntry::Instance(), entry);
    // The hook runs during the creation of the component, before any frame.
    EXPECT_EQ(hookCalls, 1);
    Engine::Application& app = Engine::Application::Instance();
    EXPECT_EQ(app.SleepTimeout(), -1);
    EXPECT_EQ(app.TargetFrameRate(), 60);
    EXPECT_TRUE(Engine::Localization::IsInitialized());

    Engine::SceneManager::ChangeScene("Main", [](Engine::Scene&) {});
    app.RunFrame();
    EXPECT_EQ(KorvEntry::Instance(), entry);
    // The entry's object is found in the persistent scene, which is why replacing the current
    // scene leaves it alive.
    EXPECT_EQ(Engine::SceneManager::Persistent().Find("KorvEntry"), entry->GetSceneObject());
}

TEST_F(KorvEntryTest, SecondEntryDestroysItselfAndBuildsNothing) {
    int hookCalls = 0;
    KorvEntry::SetStartupHook([&] { ++hookCalls; });
    KorvEntry* first = CreateEntry();
    Engine::Application::Instance().SetTargetFrameRate(30); // a second build would reset it

    KorvEntry* second = CreateEntry();
    // The duplicate still exists right after its creation and is gone once the next frame has run,
    // so it is watched through a weak pointer instead of the raw one.
    Engine::WeakPtr<Engine::SceneObject> secondObject(second->GetSceneObject());
    Engine::Application::Instance().RunFrame();

    EXPECT_FALSE(secondObject.IsAlive());
    EXPECT_EQ(KorvEntry::Instance(), first);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(Engine::Application::Instance().TargetFrameRate(), 30);
    // A count of 2 would mean that the duplicate had also subscribed before it removed itself.
    EXPECT_EQ(Engine::Application::Instance().OnLowMemory.Count(), 1u);
}

TEST_F(KorvEntryTest, LowMemoryNoticeUnloadsUnusedAssets) {
    CreateEntry();
    int unloads = 0;
    Engine::Application::Instance().AddAssetUnloader([&] { ++unloads; });
    Engine::Application::Instance().RaiseLowMemory();
    EXPECT_EQ(unloads, 1);
}

TEST_F(KorvEntryTest, GameStartupHookStartsTheAnalyticsServicesInOrder) {
    KestroCat::Analytics::AnalyticsSettings settings;
    settings.adjustAppToken = "abcdef123456";
    settings.facebookAppId = "1234567890";
    KestroCat::Analytics::AnalyticsSettings::Install(settings);
    // Settings and hook must both be in place before the entry is created, because creation calls
    // the hook at once.
    KorvEntry::SetStartupHook(&KestroCat::Manager::InitHelper::Init);
    CreateEntry();

    std::vector<std::string> services;
    bool crashCollection = false;
    for (const nlohmann::json& line : AnalyticsLines()) {
        // Neighbouring lines of one service collapse into one item, so adjust, adjust, facebook,
        // firebase gives three items. A service that wrote again after another had started would
        // appear twice and fail the comparison below.
        if (services.empty() || services.back() != line.at("service")) {
            services.push_back(line.at("service"));
        }
        if (line.at("event") == "crash_collection") {
            crashCollection = line.at("enabled");
        }
    }
    EXPECT_EQ(services, (std::vector<std::string>{"adjust", "facebook", "firebase"}));
    EXPECT_TRUE(crashCollection) << "Release builds collect crashes";
    EXPECT_TRUE(KestroCat::Analytics::JsFirebaseManager::IsInitialized());
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt("first_game_firebase"), 1);
    EXPECT_NE(std::find(_log.begin(), _log.end(), "Fetch RemoteConfig Success !!"), _log.end());
}

TEST_F(KorvEntryTest, CrashCollectionFollowsTheEnvironmentAndTheFirstGameFlagIsSetOnlyOnce) {
    // On an empty store the flag ends up as 1, as the test above shows. Starting from 5 therefore
    // reveals whether Init overwrites a value that is already there.
    Engine::KeyValueStore::Instance().SetInt("first_game_firebase", 5);
    const struct {
        GameEnvType env;
        bool collects;
    } cases[] = {{GameEnvType::Debug, false}, {GameEnvType::Pre, true}, {GameEnvType::Release, true}};
    for (const auto& c : cases) {
        KorvEntry::env = c.env;
        // Each round starts without a log, so the line found below can only come from its own Init
        // call.
        std::filesystem::remove(KestroCat::Analytics::AnalyticsEventLog::Path());
        KestroCat::Analytics::JsFirebaseManager::Init();
        // Stays empty if no crash_collection line was written. An empty optional equals neither
        // true nor false, so a missing event fails the Debug case as well.
        std::optional<bool> enabled;
        for (const nlohmann::json& line : AnalyticsLines()) {
            if (line.at("event") == "crash_collection") {
                enabled = line.at("enabled").get<bool>();
            }
        }
        EXPECT_EQ(enabled, c.collects) << "env " << static_cast<int>(c.env);
    }
    // The environment is static and the fixture does not restore it, so it is put back by hand for
    // tests that expect Release.
    KorvEntry::env = GameEnvType::Release;
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt("first_game_firebase"), 5);
}
