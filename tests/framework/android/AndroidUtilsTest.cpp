#include "framework/android/AndroidUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/RecordingJavaRuntime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace AndroidUtils = KorvFramework::AndroidUtils;
using Engine::Android::JavaCall;
using Engine::Android::JavaException;
using Engine::Android::JavaValue;
using Engine::Android::RecordingJavaRuntime;

class AndroidUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Android::JavaRuntime::Install(nullptr);
        AndroidUtils::ResetForTesting();
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view) {
            warnings += level == Engine::LogLevel::Warning ? 1 : 0;
        });
    }
    void TearDown() override {
        Engine::Log::ResetSink();
        Engine::Android::JavaRuntime::Install(nullptr);
        AndroidUtils::ResetForTesting();
    }
    static std::shared_ptr<RecordingJavaRuntime> Runtime() {
        auto runtime = RecordingJavaRuntime::InstallNew();
        runtime->DefineClass(AndroidUtils::ClassName);
        return runtime;
    }
    static void Define(RecordingJavaRuntime& runtime, const char* method,
                       RecordingJavaRuntime::Handler h = nullptr) {
        runtime.DefineStatic(AndroidUtils::ClassName, method, std::move(h));
    }
    // Every helper once; none may throw.
    static void CallEverything() {
        EXPECT_EQ(AndroidUtils::StatusBarHeight(), 0);
        EXPECT_EQ(AndroidUtils::DeviceId(), "");
        AndroidUtils::Init();
        AndroidUtils::GoSettings();
        AndroidUtils::GoToGooglePlay();
        AndroidUtils::Vibrate(30);
    }

    int warnings = 0;
};

TEST_F(AndroidUtilsTest, WithoutAJavaRuntimeEverythingAnswersNothingQuietly) {
    CallEverything();
    EXPECT_EQ(warnings, 0);
    // Nothing was kept: a runtime installed later is asked.
    auto runtime = Runtime();
    Define(*runtime, "getStatusBarHeight", RecordingJavaRuntime::Returns(std::int32_t{63}));
    Define(*runtime, "getDeviceId", RecordingJavaRuntime::Returns("dev-1"));
    EXPECT_EQ(AndroidUtils::StatusBarHeight(), 63);
    EXPECT_EQ(AndroidUtils::DeviceId(), "dev-1");
}

TEST_F(AndroidUtilsTest, FailedCallsAnswerNothingAndAreAskedAgain) {
    struct Case {
        const char* name;
        // Sets the runtime up to fail; null leaves the methods undefined.
        std::function<void(RecordingJavaRuntime&)> fail;
    };
    const Case cases[] = {
        {"no such class", [](RecordingJavaRuntime&) {}},
        {"no such method", [](RecordingJavaRuntime& r) { r.DefineClass(AndroidUtils::ClassName); }},
        {"Java throws",
         [](RecordingJavaRuntime& r) {
             auto raise = [](const JavaCall& call) -> JavaValue {
                 throw JavaException("java.lang.SecurityException: " + call.method);
             };
             for (const char* m : {"getStatusBarHeight", "getDeviceId", "initDeviceId", "setStatusBar",
                                   "InitSslHandshake", "goSettings", "goToGooglePlay", "SetVibrate"}) {
                 r.DefineStatic(AndroidUtils::ClassName, m, raise);
             }
         }},
        {"answers of another type",
         [](RecordingJavaRuntime& r) {
             r.DefineStatic(AndroidUtils::ClassName, "getStatusBarHeight",
                            RecordingJavaRuntime::Returns("tall"));
             r.DefineStatic(AndroidUtils::ClassName, "getDeviceId",
                            RecordingJavaRuntime::Returns(std::int32_t{7}));
         }},
        {"an empty or null identifier",
         [](RecordingJavaRuntime& r) {
             r.DefineStatic(AndroidUtils::ClassName, "getStatusBarHeight",
                            RecordingJavaRuntime::Returns(nullptr));
             r.DefineStatic(AndroidUtils::ClassName, "getDeviceId", RecordingJavaRuntime::Returns(""));
         }},
    };
    for (const Case& c : cases) {
        AndroidUtils::ResetForTesting();
        auto runtime = RecordingJavaRuntime::InstallNew();
        c.fail(*runtime);
        EXPECT_NO_THROW(CallEverything()) << c.name;
        EXPECT_EQ(AndroidUtils::StatusBarHeight(), 0) << c.name;
        EXPECT_EQ(AndroidUtils::DeviceId(), "") << c.name;
        // Each failure was asked for again, not answered from a kept failure.
        EXPECT_EQ(runtime->CallsTo("getStatusBarHeight").size(), 2u) << c.name;
        EXPECT_EQ(runtime->CallsTo("getDeviceId").size(), 2u) << c.name;

        Define(*runtime, "getStatusBarHeight", RecordingJavaRuntime::Returns(std::int32_t{48}));
        Define(*runtime, "getDeviceId", RecordingJavaRuntime::Returns("dev-2"));
        EXPECT_EQ(AndroidUtils::StatusBarHeight(), 48) << c.name;
        EXPECT_EQ(AndroidUtils::DeviceId(), "dev-2") << c.name;
    }
}

TEST_F(AndroidUtilsTest, TheStatusBarIsAskedOnceAndTheIdentifierOnceItIsKnown) {
    auto runtime = Runtime();
    Define(*runtime, "getStatusBarHeight", RecordingJavaRuntime::Returns(std::int32_t{0}));
    int idCalls = 0;
    Define(*runtime, "getDeviceId", [&idCalls](const JavaCall&) -> JavaValue {
        return ++idCalls < 3 ? std::string() : std::string("dev-3");
    });
    // A height of 0 is an answer: it is kept like any other.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AndroidUtils::StatusBarHeight(), 0);
    }
    EXPECT_EQ(runtime->CallsTo("getStatusBarHeight").size(), 1u);
    EXPECT_EQ(AndroidUtils::DeviceId(), "");
    EXPECT_EQ(AndroidUtils::DeviceId(), "");
    EXPECT_EQ(AndroidUtils::DeviceId(), "dev-3");
    EXPECT_EQ(AndroidUtils::DeviceId(), "dev-3");
    EXPECT_EQ(runtime->CallsTo("getDeviceId").size(), 3u);
    EXPECT_EQ(warnings, 0);
}

TEST_F(AndroidUtilsTest, CommandsCallTheirMethodsInOrderAndOneFailureStopsNoOther) {
    auto runtime = Runtime();
    // initDeviceId is missing: the two after it still run.
    for (const char* m : {"setStatusBar", "InitSslHandshake", "goSettings", "goToGooglePlay", "SetVibrate"}) {
        Define(*runtime, m);
    }
    AndroidUtils::Init();
    AndroidUtils::GoSettings();
    AndroidUtils::GoToGooglePlay();
    AndroidUtils::Vibrate(250);
    std::vector<std::string> calls;
    for (const JavaCall& call : runtime->Calls()) {
        EXPECT_EQ(call.className, AndroidUtils::ClassName);
        calls.push_back(call.ToString());
    }
    const std::string c = AndroidUtils::ClassName;
    EXPECT_EQ(calls, (std::vector<std::string>{c + ".initDeviceId()", c + ".setStatusBar(true)",
                                               c + ".InitSslHandshake()", c + ".goSettings()",
                                               c + ".goToGooglePlay()", c + ".SetVibrate(250L)"}));
    EXPECT_EQ(runtime->LastCallTo("SetVibrate")->args.at(0).GetType(), JavaValue::Type::Long);
    EXPECT_EQ(warnings, 1) << "the missing initDeviceId";
}

} // namespace
