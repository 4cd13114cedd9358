/*
 * Checks where toasts appear, how long they stay, and that requests from other threads wait for
 * the main thread. The tests call the static toast functions and read the result from the engine's
 * single toast display. Time moves only when a test runs frames, so durations are measured in game
 * time.
 */
#include "framework/ui/KorvToast.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToastDisplay.h"
#include "framework/ThreadUtility.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <functional>
#include <thread>

namespace KorvToastTests {

using namespace KorvFramework;
using FrameworkUiTest::UiFixture;

namespace {

class ToastTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Runs on the test's thread, which the tests then use as the main thread.
        ThreadUtility::Initialize();
    }
    static Engine::ToastDisplay& Display() { return Engine::ToastDisplay::Instance(); }
    // Game seconds from now until the showing toast goes away.
    static double SecondsShown() {
        const double start = Engine::Time::GameTime();
        // Stops after 1200 frames, so a toast that never goes away fails the duration check
        // instead of hanging the test.
        for (int i = 0; i < 60 * 20 && Display().IsShowing(); ++i) {
            Frame();
        }
        return Engine::Time::GameTime() - start;
    }
    static void OnWorker(const std::function<void()>& work) {
        // Joined before returning, so the request has been made when the test looks at the
        // display.
        std::thread worker(work);
        worker.join();
    }
};

} // namespace

TEST_F(ToastTest, PlacesAndTimesEachKindOfToast) {
    struct Case {
        const char* name;
        std::function<void()> show;
        Engine::ToastPosition position;
        double seconds;
    };
    const Case cases[] = {
        {"Show", [] { KorvToast::Show("Common/NoDiamond"); }, Engine::ToastPosition::TopCenter, 3.0},
        {"ShowCenter default", [] { KorvToast::ShowCenter("Common/NoDiamond"); },
         Engine::ToastPosition::MiddleCenter, 3.0},
        {"ShowCenter 1.5 s", [] { KorvToast::ShowCenter("Common/NoDiamond", 1.5f); },
         Engine::ToastPosition::MiddleCenter, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        ASSERT_TRUE(Display().IsShowing()) << "on the main thread it shows at once";
        EXPECT_EQ(Display().CurrentText(), "Common/NoDiamond");
        EXPECT_EQ(Display().CurrentPosition(), c.position);
        EXPECT_EQ(Display().Box()->GetComponent<Engine::Image>()->GetColor(),
                  (Engine::Color{0, 0, 0, 0.65f}));
        // Allows two frames of difference, since a toast can only go away on a frame. Waiting for
        // the end also leaves the display empty for the next case.
        EXPECT_NEAR(SecondsShown(), c.seconds, 2.0 / 60);
    }
}

TEST_F(ToastTest, EmptyMessagesShowNothingAndANewToastReplacesTheOldOne) {
    KorvToast::ShowCenter("");
    KorvToast::Show("");
    Frame();
    EXPECT_FALSE(Display().IsShowing());

    KorvToast::Show("first");
    // No frame runs between the two calls, so the replacement is immediate.
    KorvToast::ShowCenter("网络异常");
    EXPECT_EQ(Display().CurrentText(), "网络异常");
    EXPECT_EQ(Display().CurrentPosition(), Engine::ToastPosition::MiddleCenter);
    KorvToast::Dismiss();
    EXPECT_FALSE(Display().IsShowing());
}

TEST_F(ToastTest, ToastsFromAWorkerThreadAppearOnTheMainThreadAtTheNextFrame) {
    OnWorker([] { KorvToast::Show("from worker"); });
    EXPECT_FALSE(Display().IsShowing()) << "nothing touches the interface off the main thread";
    Frame();
    ASSERT_TRUE(Display().IsShowing());
    EXPECT_EQ(Display().CurrentText(), "from worker");

    // The empty message and the dismissal both come from the worker. The old toast stays up until
    // the next frame carries them out.
    OnWorker([] {
        KorvToast::ShowCenter("");
        KorvToast::Dismiss();
    });
    EXPECT_TRUE(Display().IsShowing());
    Frame();
    EXPECT_FALSE(Display().IsShowing());
}

} // namespace KorvToastTests
