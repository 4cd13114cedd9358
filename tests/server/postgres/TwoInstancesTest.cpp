// Two server instances on one PostgreSQL database, as behind a load balancer.
#include "server/GameService.h"
#include "server/storage/postgres/PostgresStorage.h"
#include "tests/server/PgCluster.h"
#include "tests/server/TestPeer.h"

#include <future>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

namespace KestroCatServerTest::TwoInstancesTests {

namespace {

// The answer to `command` on this connection: the command's own message or its refusal.
nlohmann::json AnswerOf(SocketPeer& socket, const std::string& command) {
    // The limit of five seconds covers the whole wait, not each message. The last receive may
    // start just before it and run up to half a second over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        auto message = socket.Receive(std::chrono::milliseconds(500));
        // Silence for half a second is no failure; only the overall limit ends the wait.
        if (!message) {
            continue;
        }
        const std::string type = (*message)["type"];
        // Messages of other types, such as pushes, are read and thrown away, so a caller cannot
        // look for them afterwards. A refusal has the type "error" and names its command in
        // requestType.
        if (type == command || (type == "error" && (*message)["body"]["requestType"] == command)) {
            return *message;
        }
    }
    throw std::runtime_error("no answer to " + command);
}

// One player is connected to both instances and sells the same piece through each at once. Exactly
// one sale may win, whichever instance that is, and the coin must rise from the last known amount.
TEST(TwoInstances, SaleSentToBothAtOnceIsCreditedOnce) {
    ServerUnderTest a;
    // The second instance uses the first one's database, so a must be made first; as locals are
    // destroyed in reverse order, it also goes last.
    ServerUnderTest b("", a.database);
    SocketPeer onA(a.ports.socket);
    SocketPeer onB(b.ports.socket);
    const std::string player = "twin";
    int coin = Greet(onA, player)["player"]["coin"];
    Greet(onB, player);
    for (int round = 0; round < 10; ++round) {
        onA.Send(SocketPeer::Command("openBox", player));
        // Waits for the box to be opened before selling, so both sales find a piece that is
        // already there.
        ASSERT_EQ(AnswerOf(onA, "openBox")["type"], "openBox");
        // Both sales leave before either answer is read.
        onA.Send(SocketPeer::Command("sale", player));
        onB.Send(SocketPeer::Command("sale", player));
        const auto fromA = AnswerOf(onA, "sale");
        const auto fromB = AnswerOf(onB, "sale");
        // Counts the winners: 1 is right, 2 would be a double credit and 0 a lost sale.
        const int sold = (fromA["type"] == "sale" ? 1 : 0) + (fromB["type"] == "sale" ? 1 : 0);
        ASSERT_EQ(sold, 1) << "round " << round << ": " << fromA << " / " << fromB;
        const auto& sale = fromA["type"] == "sale" ? fromA : fromB;
        EXPECT_GT(sale["body"]["coin"].get<int>(), coin) << "the piece's gold, once";
        // The winner's coin is the base for the next round, so every round must raise it again.
        coin = sale["body"]["coin"];
    }
    // Both instances must report the amount of the last winning sale, including the one that did
    // not make it.
    EXPECT_EQ(a.Record(player).coin, coin);
    EXPECT_EQ(b.Record(player).coin, coin);
}

// Four storages open one empty database at the same moment, and the schema history must still show
// each step once.
TEST(TwoInstances, StartingTogetherMigrateOnce) {
    const std::string uri = SharedCluster()->CreateDatabase();
    constexpr int Instances = 4;
    std::vector<std::future<int>> started;
    std::promise<void> go;
    auto ready = go.get_future().share();
    for (int i = 0; i < Instances; ++i) {
        // The async policy gives each start its own thread. A deferred one would run only inside
        // get, so the starts would follow one another and never compete.
        started.push_back(std::async(std::launch::async, [&] {
            ready.wait();
            KestroCatServer::Postgres::PostgresStorage::Options options;
            options.uri = uri;
            options.connections = 1;
            KestroCatServer::Postgres::PostgresStorage storage(options);
            // An exception from opening the storage travels through the future and is thrown again
            // by get.
            return storage.SchemaVersion();
        }));
    }
    go.set_value();
    for (auto& instance : started) {
        EXPECT_EQ(instance.get(), 4);
    }
    const std::string database = uri.substr(uri.find("@/") + 2, uri.find('?') - uri.find("@/") - 2);
    // The versions are joined in ascending order, so a step recorded twice would show as
    // "1,1,2,3,4". The newline at the end is part of what psql prints.
    EXPECT_EQ(SharedCluster()->Psql(database, "SELECT string_agg(version::text, ',' ORDER BY version) FROM "
                                              "schema_history"),
              "1,2,3,4\n")
        << "each step ran once";
}

// Counts adventure attacks first, so a REST call moves the task of a player whose socket is
// on the other instance.
constexpr const char* AttackChain = R"(
[[rules.tasks]]
task_id = 1
desc = "MainlineTask/ParticipateAdventure"
condition_type = 7
condition_value = 3
reward_type = [11]
reward_count = [1]
[[rules.tasks]]
task_id = 2
desc = "MainlineTask/OpenBoxTimes"
condition_type = 1
condition_value = 5
reward_type = [11]
reward_count = [1]
)";

// Covers both kinds of push across instances: one meant for a single player and one meant for
// every connection.
TEST(TwoInstances, PushesCausedOnOneInstanceReachConnectionsOnTheOther) {
    ServerUnderTest a(AttackChain);
    ServerUnderTest b(AttackChain, a.database);
    SocketPeer onA(a.ports.socket);
    SocketPeer onB(b.ports.socket);
    Greet(onA, "near");
    Greet(onB, "far");

    // "far" has its socket on b, but its attack is sent to a, so the task message has to cross
    // between the instances.
    const auto attack = a.Post("/kestro/level/v1/attack", nullptr, "far");
    ASSERT_EQ(attack["c"], 0) << attack;
    const auto task = onB.ReceiveType("task");
    ASSERT_TRUE(task) << "the REST call on one instance reaches the socket on the other";
    // The first task of the chain counts attacks and needs 3; one attack has been made, so it
    // stands at 1.
    EXPECT_EQ((*task)["body"]["id"], 1);
    EXPECT_EQ((*task)["body"]["finish"], 1);

    httplib::Client admin("127.0.0.1", a.ports.admin);
    // Sent to one instance only, yet the sockets of both must hear of it.
    const auto update = admin.Post("/admin/server-update");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->status, 200);
    EXPECT_TRUE(onA.ReceiveType("serverUpdate")) << "this instance's connection";
    EXPECT_TRUE(onB.ReceiveType("serverUpdate")) << "the other instance's connection";
}

} // namespace

} // namespace KestroCatServerTest::TwoInstancesTests
