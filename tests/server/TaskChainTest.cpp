#include "tests/server/TestPeer.h"

#include <set>

#include <gtest/gtest.h>

namespace KestroCatServerTest::TaskChainTests {

namespace {

// Sends `type` and collects what arrives up to and including the message `last`.
std::vector<nlohmann::json> Exchange(SocketPeer& socket, const nlohmann::json& command,
                                     const std::string& last) {
    socket.Send(command);
    std::vector<nlohmann::json> messages;
    while (auto message = socket.Receive()) {
        messages.push_back(*message);
        if ((*message)["type"] == last) {
            break;
        }
    }
    return messages;
}

std::optional<nlohmann::json> Find(const std::vector<nlohmann::json>& messages, const std::string& type) {
    for (const auto& m : messages) {
        if (m["type"] == type) {
            return m;
        }
    }
    return std::nullopt;
}

// Claims the current task: the "finishTask" answer (skipping pushes still on the way) and
// the "task" push right behind it.
std::pair<nlohmann::json, nlohmann::json> Finish(SocketPeer& socket) {
    socket.Send(SocketPeer::Command("finishTask"));
    const auto finished = socket.ReceiveType("finishTask");
    const auto next = socket.Receive();
    if (!finished || !next) {
        throw std::runtime_error("finishTask not answered");
    }
    EXPECT_EQ((*next)["type"], "task") << "the new current task follows the answer";
    return {*finished, *next};
}

// Opens a box and gets rid of the piece again, so the next box can be opened.
void OpenAndSellAmidPushes(SocketPeer& socket) {
    ASSERT_TRUE(Find(Exchange(socket, SocketPeer::Command("openBox"), "openBox"), "openBox"));
    ASSERT_TRUE(Find(Exchange(socket, SocketPeer::Command("sale"), "sale"), "sale"));
}

TEST(TaskChain, ThreeTasksWithTheirRewards) {
    ServerUnderTest peer;
    SocketPeer socket(peer.ports.socket);
    const auto info = Greet(socket, "tasker");
    ASSERT_EQ(info["task"]["id"], 1);
    const int diamonds = info["player"]["diamond"];

    const auto early = Exchange(socket, SocketPeer::Command("finishTask"), "error");
    EXPECT_EQ(early.back()["body"]["requestType"], "finishTask");
    EXPECT_EQ(early.back()["body"]["task"]["finish"], 0);

    // Task 1: open 5 boxes; every opening pushes the progress after its answer.
    for (int i = 1; i <= 5; ++i) {
        socket.Send(SocketPeer::Command("openBox"));
        ASSERT_EQ((*socket.Receive())["type"], "openBox");
        const auto task = socket.Receive();
        ASSERT_TRUE(task);
        ASSERT_EQ((*task)["type"], "task");
        EXPECT_EQ((*task)["body"]["finish"], i);
        EXPECT_EQ((*task)["body"]["req"], 5);
        ASSERT_TRUE(Find(Exchange(socket, SocketPeer::Command("sale"), "sale"), "sale"));
    }
    const int boxesBefore = peer.Record("tasker").boxCount;
    // Earlier pushes (a "levelUp" after a sale) may still be on the way; skip them.
    socket.Send(SocketPeer::Command("finishTask"));
    const auto finished = socket.ReceiveType("finishTask");
    ASSERT_TRUE(finished);
    EXPECT_EQ((*finished)["body"]["boxCount"], 5);
    const auto next = socket.Receive();
    ASSERT_TRUE(next);
    ASSERT_EQ((*next)["type"], "task") << "the new current task follows the answer";
    EXPECT_EQ((*next)["body"]["id"], 2);
    EXPECT_EQ((*next)["body"]["finish"], 0);
    EXPECT_EQ(peer.Record("tasker").boxCount, boxesBefore + 5) << "reward type 1: boxes";

    // Task 2: wear 3 pieces.
    int worn = 0;
    for (int guard = 0; worn < 3 && guard < 10; ++guard) {
        Exchange(socket, SocketPeer::Command("openBox"), "openBox");
        const auto wear = Exchange(socket, SocketPeer::Command("wear"), "wear");
        // The task push follows the "wear" answer.
        const auto task = socket.ReceiveType("task");
        ASSERT_TRUE(task);
        worn = (*task)["body"]["finish"];
        if (!peer.Record("tasker").pending.empty()) {
            Exchange(socket, SocketPeer::Command("sale"), "sale");
        }
    }
    ASSERT_EQ(worn, 3);
    EXPECT_EQ(Finish(socket).second["body"]["id"], 3);
    EXPECT_EQ(peer.Record("tasker").diamond, diamonds + 10) << "reward type 11: diamonds";

    // Task 3: sell 5 pieces.
    for (int i = 0; i < 5; ++i) {
        OpenAndSellAmidPushes(socket);
    }
    EXPECT_EQ(Finish(socket).second["body"]["id"], 4);
    EXPECT_EQ(peer.Record("tasker").diamond, diamonds + 30);
    socket.Send(SocketPeer::Command("finishTask"));
    const auto again = socket.ReceiveType("error");
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["body"]["task"]["id"], 4) << "a task is rewarded once";
    EXPECT_EQ(peer.Record("tasker").diamond, diamonds + 30);
}

// Every piece is Fine, so the wearing-rarity task is reachable without luck.
constexpr const char* CountingChain = R"(
[rules.box]
odds_first = [0, 0, 1, 0, 0, 0, 0, 0, 0]
odds_last = [0, 0, 1, 0, 0, 0, 0, 0, 0]
[[rules.tasks]]
task_id = 1
desc = "MainlineTask/BuyBoxUpgrade"
condition_type = 9
condition_value = 1
reward_type = [11]
reward_count = [1]
[[rules.tasks]]
task_id = 2
desc = "MainlineTask/WearingFine"
condition_type = 15
condition_value = 2
reward_type = [11]
reward_count = [1]
[[rules.tasks]]
task_id = 3
desc = "MainlineTask/GetGold"
condition_type = 4
condition_value = 1000000
reward_type = [11]
reward_count = [1]
)";

TEST(TaskChain, ProgressCountsBoxStepsGoldAndWornRarity) {
    ServerUnderTest peer(CountingChain);
    SocketPeer socket(peer.ports.socket);
    Greet(socket, "counter");

    auto step = Exchange(socket, SocketPeer::Command("boxExp"), "task");
    ASSERT_EQ(step.size(), 2u);
    EXPECT_EQ(step[1]["body"]["finish"], 1) << "a bought box step counts";
    Exchange(socket, SocketPeer::Command("finishTask"), "task");

    int fine = 0;
    for (int guard = 0; fine < 2 && guard < 30; ++guard) {
        Exchange(socket, SocketPeer::Command("openBox"), "openBox");
        const auto wear = Exchange(socket, SocketPeer::Command("wear"), "wear");
        if (auto task = socket.Receive(std::chrono::milliseconds(100)); task && (*task)["type"] == "task") {
            fine = (*task)["body"]["finish"];
        }
        if (!peer.Record("counter").pending.empty()) {
            Exchange(socket, SocketPeer::Command("sale"), "sale");
        }
    }
    EXPECT_EQ(fine, 2) << "worn Fine pieces are counted";
    Exchange(socket, SocketPeer::Command("finishTask"), "task");
    if (!peer.Record("counter").pending.empty()) {
        Exchange(socket, SocketPeer::Command("sale"), "sale");
    }

    const int coin = peer.Record("counter").coin;
    Exchange(socket, SocketPeer::Command("openBox"), "openBox");
    const auto sale = Exchange(socket, SocketPeer::Command("sale"), "task");
    ASSERT_TRUE(Find(sale, "task"));
    EXPECT_EQ(Find(sale, "task")->at("body")["finish"],
              Find(sale, "sale")->at("body")["coin"].get<int>() - coin)
        << "gold from sales counts by amount";
}

TEST(TaskChain, ShippedChainTeachesTheGameWithCountableTasks) {
    TempDir dir;
    const auto settings = TestSettings(dir.Path() / "game.db");
    const auto& tasks = settings.rules.tasks;
    ASSERT_GE(tasks.size(), 50u);
    const std::set<int> counted = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16};
    std::set<int> used;
    for (const auto& task : tasks) {
        EXPECT_EQ(counted.count(task.conditionType), 1u) << "task " << task.taskId << " could never be done";
        EXPECT_EQ(task.desc.rfind("MainlineTask/", 0), 0u) << task.desc;
        EXPECT_FALSE(task.rewardMapCount.empty()) << "task " << task.taskId;
        used.insert(task.conditionType);
    }
    EXPECT_EQ(used, counted) << "every counted action is taught";
    EXPECT_EQ(tasks.front().conditionType, 1) << "the chain starts with opening boxes";
}

} // namespace

} // namespace KestroCatServerTest::TaskChainTests
