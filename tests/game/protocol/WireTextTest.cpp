/*
 * Pins the exact text of the messages and REST records that server and client exchange. Socket
 * messages travel as an envelope with a type and, for some types, a body; ServerTable lists them
 * for encoding and decoding, and the client's commands have a table of their own. REST requests
 * are checked for their written text alone, while answer records go both ways through
 * ExpectAnswerRoundTrip. Comparing whole strings means that a renamed key, a changed key order or
 * an optional field written when unset fails a test.
 */
#include "game/model/JsonFields.h"
#include "game/protocol/AdventureData.h"
#include "game/protocol/AllData.h"
#include "game/protocol/AttackResultInfo.h"
#include "game/protocol/ChapterData.h"
#include "game/protocol/ClientCommand.h"
#include "game/protocol/GiftPackMsg.h"
#include "game/protocol/GiftPackRewards.h"
#include "game/protocol/MessageType.h"
#include "game/protocol/MopUpResult.h"
#include "game/protocol/PayResultInfo.h"
#include "game/protocol/RestPaths.h"
#include "game/protocol/RestRequests.h"
#include "game/protocol/ServerMessage.h"
#include "game/protocol/ShopCenterInfo.h"
#include "game/protocol/UpdateDailyTimes.h"
#include "game/protocol/UserRegisterModel.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace WireTextTests {

using namespace KestroCat::Protocol;
namespace Model = KestroCat::Model;
using Model::ModelDecodeError;

namespace {

constexpr const char* FineHelmet = "3_10_2_5#100#20#8_2:306";
constexpr const char* RareWeapon = "4_12_9_7#50#90#4_3:150#1:200";

// Walks the name table in both directions: WireName from type to text, MessageTypeOf from text to
// type. A name used twice could lead back to only one of its types, hence the set of names already
// seen.
TEST(MessageTypes, EveryTypeHasOneWireNameAndReadsBack) {
    std::set<std::string_view> seen;
    for (const auto& [type, wire] : MessageTypeNames) {
        SCOPED_TRACE(std::string(wire));
        // An empty name is what WireName returns for Unknown, so a real type must not have one.
        EXPECT_FALSE(wire.empty());
        EXPECT_TRUE(seen.insert(wire).second) << "wire name used twice";
        EXPECT_EQ(WireName(type), wire);
        EXPECT_EQ(MessageTypeOf(wire), type);
    }
    EXPECT_EQ(WireName(MessageType::Unknown), "");
    // The match is exact: case, inner spaces and a trailing space all matter, and text that
    // doesn't match gives Unknown instead of an error.
    for (const char* other : {"", "OpenBox", "openbox", "open Box", "dance", "handshake "}) {
        EXPECT_EQ(MessageTypeOf(other), MessageType::Unknown) << other;
    }
}

// One message the server writes and the client reads, with its record and its exact text.
struct ServerCase {
    ServerMessage message;
    std::string wire;
};

// One player used by several rows of ServerTable. It sets the nested parts (base values, a task
// with a next task, a box with a pending piece and an equipment list) and leaves the other box
// fields at their defaults, which still appear on the wire as 0 or empty text.
Model::UserInfo SamplePlayer() {
    Model::UserInfo info;
    info.BaseInfo = {12, 5, 77, 9};
    info.CurMainlineTaskMsg = Model::CurMainlineTaskMsg{3, 10, 4, Model::NextMainlineTask{4, 5, 0}};
    info.BoxInfo.Level = 2;
    info.BoxInfo.Count = 6;
    info.BoxInfo.Equipment = FineHelmet;
    info.EquipmentsStr = {RareWeapon, "*"};
    return info;
}

// Pairs each server message with its text. The envelope puts type before body, while the keys
// inside the bodies are sorted, so LevelUp{7, 900} is written with exp 900 ahead of lv 7. The
// shared fragments box, task and player are the parts of SamplePlayer, and they must be edited
// together with it.
std::vector<ServerCase> ServerTable() {
    const std::string box = R"({"accTkt":0,"boxinfo":"","count":6,"et":0,"exp":0,"info":")" +
                            std::string(FineHelmet) + R"(","lv":2,"lvAccEt":0,"status":0})";
    const std::string task = R"({"finish":4,"id":3,"next":{"finish":0,"id":4,"req":5},"req":10})";
    const std::string player = R"({"coin":77,"diamond":9,"exp":5,"lv":12})";
    // A refusal can carry the player's current state next to its reason. The fields after the two
    // texts are, in order, player, task, box and equipment list, and a part left as nullopt gets
    // no key. A refused wear sends box and equip.
    Model::ErrorMsg refusedWear{
        "wear",       "nothing to wear",      std::nullopt,
        std::nullopt, SamplePlayer().BoxInfo, std::vector<std::string>{RareWeapon, "*"}};
    // A refused task sends back just the task, still at 4 of 10.
    Model::ErrorMsg refusedTask{"finishTask", "task not complete",
                                std::nullopt, SamplePlayer().CurMainlineTaskMsg,
                                std::nullopt, std::nullopt};
    // A refused sale sends player and box. Here player is written before box, so these parts
    // follow a fixed order of their own and aren't sorted like the keys inside them.
    Model::ErrorMsg refusedSale{"sale",       "nothing to sell",      SamplePlayer().BaseInfo,
                                std::nullopt, SamplePlayer().BoxInfo, std::nullopt};
    return {
        {Message<MessageType::HandShake>{}, R"({"type":"handshake"})"},
        {Message<MessageType::ServerUpdate>{}, R"({"type":"serverUpdate"})"},
        {Message<MessageType::OpenBox>{{FineHelmet}},
         R"({"type":"openBox","body":{"equipId":")" + std::string(FineHelmet) + R"("}})"},
        {Message<MessageType::WearEquipment>{{RareWeapon}},
         R"({"type":"wear","body":{"equipId":")" + std::string(RareWeapon) + R"("}})"},
        {Message<MessageType::SaleEquipment>{{1450, 400}},
         R"({"type":"sale","body":{"coin":1450,"exp":400}})"},
        {Message<MessageType::LevelUp>{{7, 900}}, R"({"type":"levelUp","body":{"exp":900,"lv":7}})"},
        {Message<MessageType::CurTask>{{9, 10, 2, std::nullopt}},
         R"({"type":"task","body":{"finish":2,"id":9,"req":10}})"},
        {Message<MessageType::PlayerInfo>{SamplePlayer()},
         R"({"type":"playerInfo","body":{"box":)" + box + R"(,"equip":[")" + RareWeapon +
             R"(","*"],"player":)" + player + R"(,"task":)" + task + "}}"},
        {Message<MessageType::FinishTask>{{0, 0, 5}},
         R"({"type":"finishTask","body":{"boxCount":5,"coin":0,"exp":0}})"},
        {Message<MessageType::BoxExp>{{1, 99900}}, R"({"type":"boxExp","body":{"coin":99900,"exp":1}})"},
        {Message<MessageType::BoxLvUp>{{1, 3600}}, R"({"type":"boxLvUp","body":{"et":3600,"status":1}})"},
        {Message<MessageType::BoxLvAcc>{{30, 2, 70}},
         R"({"type":"boxLvAcc","body":{"diamond":70,"remain":30,"srcType":2}})"},
        {Message<MessageType::Error>{{"openBox", "no box left"}},
         R"({"type":"error","body":{"msg":"no box left","requestType":"openBox"}})"},
        {Message<MessageType::Error>{refusedWear},
         R"({"type":"error","body":{"msg":"nothing to wear","requestType":"wear","box":)" + box +
             R"(,"equip":[")" + RareWeapon + R"(","*"]}})"},
        {Message<MessageType::Error>{refusedTask},
         R"({"type":"error","body":{"msg":"task not complete","requestType":"finishTask","task":)" + task +
             "}}"},
        {Message<MessageType::Error>{refusedSale},
         R"({"type":"error","body":{"msg":"nothing to sell","requestType":"sale","player":)" + player +
             R"(,"box":)" + box + "}}"},
    };
}

// Each row is encoded, decoded and encoded again. The second encoding shows that nothing was lost
// on the way, and the comparison of the records shows that the fields came back in their right
// places.
TEST(ServerMessages, EveryTypeWritesItsTextAndReadsBackTheSameRecord) {
    std::set<MessageType> covered;
    for (const auto& testCase : ServerTable()) {
        SCOPED_TRACE(testCase.wire);
        covered.insert(TypeOf(testCase.message));
        EXPECT_EQ(EncodeServerMessage(testCase.message), testCase.wire);
        const ServerMessage read = DecodeServerMessage(testCase.wire);
        EXPECT_EQ(read, testCase.message);
        EXPECT_EQ(EncodeServerMessage(read), testCase.wire);
    }
    // Ties the table to MessageTypeNames: a type that is added there without a row in ServerTable
    // fails here.
    for (const auto& entry : MessageTypeNames) {
        EXPECT_TRUE(covered.count(entry.type)) << "no wire text for " << entry.wire;
    }
}

// ReadBody reads a body without its envelope. It is lenient about which keys are there, but strict
// about the kind of a value it knows.
TEST(ServerMessages, BodiesReadLikeTheModelRecords) {
    // Keys in another order, unknown keys and missing keys: the client reads what is there.
    EXPECT_EQ(ReadBody<MessageType::LevelUp>(nlohmann::json::parse(R"({"lv":7,"exp":900,"coin":3})")),
              (LevelUpBody{7, 900}));
    // An empty object and a null equipId both give the default body, as an absent key does.
    EXPECT_EQ(ReadBody<MessageType::OpenBox>(nlohmann::json::object()), EquipmentBody{});
    EXPECT_EQ(ReadBody<MessageType::OpenBox>(nlohmann::json::parse(R"({"equipId":null})")), EquipmentBody{});
    // The missing exp reads as 0 and doesn't reject the body.
    EXPECT_EQ(ReadBody<MessageType::SaleEquipment>(nlohmann::json::parse(R"({"coin":5})")), (SaleBody{5, 0}));

    try {
        ReadBody<MessageType::SaleEquipment>(nlohmann::json::parse(R"({"coin":"lots"})"));
        ADD_FAILURE() << "a text for gold decoded";
    } catch (const ModelDecodeError& e) {
        // The path starts at the body, since ReadBody never sees the envelope. Through
        // DecodeServerMessage the same kind of error gets the prefix body, as in body.remain
        // further down.
        EXPECT_EQ(e.Key(), "coin");
    }
    // The sale body is checked as the player's base record, whose keys it shares.
    EXPECT_THROW(ReadBody<MessageType::SaleEquipment>(nlohmann::json::parse(R"({"lv":"x"})")),
                 ModelDecodeError);
    // Missing keys are accepted, but the body itself has to be an object; a list is refused.
    EXPECT_THROW(ReadBody<MessageType::OpenBox>(nlohmann::json::parse("[1]")), ModelDecodeError);
    try {
        DecodeServerMessage(R"({"type":"boxLvAcc","body":{"remain":"soon"}})");
        ADD_FAILURE() << "a text for seconds decoded";
    } catch (const ModelDecodeError& e) {
        EXPECT_EQ(e.Key(), "body.remain");
    }
    // An unknown type is an error when a server message is decoded, although MessageTypeOf just
    // answers Unknown. The wire name is openBox with a small o.
    EXPECT_THROW(DecodeServerMessage(R"({"type":"OpenBox","body":{}})"), ModelDecodeError);
    // A sale needs its body. The handshake and serverUpdate rows of ServerTable show types that
    // are complete without one.
    EXPECT_THROW(DecodeServerMessage(R"({"type":"sale"})"), ModelDecodeError);
}

// One command the client writes and the server reads.
struct CommandCase {
    ClientCommand command;
    std::string wire;
};

// Checks commands in both directions. The writer puts type first, then from or times if the
// command has them; the reader gives back the command together with a fault, which is None for
// usable input.
TEST(ClientCommands, EveryCommandWritesItsTextAndReadsBack) {
    // Builds a command from its type and optional sender. The times value belongs to boxLvAcc, the
    // one row that passes it and the one text with a times key.
    auto cmd = [](MessageType type, std::optional<std::string> from, int64_t times = 0) {
        auto command = ClientCommand::Of(type, std::move(from));
        command.boxLvAcc.times = times;
        return command;
    };
    const std::vector<CommandCase> table = {
        {cmd(MessageType::HandShake, "cat-1"), R"({"type":"handshake","from":"cat-1"})"},
        {cmd(MessageType::OpenBox, "cat-1"), R"({"type":"openBox","from":"cat-1"})"},
        {cmd(MessageType::WearEquipment, "cat-1"), R"({"type":"wear","from":"cat-1"})"},
        {cmd(MessageType::SaleEquipment, "cat-1"), R"({"type":"sale","from":"cat-1"})"},
        {cmd(MessageType::BoxExp, std::nullopt), R"({"type":"boxExp"})"},
        {cmd(MessageType::BoxLvUp, std::nullopt), R"({"type":"boxLvUp"})"},
        {cmd(MessageType::FinishTask, std::nullopt), R"({"type":"finishTask"})"},
        {cmd(MessageType::BoxLvAcc, std::nullopt, 4), R"({"type":"boxLvAcc","times":4})"},
    };
    for (const auto& testCase : table) {
        SCOPED_TRACE(testCase.wire);
        EXPECT_EQ(EncodeClientCommand(testCase.command), testCase.wire);
        // The reader takes parsed JSON, not text, so broken JSON has to be dealt with before this
        // call.
        const CommandRead read = ReadClientCommand(nlohmann::json::parse(testCase.wire));
        EXPECT_EQ(read.fault, CommandFault::None);
        EXPECT_EQ(read.command, testCase.command);
    }
}

// Faults are returned as values, not thrown. A type that is missing, empty or not a text gives
// NoType. A from that is empty, not a text or longer than MaxPlayerIdLength gives BadFrom, while a
// null from counts as no sender at all. The two long rows sit on either side of the limit:
// MaxPlayerIdLength characters pass and one more fails.
TEST(ClientCommands, UnusableEnvelopesAreNamed) {
    const std::vector<std::pair<std::string, CommandFault>> table = {
        {R"({"from":"cat"})", CommandFault::NoType},
        {R"({"type":"","from":"cat"})", CommandFault::NoType},
        {R"({"type":7,"from":"cat"})", CommandFault::NoType},
        {R"({"type":"openBox","from":""})", CommandFault::BadFrom},
        {R"({"type":"openBox","from":3})", CommandFault::BadFrom},
        {R"({"type":"openBox","from":")" + std::string(MaxPlayerIdLength + 1, 'x') + R"("})",
         CommandFault::BadFrom},
        {R"({"type":"openBox","from":")" + std::string(MaxPlayerIdLength, 'x') + R"("})", CommandFault::None},
        {R"({"type":"openBox","from":null})", CommandFault::None},
    };
    for (const auto& [text, fault] : table) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadClientCommand(nlohmann::json::parse(text)).fault, fault);
    }
    // A type that isn't known becomes Unknown, but its text is kept in typeText, so the caller can
    // still say what was asked for. The times text "many" doesn't fail the read.
    const auto unknown = ReadClientCommand(nlohmann::json::parse(R"({"type":"dance","times":"many"})"));
    EXPECT_EQ(unknown.command.type, MessageType::Unknown);
    EXPECT_EQ(unknown.command.typeText, "dance");
    EXPECT_EQ(unknown.command.boxLvAcc.times, 0) << "anything but a whole number reads as 0";
}

// Requests are only written here, so there is no read-back as with the answers below.
TEST(RestRequests, BodiesWriteTheirKeysInWireOrder) {
    EXPECT_EQ(ChapterRewardRequest{3}.ToJson().dump(), R"({"chapterId":3})");
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((UpdateDailyTimesRequest{.bId = 2, .videoType = 1}.ToJson().dump()),
              R"({"bId":2,"videoType":1})");
    EXPECT_EQ((ReceiveGiftRequest{.benefitId = "box_lv_grow", .progress = 2, .rcvType = 1}.ToJson().dump()),
              R"({"benefitId":"box_lv_grow","progress":2,"rcvType":1})");
    EXPECT_EQ(CheckUserRegisterRequest{"open-1"}.ToJson().dump(), R"({"openId":"open-1"})");
}

// An answer record of the game API: what the server writes is what the client reads.
template <class Record>
void ExpectAnswerRoundTrip(const Record& record, const std::string& wire) {
    SCOPED_TRACE(wire);
    EXPECT_EQ(record.ToJson().dump(), wire);
    EXPECT_EQ(Record::FromJson(nlohmann::json::parse(wire)), record);
}

// Shows which fields are written at all times and which only when set. For GiftPackRewards the
// untouched addCoin and addDiamond appear as 0, and -1 is written like any other number. In
// PayResultInfo coin, diamond and rewardCount are left out when unset.
TEST(RestAnswers, RecordsWriteTheServersTextAndReadBack) {
    ExpectAnswerRoundTrip(Model::UpdateDailyTimes{.userDiamond = 120, .benefitsResult = true},
                          R"({"benefitsResult":true,"userDiamond":120})");
    ExpectAnswerRoundTrip(
        Model::GiftPackRewards{.boxCount = 40, .coin = -1, .diamond = -1, .addBoxCount = 5},
        R"({"addBoxCount":5,"addCoin":0,"addDiamond":0,"boxCount":40,"coin":-1,"diamond":-1})");
    ExpectAnswerRoundTrip(Model::UserRegisterModel{.casId = "cas-1", .unionId = "cat-1"},
                          R"({"casId":"cas-1","unionId":"cat-1"})");
    ExpectAnswerRoundTrip(
        Model::PayResultInfo{.serverProductId = "shop_diamond2coin_1000", .diamond = 40, .coin = 1500},
        R"({"coin":1500,"diamond":40,"serverProductId":"shop_diamond2coin_1000"})");
    ExpectAnswerRoundTrip(
        Model::PayResultInfo{.serverProductId = "diamond_60", .diamond = 160, .rewardCount = 60},
        R"({"diamond":160,"rewardCount":60,"serverProductId":"diamond_60"})");
    // A gift pack order credits nothing itself: only the product comes back.
    ExpectAnswerRoundTrip(Model::PayResultInfo{.serverProductId = "gift_pack"},
                          R"({"serverProductId":"gift_pack"})");
}

// Lists and prices follow different rules inside a product: the unpriced one has no currencyMap
// key, but its empty rewardList is still written as []. The adjacent raw strings join into one
// text, so no space may slip in between them.
TEST(RestAnswers, ShopCentreWritesTheServersTextAndReadsBack) {
    const Model::CoinProductInfo priced{.KestroProductId = "shop_diamond2coin_1000",
                                        .CurrencyMap = Model::CurrencyMapInfo{.Diamond = 40},
                                        .RewardList = {{.RewardId = "coin", .Count = 1500}}};
    const Model::CoinProductInfo unpriced{.KestroProductId = "free"};
    ExpectAnswerRoundTrip(
        Model::ShopCenterInfo{.TransactionRecordList = std::vector<std::string>{"diamond_60", "gift_pack"},
                              .CoinProductInfoList = std::vector<Model::CoinProductInfo>{priced, unpriced}},
        R"({"shopDiamond2Coin":[{"currencyMap":{"diamond":40},"kestroProductId":"shop_diamond2coin_1000",)"
        R"("rewardList":[{"count":1500,"rewardId":"coin"}]},{"kestroProductId":"free","rewardList":[]}],)"
        R"("transactionRecord":["diamond_60","gift_pack"]})");
    // Lists that are absent stay out; empty ones are written.
    ExpectAnswerRoundTrip(Model::ShopCenterInfo{}, "{}");
    ExpectAnswerRoundTrip(Model::ShopCenterInfo{.TransactionRecordList = std::vector<std::string>{}},
                          R"({"transactionRecord":[]})");
}

// Builds the larger records from the texts of the smaller ones: firstText and secondText return
// inside AdventureData, ChapterData and AttackResultInfo, so a change to a level's text has to be
// made in one place only. Reward names and descriptions that weren't set are written as empty
// texts.
TEST(RestAnswers, AdventureRecordsWriteTheServersTextAndReadBack) {
    const Model::AdventureInfo first{.Chapter = 1, .Level = 1, .RewardList = {{.Id = 1, .Amount = 2}}};
    const Model::AdventureInfo second{.Chapter = 2, .Level = 1, .RewardList = {{.Id = 3, .Amount = 5}}};
    const std::string firstText =
        R"({"chapter":1,"level":1,"rewardConfigList":[{"description":"","rewardAmount":2,"rewardId":1,"rewardName":""}]})";
    const std::string secondText =
        R"({"chapter":2,"level":1,"rewardConfigList":[{"description":"","rewardAmount":5,"rewardId":3,"rewardName":""}]})";
    ExpectAnswerRoundTrip(first, firstText);

    // Levels left out while there are none; a chapter's claim state and changed totals only when set.
    ExpectAnswerRoundTrip(Model::AdventureData{.AccCount = 5, .CurrentInfo = first},
                          R"({"accCount":5,"current":)" + firstText + "}");
    ExpectAnswerRoundTrip(Model::AdventureData{.AccCount = 0, .LastInfo = second},
                          R"({"accCount":0,"lastPassLevel":)" + secondText + "}");
    const Model::ChapterData open{
        .Chapter = 1, .ChildrenList = {first}, .RewardList = {{.Id = 3, .Amount = 50}}};
    const std::string openText =
        R"({"chapter":1,"childrenPassLevel":[)" + firstText +
        R"(],"rewardConfigList":[{"description":"","rewardAmount":50,"rewardId":3,"rewardName":""}]})";
    ExpectAnswerRoundTrip(open, openText);
    // Starts from the open chapter and sets only the two optional fields. Sorted order puts
    // diamond between the other keys and userReward at the end, so the expected text can't just be
    // openText with something appended.
    Model::ChapterData claimed = open;
    claimed.UserReward = 1;
    claimed.Diamond = 1050;
    ExpectAnswerRoundTrip(
        claimed,
        R"({"chapter":1,"childrenPassLevel":[)" + firstText +
            R"(],"diamond":1050,"rewardConfigList":[{"description":"","rewardAmount":50,"rewardId":3,"rewardName":""}],"userReward":1})");
    // A chapter with no levels or rewards still writes both lists, as [].
    ExpectAnswerRoundTrip(Model::ChapterData{.UserReward = 2, .Chapter = 3},
                          R"({"chapter":3,"childrenPassLevel":[],"rewardConfigList":[],"userReward":2})");

    // The level record goes out under the key npl. The chapter key holds a whole chapter record
    // here, not a number as it does inside the level and chapter records; it and boxCount are left
    // out when unset.
    ExpectAnswerRoundTrip(Model::AttackResultInfo{.IsPassed = false, .AdventureInfo = first},
                          R"({"isPassed":false,"npl":)" + firstText + "}");
    ExpectAnswerRoundTrip(
        Model::AttackResultInfo{
            .IsPassed = true, .ChapterInfo = open, .AdventureInfo = second, .BoxCount = 12},
        R"({"boxCount":12,"chapter":)" + openText + R"(,"isPassed":true,"npl":)" + secondText + "}");
    // IsPassed is written under the key mopUp, while AttackResultInfo uses isPassed for its field
    // of the same name.
    ExpectAnswerRoundTrip(Model::MopUpResult{.IsPassed = false}, R"({"mopUp":false})");
    ExpectAnswerRoundTrip(Model::MopUpResult{.IsPassed = true, .Diamond = 980, .BoxCount = 14},
                          R"({"boxCount":14,"diamond":980,"mopUp":true})");
}

// Covers the two largest answers: the main page with its boxes, tasks and benefits, and the list
// of gift packs.
TEST(RestAnswers, MainPageAndGiftPackListWriteTheServersTextAndReadBack) {
    Model::AllData page;
    // This field is a text that happens to contain JSON, not a list. That is why its quotes are
    // escaped in pageText.
    page.user_equip = R"(["*"])";
    // Odds keep the precision of the wire; a float would come back as 0.10000000149011612.
    page.blind_box = {
        {.upgradePeriods = 60000, .coin = 10, .step = 3, .level = 1, .levelRarityList = {0.1, 0.9}}};
    // The two tasks differ in their rewards: the first sets rewardMapCount and the second doesn't,
    // so its key is missing from the text, while the empty rewardType list is still written.
    page.tasks_data = {{.taskId = 1,
                        .desc = "Task/Open",
                        .conditionType = 1,
                        .conditionValue = "5",
                        .rewardType = {1, 11},
                        .rewardMapCount = Model::RewardCountMap{{"1", 2}, {"11", 30}}},
                       {.taskId = 2, .desc = "Task/Sell", .conditionType = 2, .conditionValue = "1"}};
    page.task_version = 3;
    page.hostInfo = "127.0.0.1";
    // The first time, 1700000000000, is far above the int32_t maximum of 2147483647, so the field
    // needs 64 bits.
    page.user_benefits = {{.id = 1, .lastTime = 1700000000000, .dailyNum = 1, .useNum = 0},
                          {.id = 2, .lastTime = 25, .dailyNum = 5, .useNum = 2}};
    const std::string pageText =
        R"({"blind_box":[{"coin":10,"level":1,"levelRarityList":[0.1,0.9],"step":3,"upgradePeriods":60000}],)"
        R"("hostInfo":"127.0.0.1","task_version":3,"tasks_data":[)"
        R"({"conditionType":1,"conditionValue":"5","desc":"Task/Open","rewardMapCount":{"1":2,"11":30},"rewardType":[1,11],"taskId":1},)"
        R"({"conditionType":2,"conditionValue":"1","desc":"Task/Sell","rewardType":[],"taskId":2}],)"
        R"("user_benefits":[{"dailyNum":1,"id":1,"lastTime":1700000000000,"useNum":0},)"
        R"({"dailyNum":5,"id":2,"lastTime":25,"useNum":2}],"user_equip":"[\"*\"]"})";
    ExpectAnswerRoundTrip(page, pageText);
    // The page can also be read from ordered_json, which keeps keys in the order of the text
    // instead of sorting them. Both readers must give the same record.
    EXPECT_EQ(Model::AllData::FromOrderedJson(nlohmann::ordered_json::parse(pageText)), page);

    // Only the box level pack is filled; the player level pack stays unset and gets no key.
    Model::GiftPackMsg packs;
    packs.box_lv_grow = Model::GiftPack{
        .vip = true,
        .progressList = {{.req = "lv_5", .rew = "box_10", .vipRew = "box_30", .rec = true, .vipRec = false}}};
    ExpectAnswerRoundTrip(
        packs,
        R"({"box_lv_grow":{"progressList":[{"rec":true,"req":"lv_5","rew":"box_10","vipRec":false,"vipRew":"box_30"}],"vip":true}})");
    // Pack finds a pack by its name and returns a pointer to it. The pointer isn't null even for
    // the pack that was never filled, so a non-null result doesn't mean that there is content.
    ASSERT_NE(packs.Pack(Model::GiftPackMsg::PlayerLevelPack), nullptr);
    // The same address shows that the caller gets the stored pack itself and not a copy.
    EXPECT_EQ(packs.Pack(Model::GiftPackMsg::BoxLevelPack), &packs.box_lv_grow);
    // Null is the answer for a name that belongs to no pack.
    EXPECT_EQ(packs.Pack("vip_grow"), nullptr);
}

// Two equal paths couldn't be told apart when a request is routed, and each path must start with a
// slash.
TEST(RestPaths, GamePathsAreDistinctAndRooted) {
    std::set<std::string_view> seen;
    for (const auto path : GameRestPaths) {
        EXPECT_TRUE(path.starts_with("/")) << path;
        EXPECT_TRUE(seen.insert(path).second) << path;
    }
}

} // namespace

} // namespace WireTextTests
