/*
 * Calls CoreLoop directly, without a server or a socket, and compares its encoded answers with
 * literal JSON texts. The comparison is on text because parsed objects would be equal whatever the
 * order of their keys. Each test works on one PlayerRecord that the calls change in place and that
 * the test also edits between calls, so the statements depend on their order. Time is a constant
 * handed to the calls, which makes the countdown figures exact.
 */
#include "server/rules/CoreLoop.h"
#include "tests/server/TestPeer.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace KestroCatServerTest::CoreLoopWireTests {

using KestroCatServer::CommandResult;
using KestroCatServer::CoreLoop;
using KestroCatServer::PlayerRecord;

namespace {

constexpr int64_t Now = 1'700'000'000'000;
// Put in place of the drawn piece, so the wear and sale texts do not depend on the draw. Its sale
// below brings 100 gold and 35 experience.
constexpr const char* FineHelmet = "3_10_2_5#100#20#8_2:306";

// The texts of the messages, as the socket writes them.
std::vector<std::string> Wire(const CommandResult& result) {
    // The messages keep their order, so a comparison also covers how many pushes follow an answer
    // and in which sequence.
    std::vector<std::string> texts;
    for (const auto& message : result.messages) {
        texts.push_back(KestroCat::Protocol::EncodeServerMessage(message));
    }
    return texts;
}

// The box object as text, with accTkt, et and status fixed at 0, so it fits only a box without a
// running countdown.
std::string Box(int count, int level, const std::string& pending = "", int exp = 0) {
    return R"({"accTkt":0,"boxinfo":"","count":)" + std::to_string(count) + R"(,"et":0,"exp":)" +
           std::to_string(exp) + R"(,"info":")" + pending + R"(","lv":)" + std::to_string(level) +
           R"(,"lvAccEt":0,"status":0})";
}

// Twelve slots, with "*" for one that holds nothing.
constexpr const char* EmptyEquip = R"(["*","*","*","*","*","*","*","*","*","*","*","*"])";
constexpr const char* FirstTask = R"({"finish":0,"id":1,"next":{"finish":0,"id":2,"req":3},"req":5})";
// Start values under these test settings; changing those rules means changing this text, and
// likewise the 30 boxes expected below.
constexpr const char* NewPlayer = R"({"coin":500,"diamond":100,"exp":0,"lv":1})";

// The core loop's answers on one player, text for text: a client built against these texts
// keeps working whatever the rules' code is built from.
class CoreLoopWire : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration: the directory gives the settings their
    // path, the settings give the loop its rules, and the loop makes the record.
    TempDir dir;
    KestroCatServer::ServerSettings settings = TestSettings(dir.Path() / "wire.db");
    CoreLoop loop{settings.rules};
    PlayerRecord record = loop.NewPlayer("wire-cat", "cas", Now);
    std::mt19937_64 rng{7};
};

TEST_F(CoreLoopWire, RefusalsCarryTheServersCopyInWireOrder) {
    // PlayerInfoMessage returns a single message, so it is wrapped in a CommandResult by hand to
    // go through Wire.
    EXPECT_EQ(Wire({{loop.PlayerInfoMessage(record, Now)}, false}),
              std::vector<std::string>{R"({"type":"playerInfo","body":{"box":)" + Box(30, 1) +
                                       R"(,"equip":)" + EmptyEquip + R"(,"player":)" + NewPlayer +
                                       R"(,"task":)" + FirstTask + "}}"});
    EXPECT_EQ(Wire(loop.Wear(record, Now)),
              std::vector<std::string>{
                  R"({"type":"error","body":{"msg":"nothing to wear","requestType":"wear","box":)" +
                  Box(30, 1) + R"(,"equip":)" + EmptyEquip + "}}"});
    EXPECT_EQ(Wire(loop.Sale(record, Now)),
              std::vector<std::string>{
                  R"({"type":"error","body":{"msg":"nothing to sell","requestType":"sale","player":)" +
                  std::string(NewPlayer) + R"(,"box":)" + Box(30, 1) + "}}"});
    EXPECT_EQ(Wire(loop.FinishTask(record)),
              std::vector<std::string>{
                  R"({"type":"error","body":{"msg":"task not complete","requestType":"finishTask","task":)" +
                  std::string(FirstTask) + "}}"});
    EXPECT_EQ(
        Wire(loop.BoxLvUp(record, Now)),
        std::vector<std::string>{
            R"({"type":"error","body":{"msg":"steps of this level are missing","requestType":"boxLvUp","box":)" +
            Box(30, 1) + "}}"});
    EXPECT_EQ(
        Wire(loop.BoxLvAcc(record, Now, 1)),
        std::vector<std::string>{
            R"({"type":"error","body":{"msg":"no level-up countdown is running","requestType":"boxLvAcc","player":)" +
            std::string(NewPlayer) + R"(,"box":)" + Box(30, 1) + "}}"});
    // Emptied only at the end, because the texts above expect 30 boxes.
    record.boxCount = 0;
    EXPECT_EQ(Wire(loop.OpenBox(record, Now, rng)),
              std::vector<std::string>{
                  R"({"type":"error","body":{"msg":"no box left","requestType":"openBox","box":)" +
                  Box(0, 1) + "}}"});
}

TEST_F(CoreLoopWire, AnswersAndPushesOfTheCoreLoop) {
    const auto opened = Wire(loop.OpenBox(record, Now, rng));
    // Fatal if empty, since the expected texts below are built from the piece that was drawn.
    ASSERT_FALSE(record.pending.empty());
    EXPECT_EQ(
        opened,
        (std::vector<std::string>{
            R"({"type":"openBox","body":{"equipId":")" + record.pending + R"("}})",
            R"({"type":"task","body":{"finish":1,"id":1,"next":{"finish":0,"id":2,"req":3},"req":5}})"}));
    // The refused opening takes no box: the count stays at 29, which is 30 less the one opened
    // before.
    EXPECT_EQ(
        Wire(loop.OpenBox(record, Now, rng)),
        std::vector<std::string>{
            R"({"type":"error","body":{"msg":"a piece is waiting to be worn or sold","requestType":"openBox","box":)" +
            Box(29, 1, record.pending) + "}}"});

    record.pending = FineHelmet;
    EXPECT_EQ(Wire(loop.Wear(record, Now)),
              std::vector<std::string>{R"({"type":"wear","body":{"equipId":"3_10_2_5#100#20#8_2:306"}})"});
    record.pending = FineHelmet;
    // Set directly, so the record reaches the sale with 10,000 experience and no level-up pushed
    // yet. The sale makes it 10,035, and one push after the answer names the level reached.
    record.exp = 10000;
    EXPECT_EQ(Wire(loop.Sale(record, Now)),
              (std::vector<std::string>{R"({"type":"sale","body":{"coin":600,"exp":10035}})",
                                        R"({"type":"levelUp","body":{"exp":10035,"lv":42}})"}));
    // Far more than the 5 required; the surplus is not carried over, and the next task starts at 0
    // of 3.
    record.taskFinish = 100;
    EXPECT_EQ(
        Wire(loop.FinishTask(record)),
        (std::vector<std::string>{
            R"({"type":"finishTask","body":{"boxCount":5,"coin":0,"exp":0}})",
            R"({"type":"task","body":{"finish":0,"id":2,"next":{"finish":0,"id":3,"req":5},"req":3}})"}));

    record.coin = 100000;
    EXPECT_EQ(Wire(loop.BoxExp(record, Now)),
              std::vector<std::string>{R"({"type":"boxExp","body":{"coin":99900,"exp":1}})"});
    EXPECT_EQ(Wire(loop.BoxLvUp(record, Now)),
              std::vector<std::string>{R"({"type":"boxLvUp","body":{"et":60,"status":1}})"});
    record.diamond = 100000;
    // One speed-up takes 1,800 seconds off a countdown of 60, and the remainder is sent as it is,
    // below zero: 60 - 1800 = -1740.
    EXPECT_EQ(Wire(loop.BoxLvAcc(record, Now, 1)),
              std::vector<std::string>{
                  R"({"type":"boxLvAcc","body":{"diamond":99995,"remain":-1740,"srcType":1}})"});
}

} // namespace

} // namespace KestroCatServerTest::CoreLoopWireTests
