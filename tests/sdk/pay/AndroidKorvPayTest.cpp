#include "sdk/pay/android/AndroidKorvPay.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/android/JavaObject.h"
#include "engine/platform/android/JavaProxy.h"
#include "engine/platform/android/RecordingJavaRuntime.h"
#include "sdk/common/ThreadUtil.h"
#include "sdk/pay/KorvPayMode.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

namespace AndroidKorvPayTests {

using namespace KorvSDK::InAppPurchase;
using Engine::Android::JavaArgs;
using Engine::Android::JavaCall;
using Engine::Android::JavaValue;
using Engine::Android::RecordingJavaRuntime;

namespace {

const std::string kBridge = "com.plim.proj_android_bridge.PaySDKBridge";

struct PurchaseResult {
    std::int64_t code = 0;
    std::string msg, payload, extra;
    std::thread::id thread;
    bool operator==(const PurchaseResult& o) const {
        return code == o.code && msg == o.msg && payload == o.payload && extra == o.extra;
    }
};

class AndroidKorvPayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        KorvSDK::ThreadUtil::Init();
        runtime = RecordingJavaRuntime::InstallNew();
        bridge = runtime->CreateObject(kBridge);
        runtime->DefineStatic(kBridge, "getInstance", RecordingJavaRuntime::Returns(bridge));
        for (const char* method :
             {"setDebug", "setSandboxMode", "initSDK", "initIAP", "startPay", "addMaterialDownloadListener",
              "monitorProductLimitStatus", "registerInitPayResultListener", "getCachedMaterial"}) {
            runtime->DefineMethod(kBridge, method);
        }
        runtime->DefineMethod(kBridge, "getPlacementInfo", RecordingJavaRuntime::Returns("{\"p\":1}"));
        runtime->DefineMethod(kBridge, "getPlacementInfos", RecordingJavaRuntime::Returns(JavaValue()));
    }
    void TearDown() override {
        Engine::Android::JavaRuntime::Install(nullptr);
        Engine::Application::ResetForTesting();
    }
    static void Frame() { Engine::Application::Instance().RunFrame(); }
    std::vector<JavaCall> BridgeCalls() {
        std::vector<JavaCall> calls;
        for (const JavaCall& call : runtime->Calls()) {
            if (call.method != "getInstance") {
                calls.push_back(call);
            }
        }
        return calls;
    }

    PurchaseCallback Recorder(std::vector<PurchaseResult>& into) {
        return [&into](std::int64_t code, std::string msg, std::string payload, std::string extra) {
            into.push_back({code, msg, payload, extra, std::this_thread::get_id()});
        };
    }

    std::shared_ptr<RecordingJavaRuntime> runtime;
    Engine::Android::JavaObjectRef bridge;
};

} // namespace

TEST_F(AndroidKorvPayTest, InitPassesDebugAndSandboxForDebugModeOnly) {
    for (auto [mode, expected] :
         {std::pair{KorvPayMode::Debug, true}, std::pair{KorvPayMode::Release, false}}) {
        runtime->ClearCalls();
        AndroidKorvPay pay;
        pay.Init("cas-1", "mis-1", static_cast<int>(mode), nullptr);
        std::vector<JavaCall> calls = BridgeCalls();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].method, "setDebug");
        EXPECT_EQ(calls[0].args, JavaArgs{expected});
        EXPECT_EQ(calls[1].method, "setSandboxMode");
        EXPECT_EQ(calls[1].args, JavaArgs{expected});
        EXPECT_EQ(calls[2].method, "initSDK");
        ASSERT_EQ(calls[2].args.size(), 3u);
        EXPECT_EQ(calls[2].args[0], JavaValue("cas-1"));
        EXPECT_EQ(calls[2].args[1], JavaValue("mis-1"));
        EXPECT_EQ(calls[2].args[2].AsProxy()->InterfaceName(), "com.plim.proj_android_bridge.InitListener");
    }
}

TEST_F(AndroidKorvPayTest, InitListenerResultsArriveOnTheMainThreadNextFrame) {
    AndroidKorvPay pay;
    std::vector<std::pair<int, std::string>> results;
    std::thread::id thread;
    pay.Init("c", "m", 1, [&](int code, std::string msg) {
        results.emplace_back(code, msg);
        thread = std::this_thread::get_id();
    });
    auto listener = runtime->ProxyArgOfLast("initSDK", 2);
    RecordingJavaRuntime::InvokeOnOtherThread(listener, "onInitSuccess");
    RecordingJavaRuntime::InvokeOnOtherThread(listener, "onInitFailed", {std::int32_t{1005}, "bad key"});
    EXPECT_TRUE(results.empty());
    Frame();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], (std::pair<int, std::string>{0, "success"}));
    EXPECT_EQ(results[1], (std::pair<int, std::string>{1005, "bad key"}));
    EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(AndroidKorvPayTest, PurchaseBeforeInitIapSendsNoUserTokenOrListener) {
    AndroidKorvPay pay;
    pay.Purchase("place-1", "extra-1");
    auto call = runtime->LastCallTo("startPay");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->args, (JavaArgs{"place-1", JavaValue(), JavaValue(), "extra-1", JavaValue()}));
}

TEST_F(AndroidKorvPayTest, InitIapReportsSuccessAtOnceAndPurchaseUsesItsUserTokenAndListener) {
    AndroidKorvPay pay;
    std::vector<std::pair<int, std::string>> init;
    std::vector<PurchaseResult> purchases;
    pay.InitIAP(
        "uid-9", "token-9", [&](int code, std::string msg) { init.emplace_back(code, msg); },
        Recorder(purchases));
    ASSERT_EQ(init.size(), 1u) << "no frame needed";
    EXPECT_EQ(init[0], (std::pair<int, std::string>{0, "Success"}));
    auto listener = runtime->ProxyArgOfLast("initIAP", 0);
    ASSERT_TRUE(listener);
    EXPECT_EQ(listener->InterfaceName(), "com.plim.proj_android_bridge.PayResultListener");

    pay.Purchase("place-2", "extra-2");
    auto call = runtime->LastCallTo("startPay");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->args, (JavaArgs{"place-2", "uid-9", "token-9", "extra-2", listener}));

    RecordingJavaRuntime::InvokeOnOtherThread(listener, "onPayFailed",
                                              {"place-2", "extra-2", std::int32_t{30001}, "cancelled"});
    RecordingJavaRuntime::InvokeOnOtherThread(listener, "onPaySuccess", {"{\"orderNum\":\"o1\"}"});
    EXPECT_TRUE(purchases.empty());
    Frame();
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0], (PurchaseResult{30001, "cancelled", "extra-2", "place-2"}));
    EXPECT_EQ(purchases[1], (PurchaseResult{0, "success", "{\"orderNum\":\"o1\"}", ""}));
    EXPECT_EQ(purchases[0].thread, std::this_thread::get_id());
}

TEST_F(AndroidKorvPayTest, ListenerProxiesOfDownloadsLimitsAndExtraPurchaseListeners) {
    AndroidKorvPay pay;
    std::vector<std::string> seen;
    pay.SetDownloadListener(
        [&](int total, int current, double progress) {
            seen.push_back("progress " + std::to_string(total) + " " + std::to_string(current) + " " +
                           std::to_string(static_cast<int>(progress)));
        },
        [&](int code, std::string msg, std::string result) {
            seen.push_back("done " + std::to_string(code) + " " + msg + " [" + result + "]");
        });
    pay.MonitorForPlacement(
        "limited", [&](std::int64_t left) { seen.push_back("left " + std::to_string(left)); },
        [&](int code, std::string msg) { seen.push_back("error " + std::to_string(code) + " " + msg); });
    std::vector<PurchaseResult> extra;
    pay.RegisterInitPayResultListener(Recorder(extra));

    auto download = runtime->ProxyArgOfLast("addMaterialDownloadListener", 0);
    auto limit = runtime->ProxyArgOfLast("monitorProductLimitStatus", 1);
    auto registered = runtime->ProxyArgOfLast("registerInitPayResultListener", 0);
    ASSERT_TRUE(download && limit && registered);
    EXPECT_EQ(runtime->LastCallTo("monitorProductLimitStatus")->args[0], JavaValue("limited"));

    RecordingJavaRuntime::InvokeOnOtherThread(download, "onDownloadStart",
                                              {std::int32_t{3}, std::int32_t{0}});
    RecordingJavaRuntime::InvokeOnOtherThread(download, "onProgress",
                                              {std::int32_t{3}, std::int32_t{1}, std::int32_t{40}});
    RecordingJavaRuntime::InvokeOnOtherThread(download, "onDownloadSuccess");
    RecordingJavaRuntime::InvokeOnOtherThread(download, "onDownloadFailed", {std::int32_t{5}, "disk"});
    RecordingJavaRuntime::InvokeOnOtherThread(limit, "onTimeLeft", {std::int64_t{86400}});
    RecordingJavaRuntime::InvokeOnOtherThread(limit, "onError", {std::int32_t{2}, "gone"});
    RecordingJavaRuntime::InvokeOnOtherThread(registered, "onPaySuccess", {"{}"});
    EXPECT_TRUE(seen.empty());
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"progress 3 1 40", "done 0 Success []", "done 5 disk []",
                                              "left 86400", "error 2 gone"}));
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(extra[0].code, 0);
}

TEST_F(AndroidKorvPayTest, CachedMaterialKindsAndTextureLoading) {
    auto material = runtime->CreateObject("com.plim.proj_android_bridge.Material");
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kc_pay_icon_" + std::to_string(::getpid()));
    {
        std::ofstream out(file, std::ios::binary);
        out << "PNGDATA";
    }
    runtime->DefineMethod("com.plim.proj_android_bridge.Material", "getCachedPath",
                          RecordingJavaRuntime::Returns(file.string()));
    runtime->DefineMethod(kBridge, "getCachedMaterial", [material](const Engine::Android::JavaCall& call) {
        return call.args[1].AsInt() == 1 ? JavaValue(material) : JavaValue();
    });
    AndroidKorvPay pay;
    EXPECT_EQ(pay.GetIconAsset("p"), std::nullopt);
    EXPECT_EQ(pay.GetLoadAsset("p"), file.string());
    std::vector<JavaCall> asks = runtime->CallsTo("getCachedMaterial");
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0].args, (JavaArgs{"p", std::int32_t{0}}));
    EXPECT_EQ(asks[1].args, (JavaArgs{"p", std::int32_t{1}}));

    int calls = 0;
    std::shared_ptr<MaterialTexture> icon = std::make_shared<MaterialTexture>();
    pay.GetIconTexture("p", [&](std::shared_ptr<MaterialTexture> texture) {
        ++calls;
        icon = texture;
    });
    EXPECT_EQ(calls, 1) << "no cached icon: called back at once";
    EXPECT_EQ(icon, nullptr);

    std::shared_ptr<MaterialTexture> loaded;
    pay.GetLoadTexture("p", [&](std::shared_ptr<MaterialTexture> texture) { loaded = texture; });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->url, "file://" + file.string());
    EXPECT_EQ(std::string(loaded->bytes.begin(), loaded->bytes.end()), "PNGDATA");

    std::filesystem::remove(file);
    loaded = std::make_shared<MaterialTexture>();
    pay.GetLoadTexture("p", [&](std::shared_ptr<MaterialTexture> texture) { loaded = texture; });
    EXPECT_EQ(loaded, nullptr) << "a vanished cache file gives no texture";
}

TEST_F(AndroidKorvPayTest, QueriesRestoreAndAMissingBridge) {
    std::vector<std::string> lines;
    Engine::Log::SetSink([&](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    AndroidKorvPay pay;
    EXPECT_EQ(pay.GetPlacementInfo("p"), "{\"p\":1}");
    EXPECT_EQ(pay.GetPlacementInfos("g"), std::nullopt);
    EXPECT_EQ(runtime->LastCallTo("getPlacementInfos")->args, JavaArgs{"g"});

    runtime->ClearCalls();
    bool restored = false;
    pay.Restore([&](std::int64_t, std::string, std::string) { restored = true; });
    pay.SetAutoRestore(false);
    Frame();
    EXPECT_FALSE(restored);
    EXPECT_TRUE(runtime->Calls().empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[KorvPay_Velto] Android not support restore"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[KorvPay_Velto] Android not support setAutoRestore"),
              lines.end());

    Engine::Android::JavaRuntime::Install(nullptr);
    AndroidKorvPay orphan;
    EXPECT_FALSE(orphan.HasBridge());
    bool initCalled = false;
    orphan.Init("c", "m", 0, [&](int, std::string) { initCalled = true; });
    orphan.Purchase("p", "e");
    EXPECT_EQ(orphan.GetIconAsset("p"), std::nullopt);
    Frame();
    EXPECT_FALSE(initCalled);
    Engine::Log::ResetSink();
}

} // namespace AndroidKorvPayTests
