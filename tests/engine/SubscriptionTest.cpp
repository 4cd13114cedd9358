/*
 * Checks how CallbackList runs its callbacks and how they end. Subscribe returns a token, and its
 * callback stays until it is unsubscribed or the list is cleared; Listen returns a Subscription
 * whose lifetime bounds the callback. The tests invoke the list, then compare what was heard and
 * how many callbacks remain.
 */
#include "engine/core/Subscription.h"

#include "engine/core/CallbackList.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::CallbackList;
using Engine::Subscription;

// Stands for an object that owns its listener: when it is destroyed, the Subscription member goes
// with it and ends the callback.
struct Holder {
    std::vector<std::string>& heard;
    Subscription subscription;
};

} // namespace

TEST(CallbackListSubscription, EndsWithItsHolderAndKeepsTokenSubscribersApart) {
    CallbackList<const std::string&> list;
    std::vector<std::string> heard;
    list.Subscribe([&](const std::string& s) { heard.push_back("token:" + s); });
    {
        Holder holder{heard, {}};
        holder.subscription = list.Listen([&](const std::string& s) { heard.push_back("held:" + s); });
        list.Invoke("1");
        EXPECT_EQ(list.Count(), 2u);
    }
    list.Invoke("2");
    EXPECT_EQ(heard, (std::vector<std::string>{"token:1", "held:1", "token:2"}));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackListSubscription, MovingKeepsOneListenerAndAssigningOverEndsTheOldOne) {
    CallbackList<int> list;
    int first = 0;
    int second = 0;
    Subscription a = list.Listen([&](int v) { first += v; });
    // The move hands over the one registration instead of adding a second, so Invoke(1) raises
    // first by 1, not 2.
    Subscription b(std::move(a));
    EXPECT_FALSE(a.IsActive());
    a = Subscription(); // assigning an empty one over a moved-from one ends nothing
    list.Invoke(1);
    EXPECT_EQ(first, 1);

    // Assigning over an active subscription ends its old listener: Invoke(10) leaves first at 1
    // and reaches only second.
    b = list.Listen([&](int v) { second += v; });
    list.Invoke(10);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 10);
    EXPECT_EQ(list.Count(), 1u);

    b = std::move(b); // self-move keeps it
    list.Invoke(100);
    EXPECT_EQ(second, 110);
}

TEST(CallbackListSubscription, EndingInsideACallbackStopsLaterCallsAndOutlivingTheListIsHarmless) {
    // Declared outside the block so that it is destroyed after the list and its Reset runs with no
    // list left.
    Subscription outlives;
    {
        CallbackList<> list;
        int calls = 0;
        Subscription self;
        // The lambda holds self by reference and ends its own registration while it is running, so
        // the second Invoke no longer reaches it.
        self = list.Listen([&] {
            ++calls;
            self.Reset();
        });
        outlives = list.Listen([] {});
        list.Invoke();
        list.Invoke();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(list.Count(), 1u);
    }
    EXPECT_FALSE(outlives.IsActive());
    outlives.Reset();
}

TEST(CallbackListSubscription, EndsFromAnotherThread) {
    CallbackList<> list;
    Subscription subscription = list.Listen([] {});
    // The subscription is moved into the thread, and mutable lets Reset change the captured copy.
    // Joining first makes the count below reliable.
    std::thread([held = std::move(subscription)]() mutable { held.Reset(); }).join();
    EXPECT_EQ(list.Count(), 0u);
}

// What a callback does to the list during an Invoke: a later callback it removes, or all of
// them when it clears the list, is not called in that Invoke; one it adds waits for the next.
TEST(CallbackListInvoke, ChangesMadeByACallbackApplyToTheRestOfThatInvoke) {
    CallbackList<> list;
    std::vector<std::string> heard;
    // Captured by reference, because the real token is assigned only after the first callback has
    // been subscribed, yet before Invoke reads it.
    Engine::SubscriptionToken third = 0;
    const auto first = list.Subscribe([&] {
        heard.push_back("first");
        list.Unsubscribe(third);
        list.Subscribe([&] { heard.push_back("added"); });
    });
    list.Subscribe([&] { heard.push_back("second"); });
    third = list.Subscribe([&] { heard.push_back("third"); });
    list.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

    // Tokens on both sides of removed ones are still found.
    EXPECT_TRUE(list.IsSubscribed(first));
    EXPECT_FALSE(list.IsSubscribed(third));
    EXPECT_TRUE(list.Unsubscribe(first));
    EXPECT_FALSE(list.IsSubscribed(first));
    EXPECT_FALSE(list.Unsubscribe(third));
    // Left are "second" and the "added" callback from the Invoke above. With first gone, the next
    // Invoke adds no further one.
    EXPECT_EQ(list.Count(), 2u);

    heard.clear();
    list.Subscribe([&] {
        heard.push_back("clearing");
        list.Clear();
    });
    list.Subscribe([&] { heard.push_back("after the clear"); });
    list.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "added", "clearing"}));
    EXPECT_EQ(list.Count(), 0u);
}
