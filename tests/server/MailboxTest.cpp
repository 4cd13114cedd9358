#include "server/net/Mailbox.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace KestroCatServerTest::MailboxTests {

using KestroCatServer::Mailbox;

namespace {

// An io thread stood in for by a queue of posts that the test runs when it likes.
struct FakeIo {
    std::vector<std::function<void()>> posts;
    std::shared_ptr<Mailbox> mailbox =
        Mailbox::Make([this](std::function<void()> fn) { posts.push_back(std::move(fn)); });
    void RunPosts() {
        auto due = std::move(posts);
        posts.clear();
        for (auto& fn : due) {
            fn();
        }
    }
};

TEST(Mailbox, SendsWaitingForTheThreadRideOnOnePostInOrder) {
    FakeIo io;
    std::string ran;
    for (char c : std::string("abc")) {
        io.mailbox->Send([&ran, c] { ran += c; });
    }
    EXPECT_EQ(io.posts.size(), 1u);
    io.RunPosts();
    EXPECT_EQ(ran, "abc");
    io.mailbox->Send([&ran] { ran += 'd'; });
    EXPECT_EQ(io.posts.size(), 1u) << "a send after the drain posts again";
    io.RunPosts();
    EXPECT_EQ(ran, "abcd");
}

// A batch's completions hold their sends: one post per mailbox when the hold ends, also for
// what another thread sent to a held mailbox meanwhile.
TEST(Mailbox, AHoldSendsOnePostPerMailboxWhenItEnds) {
    FakeIo first;
    FakeIo second;
    std::string ran;
    {
        const Mailbox::Hold hold;
        {
            const Mailbox::Hold inner; // does nothing
            first.mailbox->Send([&ran] { ran += '1'; });
        }
        second.mailbox->Send([&ran] { ran += 'x'; });
        first.mailbox->Send([&ran] { ran += '2'; });
        std::thread other([&] { first.mailbox->Send([&ran] { ran += '3'; }); });
        other.join();
        EXPECT_TRUE(first.posts.empty());
        EXPECT_TRUE(second.posts.empty());
    }
    EXPECT_EQ(first.posts.size(), 1u);
    EXPECT_EQ(second.posts.size(), 1u);
    first.RunPosts();
    second.RunPosts();
    EXPECT_EQ(ran, "123x");
}

} // namespace

} // namespace KestroCatServerTest::MailboxTests
