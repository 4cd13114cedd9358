#pragma once

#include "engine/app/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/KorvEntry.h"
#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/IKorvRewardAd.h"
#include "sdk/ads/KorvMobSDKVeltoPluginClient.h"
#include "store/ads/AdHelper.h"
#include "store/analytics/AdjustHelper.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "store/analytics/AnalyticsSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempPath.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace StoreTest {

inline constexpr const char* kPlacement = "0123456789abcdef0123456789abcdef";
// Shaped like a mediation SDK key; a test fails if it ever reaches a log.
inline const std::string kSdkKey = "SECRETmediationKEY_" + std::string(67, 'q');

// A rewarded-video platform object the test drives: it answers availability as told and
// records loads and shows; the test raises the platform's events itself.
class FakeRewardAd : public KorvSDK::IKorvRewardAd {
public:
    void LoadRewardVideo(const std::string& placementId) override { loads.push_back(placementId); }
    bool IsRewardVideoAvailable(const std::string& placementId) override {
        return ready && placementId == readyPlacement;
    }
    void ShowRewardVideo(const std::string& placementId) override { shows.push_back(placementId); }

    bool ready = false;
    std::string readyPlacement = kPlacement;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
};

inline KestroCat::Analytics::AnalyticsSettings TestSettings() {
    KestroCat::Analytics::AnalyticsSettings settings;
    settings.rewardPlacementId = kPlacement;
    settings.adjustAppToken = "abcdef123456";
    settings.adjustStarGameToken = "star01";
    settings.adjustOpenBoxToken = "open01";
    settings.facebookAppId = "1234567890";
    settings.mediationSdkKey = kSdkKey;
    settings.mediationAdUnitId = "0011223344556677";
    return settings;
}

// A fresh data folder (event log, per-device store), the engine log captured, the fake advert
// platform bound, and the helpers and the SDK entry object as a new process has them.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        _dataDir = TestSupport::UniqueTempPath("kc-store-test");
        std::filesystem::create_directories(_dataDir);
        Engine::DataDirectory::SetOverride(_dataDir);
        Engine::KeyValueStore::Instance().Reload();
        fake = std::make_shared<FakeRewardAd>();
        KorvSDK::AdsPlatform platform;
        platform.rewardVideo = [fake = fake] { return fake; };
        KorvSDK::AdsPlatform::Set(platform);
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        KestroCat::Manager::AdHelper::Instance().ResetForTesting();
        KestroCat::Analytics::AdjustHelper::ResetForTesting();
        KestroCat::Analytics::AnalyticsSettings::Install(TestSettings());
        log = std::make_unique<TestSupport::LogCapture>();
    }

    void TearDown() override {
        log.reset();
        KestroCat::Manager::AdHelper::Instance().ResetForTesting();
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        KorvSDK::AdsPlatform::ResetForTesting();
        KestroCat::Analytics::AnalyticsSettings::Install({});
        KorvFramework::KorvEntry::env = KorvFramework::GameEnvType::Release;
        Engine::Application::ResetForTesting();
        Engine::DataDirectory::SetOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    // Every line of the event log, in order, keys in their written order.
    static std::vector<nlohmann::ordered_json> Lines() {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(KestroCat::Analytics::AnalyticsEventLog::Path());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }
    // The logged analytics events (service calls "log_event"), in order.
    static std::vector<nlohmann::ordered_json> Events() {
        std::vector<nlohmann::ordered_json> events;
        for (auto& line : Lines()) {
            if (line.at("event") == "log_event") {
                events.push_back(std::move(line));
            }
        }
        return events;
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& event : Events()) {
            names.push_back(event.at("name"));
        }
        return names;
    }
    static std::string ReadAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    const std::filesystem::path& DataDir() const { return _dataDir; }

    std::shared_ptr<FakeRewardAd> fake;
    std::unique_ptr<TestSupport::LogCapture> log;

private:
    std::filesystem::path _dataDir;
};

} // namespace StoreTest
