/*
 * Checks how long a toast stays up, first by calling the reading-time function alone, then by
 * showing centred toasts and timing them on the game clock. The second test pumps frames until the
 * shared toast display is idle, so one case's toast is gone before the next is shown.
 */
#include "app/client/KorvToastPresenter.h"
#include "engine/core/Time.h"
#include "engine/ui/ToastDisplay.h"
#include "framework/ThreadUtility.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <string>

namespace {

using KestroCat::App::MinToastSeconds;
using KestroCat::App::ReadingSeconds;

TEST(ToastReadingTime, AShortTextGetsTheFloorAndALongOneMoreByItsCharacters) {
    const struct {
        std::string text;
        double seconds;
    } cases[] = {
        {"", MinToastSeconds},
        {"宝箱不足", MinToastSeconds},
        {std::string(20, 'a'), MinToastSeconds},
        {std::string(40, 'a'), MinToastSeconds + 1},
        // Characters, not bytes: forty Chinese characters read like forty letters.
        {[] {
             std::string text;
             // Forty of these take 120 bytes in UTF-8, so counting bytes would give a longer time
             // than the one second over the floor expected here.
             for (int i = 0; i < 40; ++i) {
                 text += "箱";
             }
             return text;
         }(),
         MinToastSeconds + 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ReadingSeconds(c.text), c.seconds) << c.text;
    }
}

class ToastPresenterTest : public FrameworkUiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        KorvFramework::ThreadUtility::Initialize();
    }
    static double SecondsShown() {
        const double start = Engine::Time::GameTime();
        // The cap of 1200 frames makes a toast that never hides fail the comparison instead of
        // hanging the test.
        for (int i = 0; i < 60 * 20 && Engine::ToastDisplay::Instance().IsShowing(); ++i) {
            Frame();
        }
        return Engine::Time::GameTime() - start;
    }
};

TEST_F(ToastPresenterTest, ACentredToastStaysAtLeastItsReadingTime) {
    KestroCat::App::KorvToastPresenter presenter;
    const struct {
        double asked;
        double shown;
    } cases[] = {{1, MinToastSeconds}, {3, 3}};
    for (const auto& c : cases) {
        presenter.ShowCenter("宝箱不足", c.asked);
        // The time is measured in whole frames, hence the slack of two frames at 60 a second.
        EXPECT_NEAR(SecondsShown(), c.shown, 2.0 / 60) << "asked " << c.asked << " s";
    }
}

} // namespace
