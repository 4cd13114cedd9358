/*
 * Feeds raw JSON text to SocketMessageHandler and checks what follows: the events and their order,
 * the stored state, the log and the toast. EventRecorder collects the events, and its onEvent hook
 * lets a test read the stores at the moment an event is raised, which shows that state is written
 * before listeners hear of it. Messages without a usable type or a needed body are ignored
 * quietly, while those that fail to decode are logged and dropped. A decoding failure does not
 * escape MessageHandler.
 */
#include "game/core/socket/SocketMessageHandler.h"

#include "GameCoreTestSupport.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/state/UserInfoManager.h"

#include <string>
#include <vector>

namespace GameCoreTests {
namespace {

using KestroCat::Manager::UserInfoManager;
using KestroCat::Socket::SocketMessageHandler;

// Rarity, level and slot come first: 3_10_2 is rarity 3, level 10, slot 2. The tests compare these
// texts with ToEquipmentString, so they must survive parsing and writing unchanged.
constexpr const char* FineHelmet = "3_10_2_5#100#20#8_2:306";
constexpr const char* RareWeapon = "4_12_9_7#50#90#4_3:150#1:200";

struct IncomingCase {
    const char* name;
    std::string message;
    // The exact names in the order raised; an empty list means the message must raise nothing.
    std::vector<std::string> events;
    // Payload text of the last expected event, when it matters.
    std::string lastDetail = {};
};

// Each row is one message and the events it must cause. The type is matched with its case, so
// "OpenBox" does nothing, and a body may be an object or a string that contains the object's JSON.
std::vector<IncomingCase> IncomingTable() {
    const std::string piece = std::string(R"({"equipId":")") + FineHelmet + R"("})";
    // A missing body is treated by type: finishTask without one raises nothing, while boxLvAcc
    // still raises BOXSPEEDUP with the detail "null". An error message raises ERROR first and then
    // one sync event per part it carries, in the order player, task, box, equipment. Parts are
    // handled in turn, so an undecodable equipment text leaves the earlier player sync in place.
    return {
        {"openBox",
         R"({"type":"openBox","body":)" + piece + "}",
         {"openBox", "MAINLINETASKPROGRESSEVENT"},
         "TaskType:1 Value1:1 Value2:0"},
        {"openBoxBodyAsText",
         R"({"type":"openBox","body":"{\"equipId\":\")" + std::string(FineHelmet) + R"(\"}"})",
         {"openBox", "MAINLINETASKPROGRESSEVENT"}},
        {"openBoxWithoutBody", R"({"type":"openBox"})", {}},
        {"openBoxEmptyBody", R"({"type":"openBox","body":{}})", {}},
        {"openBoxNullBody", R"({"type":"openBox","body":null})", {}},
        {"otherCase", R"({"type":"OpenBox","body":)" + piece + "}", {}},
        {"wear",
         R"({"type":"wear","body":{"equipId":")" + std::string(RareWeapon) + R"("}})",
         {"wear", "MAINLINETASKPROGRESSEVENT"},
         "TaskType:2 Value1:4 Value2:0"},
        {"levelUp",
         R"({"type":"levelUp","body":{"lv":7,"exp":900}})",
         {"BASEUSERINFOCHANGE", "MAINLINETASKPROGRESSEVENT"},
         "TaskType:6 Value1:7 Value2:0"},
        {"playerInfo",
         R"({"type":"playerInfo","body":{"player":{"lv":3},"task":{"id":4,"req":5,"finish":1}}})",
         {"UPDATEUSERINFO", "UPDATECURMAINLINETASKDATA", "REFRESHBOXUPGRADEUI"}},
        {"task",
         R"({"type":"task","body":{"id":9,"req":10,"finish":2}})",
         {"UPDATECURMAINLINETASKDATA"},
         "id:9 req:10 finish:2"},
        {"finishTaskEmpty", R"({"type":"finishTask","body":{}})", {"FINISHTASK"}, "null"},
        {"finishTaskEmptyText", R"({"type":"finishTask","body":"{}"})", {"FINISHTASK"}, "null"},
        {"finishTask",
         R"({"type":"finishTask","body":{"exp":1,"coin":2,"boxCount":3}})",
         {"FINISHTASK"},
         "exp:1 coin:2 boxCount:3"},
        {"finishTaskWithoutBody", R"({"type":"finishTask"})", {}},
        {"boxExp", R"({"type":"boxExp"})", {"BOXEXP"}},
        {"boxLvUp", R"({"type":"boxLvUp","body":{"whatever":1}})", {"BOXLVUP"}},
        {"boxLvAcc",
         R"({"type":"boxLvAcc","body":{"remain":30,"srcType":2,"diamond":70}})",
         {"BOXSPEEDUP"},
         "remain:30 srcType:2 diamond:70"},
        {"boxLvAccWithoutBody", R"({"type":"boxLvAcc"})", {"BOXSPEEDUP"}, "null"},
        {"errorOnlyPlayer",
         R"({"type":"error","body":{"requestType":"sale","player":{"coin":5}}})",
         {"ERROR", "SYNCUSERBASEINFO"}},
        {"errorNothingElse",
         R"({"type":"error","body":{"requestType":"openBox","msg":"no box"}})",
         {"ERROR"},
         "openBox"},
        {"errorEmptyEquipList", R"({"type":"error","body":{"requestType":"wear","equip":[]}})", {"ERROR"}},
        {"errorEverything",
         R"({"type":"error","body":{"requestType":"wear","player":{"lv":2},"task":{"id":1},"box":{"count":4},"equip":[")" +
             std::string(RareWeapon) + R"("]}})",
         {"ERROR", "SYNCUSERBASEINFO", "SYNCCURMAINlINETASKMSG", "SYNCBOXINFO", "SYNCEQUIPMENTS"}},
        {"errorBadEquipKeepsEarlierSyncs",
         R"({"type":"error","body":{"requestType":"wear","player":{"lv":2},"equip":["bad"]}})",
         {"ERROR", "SYNCUSERBASEINFO"}},
        {"errorWithoutBody", R"({"type":"error"})", {}},
        {"handshake", R"({"type":"handshake"})", {}},
        {"serverUpdate", R"({"type":"serverUpdate"})", {}},
        {"unknownType", R"({"type":"dance","body":{}})", {}},
        {"noType", R"({"body":{"equipId":"1_1_1_1#1#1#1"}})", {}},
        {"notAnObject", R"([1,2,3])", {}},
        {"notJson", R"({"type":"openBox",)", {}},
        {"wrongBodyKind", R"({"type":"sale","body":[1]})", {}},
    };
}

class SocketMessageHandlerTest : public GameCoreTest {
protected:
    SocketMessageHandler handler;
};

TEST_F(SocketMessageHandlerTest, IncomingTable) {
    // All rows run on one handler and the same stores, so state left by earlier rows carries over.
    // The rows therefore compare events and not stored values.
    for (const auto& testCase : IncomingTable()) {
        SCOPED_TRACE(testCase.name);
        // A new recorder per row starts with no events, so a row cannot see those of the row
        // before.
        EventRecorder recorder;
        handler.MessageHandler(testCase.message);
        EXPECT_EQ(recorder.Names(), testCase.events);
        // An empty lastDetail means the detail is not checked. The second condition keeps back()
        // off an empty list when the names have already failed to match.
        if (!testCase.lastDetail.empty() && !recorder.events.empty()) {
            EXPECT_EQ(recorder.events.back().detail, testCase.lastDetail);
        }
    }
}

TEST_F(SocketMessageHandlerTest, UndecodableMessagesAreLoggedAndDropped) {
    const std::vector<std::string> bad = {
        R"({"type":"openBox","body":{"equipId":"12_1_2_1#1#1#1"}})", // rarity 12 is undefined
        R"({"type":"openBox",)",
        R"({"type":"sale","body":{"coin":"lots"}})",
    };
    for (const auto& message : bad) {
        SCOPED_TRACE(message);
        LogCapture log;
        EventRecorder recorder;
        // The call must return normally; an escaping exception would end the test here.
        handler.MessageHandler(message);
        EXPECT_TRUE(recorder.events.empty());
        EXPECT_TRUE(log.Contains("socket消息异常: ")) << "no log line";
    }
    LogCapture log;
    handler.MessageHandler(R"({"type":"openBox","body":{"equipId":"12_1_2_1#1#1#1"}})");
    // The reason for the failure follows the fixed prefix, here that the rarity cannot be parsed.
    EXPECT_TRUE(log.Contains("socket消息异常: 无法解析的稀有度类型"));

    // The next message is handled normally.
    EventRecorder recorder;
    handler.MessageHandler(std::string(R"({"type":"openBox","body":{"equipId":")") + FineHelmet + R"("}})");
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"openBox", "MAINLINETASKPROGRESSEVENT"}));
}

// Covers a message without a type, an unknown type, and a known type without its body. None of
// them counts as a decoding failure, so the log stays free of the socket error line.
TEST_F(SocketMessageHandlerTest, IgnoredMessagesAreNotLogged) {
    LogCapture log;
    handler.MessageHandler(R"({"body":1})");
    handler.MessageHandler(R"({"type":"dance"})");
    handler.MessageHandler(R"({"type":"wear"})");
    EXPECT_FALSE(log.Contains("socket消息异常"));
}

TEST_F(SocketMessageHandlerTest, SaleStoresGoldBeforeAnnouncingAndReportsTheGain) {
    auto& store = UserInfoManager::Instance();
    store.BaseInfo().Coin = 1200;
    EventRecorder recorder;
    int coinSeenByListener = 0;
    // The hook runs while the event is being raised. Reading 1500 there, and not 1200, proves that
    // the store was written first.
    recorder.onEvent = [&](const EventRecorder::Event& event) {
        if (event.name == "BASEUSERINFOCHANGE") {
            coinSeenByListener = store.BaseInfo().Coin;
        }
    };
    // The answer carries new totals, not differences. The gain given to the task event is worked
    // out against the old balance: 1500 - 1200 = 300. The exp of the answer lands in AllExp.
    handler.MessageHandler(R"({"type":"sale","body":{"coin":1500,"exp":640}})");
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"BASEUSERINFOCHANGE", "MAINLINETASKPROGRESSEVENT"}));
    EXPECT_EQ(recorder.events[0].detail, "sale");
    EXPECT_EQ(recorder.events[1].detail, "TaskType:3 Value1:300 Value2:0");
    EXPECT_EQ(coinSeenByListener, 1500);
    EXPECT_EQ(store.BaseInfo().Coin, 1500);
    EXPECT_EQ(store.BaseInfo().AllExp, 640);
}

TEST_F(SocketMessageHandlerTest, PlayerInfoFillsTheStoreBeforeItsEvents) {
    auto& store = UserInfoManager::Instance();
    EventRecorder recorder;
    std::string weaponAtUpdate;
    recorder.onEvent = [&](const EventRecorder::Event& event) {
        if (event.name == "UPDATEUSERINFO") {
            // The weapon's text says slot 9, yet its place in the worn list is index 0; position
            // and slot number are not interchangeable.
            weaponAtUpdate = store.Equipments()[0]->ToEquipmentString();
        }
    };
    // The equipment list also holds "*", which is not an equipment text. Unlike "bad" in the table
    // above, it must not stop the message from being applied.
    const std::string message =
        std::string(R"({"type":"playerInfo","body":{"player":{"lv":12,"exp":5,"coin":77,"diamond":9},)") +
        R"("task":{"id":3,"req":10,"finish":4},"box":{"lv":2,"count":6,"info":")" + FineHelmet +
        R"("},"equip":[")" + RareWeapon + R"(","*"]}})";
    handler.MessageHandler(message);
    EXPECT_EQ(weaponAtUpdate, RareWeapon);
    EXPECT_EQ(recorder.DetailOf("UPDATECURMAINLINETASKDATA"), "id:3 req:10 finish:4");
    EXPECT_EQ(store.BaseInfo().Level, 12);
    EXPECT_EQ(store.BaseInfo().Coin, 77);
    EXPECT_EQ(store.UserInfo().BoxInfo.Count, 6);
    // The piece named in the box's "info" becomes the pending piece of MainPanelManager. The
    // ASSERT guards the dereference that follows.
    ASSERT_TRUE(KestroCat::Manager::MainPanelManager::Instance().BoxEquipment());
    EXPECT_EQ(KestroCat::Manager::MainPanelManager::Instance().BoxEquipment()->ToEquipmentString(),
              FineHelmet);
}

TEST_F(SocketMessageHandlerTest, ErrorResynchronisesEachPartBeforeItsEvent) {
    auto& store = UserInfoManager::Instance();
    EventRecorder recorder;
    std::vector<std::string> seen;
    // Each branch reads just the part its event announces, so an event raised too early would
    // record an old value.
    recorder.onEvent = [&](const EventRecorder::Event& event) {
        if (event.name == "SYNCUSERBASEINFO") {
            seen.push_back(fmt::format("coin {}", store.BaseInfo().Coin));
        } else if (event.name == "SYNCBOXINFO") {
            seen.push_back(fmt::format("box {}", store.UserInfo().BoxInfo.Count));
        } else if (event.name == "SYNCEQUIPMENTS") {
            seen.push_back(store.Equipments()[0]->ToEquipmentString());
        } else if (event.name == "SYNCCURMAINlINETASKMSG") {
            // The event name is matched exactly, including its lower-case l.
            seen.push_back(fmt::format("task {}", store.UserInfo().CurMainlineTaskMsg->id));
        }
    };
    handler.MessageHandler(
        std::string(R"({"type":"error","body":{"requestType":"wear","player":{"coin":41},)") +
        R"("task":{"id":8},"box":{"count":2},"equip":[")" + RareWeapon + R"("]}})");
    // The list proves two things at once: each part was stored before its event, and the parts
    // came in the order player, task, box, equipment.
    EXPECT_EQ(seen, (std::vector<std::string>{"coin 41", "task 8", "box 2", RareWeapon}));
}

TEST_F(SocketMessageHandlerTest, HandshakeTellsTheLinkThePeerIsAlive) {
    int pongs = 0;
    // Called once per handshake message; other members such as "from" make no difference.
    handler.onHeartbeatAnswer = [&] { ++pongs; };
    handler.MessageHandler(R"({"type":"handshake"})");
    handler.MessageHandler(R"({"type":"handshake","from":"server"})");
    EXPECT_EQ(pongs, 2);
}

TEST_F(SocketMessageHandlerTest, ServerUpdateShowsTheStopToastForTenMinutes) {
    handler.MessageHandler(R"({"type":"serverUpdate"})");
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_EQ(toasts->toasts[0].text, "StopServer");
    EXPECT_TRUE(toasts->toasts[0].centred);
    // Ten minutes in seconds: 10 * 60.
    EXPECT_EQ(toasts->toasts[0].seconds, 600);
}

TEST_F(SocketMessageHandlerTest, DeeplyNestedTextIsDroppedWithTheLogLine) {
    LogCapture log;
    EventRecorder recorder;
    // The brackets balance, so the text is well-formed JSON, but a decoder that recurses once per
    // level could run out of stack at 100000 levels. The message must end as one more logged and
    // dropped one.
    const std::string deep =
        R"({"type":"task","body":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    handler.MessageHandler(deep);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(log.Contains("socket消息异常"));
}

} // namespace
} // namespace GameCoreTests
