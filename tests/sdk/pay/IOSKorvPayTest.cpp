#include "sdk/pay/ios/IOSKorvPay.h"

#include "engine/app/Application.h"
#include "engine/platform/ios/NativeTable.h"
#include "sdk/common/ThreadUtil.h"
#include "sdk/pay/ios/IOSPayNative.h"
#include "sdk/pay/ios/NSPurchaseResponse.h"

#include <nlohmann/json.hpp>
#include <thread>

#include <gtest/gtest.h>

namespace IOSKorvPayTests {

using namespace KorvSDK::InAppPurchase;

namespace {

const std::string kParseFailure = "json deserialize failed. excepiton: ";

struct Purchase {
    std::int64_t code;
    std::string msg, payload, extra;
};

class IOSKorvPayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        KorvSDK::ThreadUtil::Init();
        IOSKorvPay::ResetForTesting();
        Engine::Ios::NativeTable<IOSPayNative>::Reset();
        pay.InitIAP(
            "u", "t", [this](int code, std::string msg) { iapInit.emplace_back(code, msg); },
            [this](std::int64_t code, std::string msg, std::string payload, std::string extra) {
                purchases.push_back({code, msg, payload, extra});
            });
    }
    void TearDown() override {
        IOSKorvPay::ResetForTesting();
        Engine::Application::ResetForTesting();
    }
    static void Frame() { Engine::Application::Instance().RunFrame(); }
    // As the native SDK does: from its own thread.
    static void FromNative(const std::function<void()>& callback) { std::thread(callback).join(); }

    IOSKorvPay pay;
    std::vector<std::pair<int, std::string>> iapInit;
    std::vector<Purchase> purchases;
};

} // namespace

TEST_F(IOSKorvPayTest, OnlyTheSixFinalPurchaseStatusesAnswer) {
    const std::string extra =
        R"({"OrderNumber":"o-1","PlacementID":"pl","ProductID":"pr","ProductName":"Gems","UserInfo":{"developerExtra":"dx","productId":"pr"}})";
    struct Case {
        std::int64_t status;
        bool answers;
        std::int64_t code;
    };
    for (Case c :
         {Case{IOSKorvPay::NPIAP_Success, true, 0}, Case{IOSKorvPay::NPIAP_VerifyingFailed, true, 20033},
          Case{IOSKorvPay::NPIAP_Cancel, true, 30001}, Case{IOSKorvPay::NPIAP_Failed, true, 30002},
          Case{IOSKorvPay::NPIAP_Occupied, true, 30003}, Case{IOSKorvPay::NPIAP_NotInit, true, 30004},
          Case{20041, false, 0}, Case{0, false, 0}, Case{-1, false, 0}}) {
        purchases.clear();
        FromNative(
            [&] { IOSKorvPay::OnPurchaseResult(c.status, R"({"code":"0","msg":"m"})", extra.c_str()); });
        EXPECT_TRUE(purchases.empty());
        Frame();
        ASSERT_EQ(purchases.size(), c.answers ? 1u : 0u) << c.status;
        if (c.answers) {
            EXPECT_EQ(purchases[0].code, c.code);
            EXPECT_EQ(purchases[0].msg, "m");
            EXPECT_EQ(purchases[0].extra, "");
            nlohmann::json payload = nlohmann::json::parse(purchases[0].payload);
            EXPECT_EQ(payload, (nlohmann::json{{"placementId", "pl"},
                                               {"orderNum", "o-1"},
                                               {"productId", "pr"},
                                               {"productName", "Gems"},
                                               {"developerExtra", "dx"}}));
        }
    }
}

TEST_F(IOSKorvPayTest, UnreadableErrorJsonGivesMinusOneAndTheParseMessage) {
    std::vector<std::pair<int, std::string>> init;
    pay.Init("c", "m", 0, [&](int code, std::string msg) { init.emplace_back(code, msg); });
    std::vector<std::tuple<int, std::string, std::string>> done;
    pay.SetDownloadListener(nullptr, [&](int code, std::string msg, std::string result) {
        done.emplace_back(code, msg, result);
    });
    std::vector<std::tuple<std::int64_t, std::string, std::string>> restores;
    pay.Restore([&](std::int64_t status, std::string infos, std::string error) {
        restores.emplace_back(status, infos, error);
    });
    std::vector<std::pair<int, std::string>> countdownErrors;
    pay.MonitorForPlacement("p", nullptr,
                            [&](int code, std::string msg) { countdownErrors.emplace_back(code, msg); });

    for (const char* broken : {"{not json", R"({"code":"abc","msg":"x"})", "[1,2]"}) {
        init.clear(), done.clear(), restores.clear(), countdownErrors.clear(), purchases.clear(),
            iapInit.clear();
        FromNative([&] {
            IOSKorvPay::OnInitResult(false, broken);
            IOSKorvPay::OnIAPInitResult(true, "[]", broken);
            IOSKorvPay::OnPurchaseResult(IOSKorvPay::NPIAP_Failed, broken, "{}");
            IOSKorvPay::OnDownloadDone(false, "result", broken);
            IOSKorvPay::OnCountdownError(broken);
            IOSKorvPay::OnRestoreResult(7, "infos", broken);
        });
        Frame();
        ASSERT_EQ(init.size(), 1u);
        EXPECT_EQ(init[0].first, -1) << broken;
        EXPECT_EQ(init[0].second.rfind(kParseFailure, 0), 0u) << init[0].second;
        EXPECT_GT(init[0].second.size(), kParseFailure.size()) << "the parse error's own text follows";
        ASSERT_EQ(iapInit.size(), 1u);
        EXPECT_EQ(iapInit[0].first, -1);
        ASSERT_EQ(purchases.size(), 1u);
        EXPECT_EQ(purchases[0].code, -1);
        EXPECT_EQ(purchases[0].payload, "");
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(std::get<0>(done[0]), -1);
        EXPECT_EQ(std::get<2>(done[0]), "");
        ASSERT_EQ(countdownErrors.size(), 1u);
        EXPECT_EQ(countdownErrors[0].first, -1);
        ASSERT_EQ(restores.size(), 1u);
        EXPECT_EQ(std::get<0>(restores[0]), -1);
        EXPECT_EQ(std::get<1>(restores[0]), "");
        EXPECT_EQ(std::get<2>(restores[0]).rfind(kParseFailure, 0), 0u);
    }
}

TEST_F(IOSKorvPayTest, ReadableResultsReachTheirCallbacks) {
    std::vector<std::pair<int, std::string>> init;
    pay.Init("c", "m", 0, [&](int code, std::string msg) { init.emplace_back(code, msg); });
    std::vector<std::string> seen;
    pay.SetDownloadListener(
        [&](int current, int total, double progress) {
            seen.push_back("progress " + std::to_string(current) + "/" + std::to_string(total) + " " +
                           std::to_string(progress));
        },
        [&](int code, std::string msg, std::string result) {
            seen.push_back("done " + std::to_string(code) + " " + msg + " " + result);
        });
    pay.MonitorForPlacement(
        "p", [&](std::int64_t left) { seen.push_back("left " + std::to_string(left)); }, nullptr);
    pay.Restore([&](std::int64_t status, std::string infos, std::string error) {
        seen.push_back("restore " + std::to_string(status) + " " + infos + " " + error);
    });
    FromNative([] {
        IOSKorvPay::OnInitResult(true, R"({"code":"0","msg":""})");
        IOSKorvPay::OnInitResult(false, R"({"code":"1005","msg":"no key"})");
        IOSKorvPay::OnIAPInitResult(true, "[]", "");
        IOSKorvPay::OnDownloadProgress(1, 4, 0.5);
        IOSKorvPay::OnDownloadDone(true, "files", R"({"code":"0","msg":"ok"})");
        IOSKorvPay::OnDownloadDone(false, "", R"({"code":"12","msg":"disk"})");
        IOSKorvPay::OnCountdown(59.9f);
        IOSKorvPay::OnRestoreResult(3, "[u]", R"({"code":"0","msg":"fine"})");
    });
    Frame();
    EXPECT_EQ(init, (std::vector<std::pair<int, std::string>>{{0, ""}, {1005, "no key"}}));
    EXPECT_EQ(iapInit, (std::vector<std::pair<int, std::string>>{{0, ""}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"progress 1/4 0.500000", "done 0 ok files", "done 12 disk ",
                                              "left 59", "restore 3 [u] fine"}));
}

TEST_F(IOSKorvPayTest, WithoutTheNativeSdkQueriesAnswerNothingAndCallbacksBeforeTheQueueAreDropped) {
    EXPECT_EQ(pay.GetPlacementInfo("p"), "");
    EXPECT_EQ(pay.GetPlacementInfos("g"), "");
    EXPECT_EQ(pay.GetIconAsset("p"), std::nullopt);
    bool textureCalled = false;
    pay.GetIconTexture("p",
                       [&](std::shared_ptr<MaterialTexture> texture) { textureCalled = texture == nullptr; });
    EXPECT_TRUE(textureCalled);
    pay.SetAutoRestore(false);
    EXPECT_FALSE(IOSKorvPay::AutoRestore());

    Engine::Application::ResetForTesting(); // the SDK queue is gone
    FromNative([] { IOSKorvPay::OnPurchaseResult(IOSKorvPay::NPIAP_Success, "{}", "{}"); });
    KorvSDK::ThreadUtil::Init();
    Frame();
    EXPECT_TRUE(purchases.empty());
}

namespace {
std::vector<std::string> nativeCalls;
}

TEST_F(IOSKorvPayTest, OperationsReachAnInstalledNativeTable) {
    IOSPayNative native;
    native.initSDK = [](const char* cas, const char* mis, int mode, const IOSPayCallbacks* callbacks) {
        nativeCalls.push_back(std::string("init ") + cas + " " + mis + " " + std::to_string(mode));
        callbacks->onInit(true, "{}"); // the native side may answer at once, on the caller's thread
    };
    native.purchase = [](const char* id, const char* extra) {
        nativeCalls.push_back(std::string("purchase ") + id + " " + extra);
    };
    native.getIconAsset = [](const char*) -> const char* { return "/cache/icon.png"; };
    native.getPlacementInfo = [](const char*) -> const char* { return "{\"x\":1}"; };
    Engine::Ios::NativeTable<IOSPayNative>::Install(native);
    std::vector<int> init;
    pay.Init("cas", "mis", 1, [&](int code, std::string) { init.push_back(code); });
    pay.Purchase("pl", "dx");
    EXPECT_EQ(pay.GetIconAsset("pl"), "/cache/icon.png");
    EXPECT_EQ(pay.GetPlacementInfo("pl"), "{\"x\":1}");
    Frame();
    EXPECT_EQ(nativeCalls, (std::vector<std::string>{"init cas mis 1", "purchase pl dx"}));
    EXPECT_EQ(init, std::vector<int>{0});
    Engine::Ios::NativeTable<IOSPayNative>::Reset();
}

} // namespace IOSKorvPayTests
