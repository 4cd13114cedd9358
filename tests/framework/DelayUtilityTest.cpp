/*
 * Checks that a delayed action waits out its delay and then runs inside a frame on the main
 * thread, not on whatever thread did the waiting. The returned future becomes ready at the
 * hand-over, before the action itself has run, so the tests wait on it first and then run frames
 * by hand to see whether the action follows.
 */
#include "framework/DelayUtility.h"

#include "engine/app/Application.h"
#include "engine/core/CancellationTokenSource.h"
#include "framework/ThreadUtility.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

using KorvFramework::DelayUtility;
using KorvFramework::ThreadUtility;

namespace {

class DelayUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        ThreadUtility::Initialize();
    }
    void TearDown() override { Engine::Application::ResetForTesting(); }

    void RunFrame() { Engine::Application::Instance().RunFrame(); }
};

} // namespace

TEST_F(DelayUtilityTest, ActionRunsOnTheMainThreadAtTheFrameAfterTheHandOver) {
    std::thread::id ranOn;
    const auto start = std::chrono::steady_clock::now();
    std::shared_future<void> handedOver =
        DelayUtility::Delay(20, [&] { ranOn = std::this_thread::get_id(); });
    handedOver.wait();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    // A default-constructed id stands for no thread, so equality means the action has not run yet,
    // although the future is already ready.
    EXPECT_EQ(ranOn, std::thread::id()) << "ran off the main thread or before a frame";
    RunFrame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DelayUtilityTest, CancelledBeforeTheDelayEndsNeverRuns) {
    Engine::CancellationTokenSource source;
    bool ran = false;
    std::shared_future<void> handedOver = DelayUtility::Delay(
        20, [&] { ran = true; }, source.Token());
    source.Cancel();
    // The future has to become ready for a cancelled delay too, or this wait would never return.
    handedOver.wait();
    RunFrame();
    RunFrame();
    EXPECT_FALSE(ran);
}

TEST_F(DelayUtilityTest, NegativeDelayIsRefused) {
    EXPECT_THROW(DelayUtility::Delay(-5, [] {}), std::invalid_argument);
}
