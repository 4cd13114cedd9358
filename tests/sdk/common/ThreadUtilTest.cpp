#include "sdk/common/ThreadUtil.h"

#include "engine/app/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using KorvSDK::ThreadUtil;

namespace {

class ThreadUtilTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::ResetForTesting(); }
    void TearDown() override { Engine::Application::ResetForTesting(); }
    void RunFrame() { Engine::Application::Instance().RunFrame(); }

    static size_t CountRoots(const Engine::Scene& scene, std::string_view name) {
        size_t count = 0;
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            count += scene.Root(i)->Name() == name ? 1 : 0;
        }
        return count;
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(ThreadUtilTest, WorkBeforeInitIsDroppedAndInitMakesOneSurvivingObject) {
    bool early = false;
    ThreadUtil::RunOnMainThread([&] { early = true; });
    ThreadUtil::Init();
    ThreadUtil::Init();
    EXPECT_EQ(CountRoots(Engine::SceneManager::Persistent(), "ThreadUtil"), 1u);

    Engine::SceneManager::ChangeScene("Other", [](Engine::Scene&) {});
    bool late = false;
    ThreadUtil::RunOnMainThread([&] { late = true; });
    RunFrame();
    EXPECT_FALSE(early);
    EXPECT_TRUE(late);
}

TEST_F(ThreadUtilTest, DrainsUntilEmptySoWorkQueuedWhileDrainingRunsInTheSameFrame) {
    ThreadUtil::Init();
    Names ran;
    ThreadUtil::RunOnMainThread([&] {
        ran.push_back("a");
        ThreadUtil::RunOnMainThread([&] {
            ran.push_back("c");
            ThreadUtil::RunOnMainThread([&] { ran.push_back("d"); });
        });
    });
    ThreadUtil::RunOnMainThread([&] { ran.push_back("b"); });
    RunFrame();
    EXPECT_EQ(ran, (Names{"a", "b", "c", "d"}));
}

TEST_F(ThreadUtilTest, CallbacksFromManyThreadsAllRunOnTheMainThread) {
    ThreadUtil::Init();
    constexpr int threads = 8;
    constexpr int perThread = 200;
    std::atomic<int> offMain{0};
    int ran = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread> producers;
    for (int t = 0; t < threads; ++t) {
        producers.emplace_back([&] {
            for (int i = 0; i < perThread; ++i) {
                ThreadUtil::RunOnMainThread([&] {
                    ++ran;
                    if (std::this_thread::get_id() != mainThread) {
                        ++offMain;
                    }
                });
            }
        });
    }
    // Frames run while the producers append.
    for (int frame = 0; frame < 5; ++frame) {
        RunFrame();
    }
    for (auto& producer : producers) {
        producer.join();
    }
    RunFrame();
    EXPECT_EQ(ran, threads * perThread);
    EXPECT_EQ(offMain.load(), 0);
}

TEST_F(ThreadUtilTest, FailingActionLeavesTheRestForTheNextFrame) {
    ThreadUtil::Init();
    Names ran;
    ThreadUtil::RunOnMainThread([] { throw std::runtime_error("callback failed"); });
    ThreadUtil::RunOnMainThread([&] { ran.push_back("after"); });
    RunFrame();
    EXPECT_TRUE(ran.empty());
    RunFrame();
    EXPECT_EQ(ran, Names{"after"});
}
