#include "sdk/pay/KorvPay.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "sdk/common/ThreadUtil.h"
#include "sdk/pay/Debugger.h"
#include "sdk/pay/standalone/FakeKorvPay.h"
#include "sdk/pay/standalone/StandaloneKorvPay.h"

#include <gtest/gtest.h>

namespace KorvPayTests {

using namespace KorvSDK::InAppPurchase;

namespace {

// Records what reaches the platform, to show the facade forwards to the one bound client.
class RecordingPay : public FakeKorvPay {
public:
    explicit RecordingPay(std::vector<std::string>& log) : _log(log) {}
    void Init(const std::string& cas, const std::string& mis, int mode, InitCallback) override {
        _log.push_back("Init " + cas + " " + mis + " " + std::to_string(mode));
    }
    void Purchase(const std::string& id, const std::string& extra) override {
        _log.push_back("Purchase " + id + " " + extra);
    }
    std::optional<std::string> GetPlacementInfo(const std::string& id) override { return "info " + id; }

private:
    std::vector<std::string>& _log;
};

class KorvPayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        KorvPay::ResetForTesting();
        Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Engine::Log::ResetSink();
        KorvPay::ResetForTesting();
        Debugger::enable = true;
        Engine::Application::ResetForTesting();
    }
    std::vector<std::string> lines;
};

} // namespace

TEST_F(KorvPayTest, DesktopBindsTheStandaloneClientWhichOnlyLogs) {
    ASSERT_NE(dynamic_cast<StandaloneKorvPay*>(KorvPay::client()), nullptr);
    bool called = false;
    KorvPay::InitSDK("c", "m", KorvPayMode::Debug, [&](int, std::string) { called = true; });
    KorvPay::Purchase("p", "e");
    EXPECT_EQ(KorvPay::GetPlacementInfo("p"), std::nullopt);
    Engine::Application::Instance().RunFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(lines, (std::vector<std::string>{"[KorvPay_Velto] StandaloneKorvPay Init",
                                               "[KorvPay_Velto] StandaloneKorvPay Purchase",
                                               "[KorvPay_Velto] StandaloneKorvPay GetPlacementInfo"}));
    lines.clear();
    Debugger::enable = false;
    KorvPay::Purchase("p", "e");
    EXPECT_TRUE(lines.empty());
}

TEST_F(KorvPayTest, InitSdkStartsTheQueueAndForwardsTheModeAsItsValue) {
    std::vector<std::string> log;
    KorvPay::BindClient(std::make_unique<RecordingPay>(log));
    EXPECT_FALSE(KorvSDK::ThreadUtil::IsInitialized());
    KorvPay::InitSDK("cas", "mis", KorvPayMode::Release, nullptr);
    EXPECT_TRUE(KorvSDK::ThreadUtil::IsInitialized());
    KorvPay::Purchase("p1", "x");
    EXPECT_EQ(KorvPay::GetPlacementInfo("p1"), "info p1");
    EXPECT_EQ(log, (std::vector<std::string>{"Init cas mis 1", "Purchase p1 x"}));
}

TEST_F(KorvPayTest, RegisteredFactoryIsUsedAndNoClientMeansNoOps) {
    std::vector<std::string> log;
    KorvPay::SetClientFactory([&log] { return std::make_unique<RecordingPay>(log); });
    KorvPay::Purchase("p", "e");
    KorvPay::Purchase("q", "f");
    EXPECT_EQ(log, (std::vector<std::string>{"Purchase p e", "Purchase q f"})) << "bound once, on first use";

    KorvPay::SetClientFactory(nullptr);
    EXPECT_EQ(KorvPay::client(), nullptr);
    KorvPay::InitSDK("c", "m", KorvPayMode::Debug, nullptr);
    KorvPay::Restore(nullptr);
    bool textured = false;
    KorvPay::GetIconTexture("p", [&](std::shared_ptr<MaterialTexture>) { textured = true; });
    EXPECT_EQ(KorvPay::GetIconAsset("p"), std::nullopt);
    EXPECT_EQ(KorvPay::GetPlacementInfos("g"), std::nullopt);
    EXPECT_FALSE(textured);
}

} // namespace KorvPayTests
