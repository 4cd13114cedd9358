// The checks are forced on in this file, whatever the build, so the macros themselves are tested
// in every preset; the libraries' own checks follow the build (see ChecksInTheLibraries).
#ifdef KESTROCAT_VERIFY
constexpr bool kLibrariesCheck = KESTROCAT_VERIFY != 0;
#undef KESTROCAT_VERIFY
#else
constexpr bool kLibrariesCheck = false;
#endif
#define KESTROCAT_VERIFY 1

#include "engine/app/Application.h"
#include "engine/core/Verify.h"
#include "engine/scene/SceneObject.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "game/core/state/UserInfoManager.h"

#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

void OnWorker(const std::function<void()>& work) {
    std::thread(work).join();
}

class MainThreadCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other threads run in these tests; a forked child must not inherit them mid-call.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        Engine::Application::ResetForTesting();
    }
};

TEST_F(MainThreadCheckTest, PassesOnTheMainThreadAndStopsAnotherThreadNamingTheEntryPoint) {
    Engine::VerifyMainThread("SceneObject::Create", __FILE__, __LINE__);
    KC_VERIFY_MAIN_THREAD("SceneObject::Create");
    EXPECT_DEATH(OnWorker([] { Engine::VerifyMainThread("SceneObject::Create", __FILE__, __LINE__); }),
                 "KC_VERIFY failed: on the main thread at .*MainThreadCheckTest.cpp:[0-9]+: "
                 "SceneObject::Create is main-thread only");
    EXPECT_DEATH(OnWorker([] { KC_VERIFY_MAIN_THREAD("MulticastProxy::Send"); }),
                 "MulticastProxy::Send is main-thread only");
}

TEST_F(MainThreadCheckTest, TheMainThreadIsTheOneThatRunsFrames) {
    // A worker that takes over the frames (as a test harness may) becomes the main thread, and
    // the thread that started the process is then refused.
    OnWorker([] {
        Engine::Application::Instance().Initialize({.virtualClock = true, .targetFps = 60});
        Engine::VerifyMainThread("Application::RunFrame", __FILE__, __LINE__);
    });
    EXPECT_DEATH(Engine::VerifyMainThread("Application::RunFrame", __FILE__, __LINE__),
                 "Application::RunFrame is main-thread only");
    Engine::Application::Instance().Initialize({.virtualClock = true, .targetFps = 60});
    Engine::VerifyMainThread("Application::RunFrame", __FILE__, __LINE__);
}

TEST_F(MainThreadCheckTest, VerifyStopsOnAFalseConditionWithTheConditionAndMessage) {
    int evaluated = 0;
    KC_VERIFY(++evaluated == 1, "evaluated once");
    EXPECT_EQ(evaluated, 1);
    const int slots = 13;
    EXPECT_DEATH(KC_VERIFY(slots == 12, "twelve worn slots"),
                 "KC_VERIFY failed: slots == 12 at .*MainThreadCheckTest.cpp:[0-9]+: twelve worn slots");
}

// The entry points documented as main-thread only check their thread in the builds that compile
// the checks in (debug, asan, tsan).
TEST_F(MainThreadCheckTest, ChecksInTheLibraries) {
    if (!kLibrariesCheck) {
        GTEST_SKIP() << "this build compiles the libraries without KC_VERIFY";
    }
    auto& bus = KorvFramework::MulticastProxy::Instance();
    bus.Send("MAINTHREADCHECK", std::string());
    Engine::SceneObject::Create("OnTheMainThread");
    (void)KestroCat::Manager::UserInfoManager::Instance().UserInfo();
    Engine::SceneObject::Create("KorvEntry")->AddComponent<KorvFramework::KorvEntry>();
    KorvFramework::UIManager* panels = KorvFramework::KorvEntry::UIManager();
    ASSERT_NE(panels, nullptr);
    panels->HidePanel("NoSuchPanel");

    EXPECT_DEATH(OnWorker([&] { bus.Send("MAINTHREADCHECK", std::string()); }),
                 "MulticastProxy::Send is main-thread only");
    EXPECT_DEATH(OnWorker([&] {
                     bus.Register(
                         "MAINTHREADCHECK", +[](const std::string&) {});
                 }),
                 "MulticastProxy::Register is main-thread only");
    EXPECT_DEATH(OnWorker([] { Engine::SceneObject::Create("OffTheMainThread"); }),
                 "SceneObject::Create is main-thread only");
    EXPECT_DEATH(OnWorker([] { (void)KestroCat::Manager::UserInfoManager::Instance().UserInfo(); }),
                 "UserInfoManager is main-thread only");
    EXPECT_DEATH(OnWorker([&] { panels->HidePanel("NoSuchPanel"); }),
                 "UIManager::HidePanel is main-thread only");
}

} // namespace
