/*
 * Checks a queue that several threads may fill and empty. Items come out in the order they were
 * pushed, a closed queue refuses new items and drops pending ones, and dropped items are destroyed
 * with the lock released. The last test takes items while eight producers are still pushing.
 */
#include "engine/core/WorkQueue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::WorkQueue;

std::vector<int> Drain(WorkQueue<int>& queue) {
    std::vector<int> batch;
    queue.TakeAll(batch);
    return batch;
}

TEST(WorkQueue, TakesInQueueOrderWhicheverWayItIsTaken) {
    WorkQueue<int> queue;
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(queue.Push(i));
    }
    EXPECT_EQ(queue.TakeFront(), 1);
    EXPECT_EQ(queue.TakeFront(), 2);
    std::vector<int> even;
    // Of the remaining 3, 4 and 5 only 4 matches. The others keep their places, so pushing 6
    // leaves 3, 5, 6.
    queue.TakeIf([](int item) { return item % 2 == 0; }, even);
    EXPECT_EQ(even, (std::vector<int>{4}));
    queue.Push(6);
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_EQ(Drain(queue), (std::vector<int>{3, 5, 6}));
    EXPECT_EQ(queue.TakeFront(), std::nullopt);
    EXPECT_TRUE(Drain(queue).empty());
}

TEST(WorkQueue, AClosedQueueRefusesAndDropsUntilOpenedAgain) {
    WorkQueue<int> queue(false);
    EXPECT_FALSE(queue.Push(1));
    queue.Open();
    EXPECT_TRUE(queue.Push(2));
    queue.Close();
    EXPECT_FALSE(queue.IsOpen());
    EXPECT_FALSE(queue.Push(3));
    EXPECT_EQ(queue.Count(), 0u) << "closing drops what was pending";
    queue.Open();
    queue.Push(4);
    EXPECT_EQ(Drain(queue), (std::vector<int>{4}));
}

// A dropped callable whose destructor queues again (a capture that posts its own clean-up) must not
// find the queue's lock held.
TEST(WorkQueue, DroppedItemsAreDestroyedOutsideTheLock) {
    using Work = std::function<void()>;
    WorkQueue<Work> queue;
    struct PostsOnDestruction {
        WorkQueue<Work>* queue;
        ~PostsOnDestruction() {
            queue->Push([] {});
        }
    };
    const auto posting = [&] {
        // The temporary passed to make_shared is destroyed here too and queues an empty item ahead
        // of the guarded one. Clear drops both, and the guard's destructor then queues the single
        // item counted below.
        auto guard = std::make_shared<PostsOnDestruction>(PostsOnDestruction{&queue});
        // Once posting returns, the queued callable is the guard's last owner, so dropping that
        // item runs the destructor.
        queue.Push([guard] {});
    };
    posting();
    queue.Clear();
    EXPECT_EQ(queue.Count(), 1u) << "the destructor's item was queued after the clear";
    queue.Clear();
    posting();
    queue.Close();
    EXPECT_EQ(queue.Count(), 0u) << "a closed queue refuses the destructor's item";
}

TEST(WorkQueue, ProducersOnManyThreadsLoseNothing) {
    WorkQueue<int> queue;
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    std::vector<std::thread> producers;
    std::vector<int> taken;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&queue, t] {
            for (int i = 0; i < kEach; ++i) {
                // Gives each item a unique number: thread 3 with i = 5 pushes 3 * 2000 + 5 = 6005.
                // Together the threads cover 0 to 15999.
                queue.Push(t * kEach + i);
            }
        });
    }
    std::vector<int> batch;
    while (taken.size() < static_cast<size_t>(kThreads * kEach)) {
        // Emptied each round so that items already copied to taken are not copied again.
        batch.clear();
        queue.TakeAll(batch);
        taken.insert(taken.end(), batch.begin(), batch.end());
        if (auto one = queue.TakeFront()) {
            taken.push_back(*one);
        }
    }
    for (auto& producer : producers) {
        producer.join();
    }
    // At least 16000 items were taken; if none of the 16000 possible values repeats, each arrived
    // exactly once.
    std::vector<bool> seen(kThreads * kEach, false);
    for (int item : taken) {
        ASSERT_FALSE(seen[item]) << item << " taken twice";
        seen[item] = true;
    }
}

} // namespace
