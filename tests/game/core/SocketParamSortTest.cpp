/*
 * Checks the text of outgoing socket commands, from the SocketParamSort builder through
 * SocketMessageSender to the transport callback. The keys have a fixed order whatever the order of
 * the builder calls. The same texts are then read with ReadClientCommand and written again with
 * EncodeClientCommand, which ties the client's writer to the shared protocol records.
 */
#include "game/core/socket/SocketParamSort.h"

#include "GameCoreTestSupport.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/socket/SocketMessageSender.h"
#include "game/core/state/UserInfoManager.h"
#include "game/protocol/ClientCommand.h"

#include <nlohmann/json.hpp>

namespace GameCoreTests {
namespace {

using KestroCat::Socket::SocketParamSort;

class SocketParamSortTest : public GameCoreTest {};

TEST_F(SocketParamSortTest, EnvelopeKeysComeInWireOrder) {
    const std::string unionId = KestroCat::Manager::UserInfoManager::Instance().UnionId();
    // NewByType fills in "from" with the current player's unionId, while the plain constructor
    // below leaves that to AddFrom.
    EXPECT_EQ(SocketParamSort::NewByType("openBox").GetParamData().dump(),
              R"({"type":"openBox","from":")" + unionId + R"("})");
    // Added as body, extra, from, but written as type, from, extra, body.
    EXPECT_EQ(
        SocketParamSort("boxLvAcc").AddBody("times", 2).Add("extra", 1).AddFrom("me").GetParamData().dump(),
        R"({"type":"boxLvAcc","from":"me","extra":1,"body":{"times":2}})");
    // A null value is left out altogether and not written as null.
    EXPECT_EQ(SocketParamSort("x").Add("skip", nullptr).AddFrom("me").GetParamData().dump(),
              R"({"type":"x","from":"me"})");
}

TEST_F(SocketParamSortTest, SenderHandsEachCommandToTheLink) {
    KestroCat::Socket::SocketMessageSender sender;
    sender.SendOpenBox(); // no link: dropped quietly
    std::vector<std::string> sent;
    // The text arrives as a view, so it is copied into a string that outlives the call.
    sender.transport = [&](std::string_view text) { sent.emplace_back(text); };
    sender.SendOpenBox();
    sender.SendWearEquipment();
    sender.SendSaleEquipment();
    const std::string from = KestroCat::Manager::UserInfoManager::Instance().UnionId();
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"type":"openBox","from":")" + from + R"("})",
                                              R"({"type":"wear","from":")" + from + R"("})",
                                              R"({"type":"sale","from":")" + from + R"("})"}));
}

// What the client writes is what the server reads, and the protocol writes the same text.
TEST_F(SocketParamSortTest, CommandsReadBackThroughTheSharedRecords) {
    using namespace KestroCat::Protocol;
    KestroCat::Socket::SocketMessageSender sender;
    std::vector<std::string> sent;
    sender.transport = [&](std::string_view text) { sent.emplace_back(text); };
    sender.SendOpenBox();
    sender.SendWearEquipment();
    sender.SendSaleEquipment();
    const std::string from = KestroCat::Manager::UserInfoManager::Instance().UnionId();
    const std::vector<ClientCommand> expected = {ClientCommand::Of(MessageType::OpenBox, from),
                                                 ClientCommand::Of(MessageType::WearEquipment, from),
                                                 ClientCommand::Of(MessageType::SaleEquipment, from)};
    // The loop below indexes both lists by the same i, so a difference in length has to stop the
    // test.
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(sent[i]);
        const CommandRead read = ReadClientCommand(nlohmann::json::parse(sent[i]));
        EXPECT_EQ(read.fault, CommandFault::None);
        EXPECT_EQ(read.command, expected[i]);
        // Reading and encoding again must give the identical text, so key order is part of the
        // agreement, not just the values.
        EXPECT_EQ(EncodeClientCommand(read.command), sent[i]);
    }
    // The count is added beside "type" and not inside a body, under the key the protocol defines,
    // and must come back as 3.
    const auto times = SocketParamSort::NewByType(KestroCat::Socket::SocketConstants::BoxLvAcc)
                           .Add(BoxLvAccCommand::TimesKey, 3)
                           .GetParamData()
                           .dump();
    EXPECT_EQ(ReadClientCommand(nlohmann::json::parse(times)).command.boxLvAcc.times, 3);
}

} // namespace
} // namespace GameCoreTests
