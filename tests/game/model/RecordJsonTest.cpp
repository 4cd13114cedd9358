/*
 * Checks how player, box, task and reward records are read from JSON and written back.
 * JsonFields::Parse turns text into a JSON value, a record's FromJson fills its fields from that
 * value, and ToJson writes the same wire keys again. Absent, null and unknown keys are tolerated,
 * while malformed text or a value of the wrong kind throws ModelDecodeError, whose Key() gives the
 * path to the value.
 */
#include "game/model/BoxInfo.h"
#include "game/model/JsonFields.h"
#include "game/model/RewardInfo.h"
#include "game/model/UserInfo.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace RecordJsonTests {

using namespace KestroCat::Model;

namespace {

// Holds extra keys at several depths (nick, extra, serverTime) that must not stop the read. The
// box's info and boxinfo carry different texts, so a mix-up of the two fields would show.
constexpr const char* PlayerInfoBody = R"({
  "player": {"lv": 3, "exp": 1000, "coin": 1500, "diamond": 42, "nick": "ignored"},
  "task": {"id": 7, "req": 10, "finish": 4, "next": {"id": 8, "req": 20, "finish": 0}},
  "box": {"lv": 2, "count": 35, "info": "6_92_9_342#9451#2108#786_2:306#16:388", "accTkt": 1,
          "boxinfo": "carried", "status": 1, "et": 3600, "lvAccEt": 120, "exp": 3, "extra": [1, 2]},
  "equip": ["1_94_2_226#7901#1870#668", "*"],
  "serverTime": 1700000000000
})";

TEST(ModelRecordJson, DecodesAPlayerRecord) {
    const UserInfo user = UserInfo::FromJson(JsonFields::Parse(PlayerInfoBody));
    EXPECT_EQ(user.BaseInfo, (UserBaseInfo{3, 1000, 1500, 42}));
    ASSERT_TRUE(user.CurMainlineTaskMsg.has_value());
    EXPECT_EQ(user.CurMainlineTaskMsg->id, 7);
    EXPECT_EQ(user.CurMainlineTaskMsg->req, 10);
    EXPECT_EQ(user.CurMainlineTaskMsg->finish, 4);
    ASSERT_TRUE(user.CurMainlineTaskMsg->next.has_value());
    EXPECT_EQ(*user.CurMainlineTaskMsg->next, (NextMainlineTask{8, 20, 0}));
    // "info" is the pending piece; "boxinfo" is the carried text.
    EXPECT_EQ(user.BoxInfo.Equipment, "6_92_9_342#9451#2108#786_2:306#16:388");
    EXPECT_EQ(user.BoxInfo.info, "carried");
    EXPECT_EQ(user.BoxInfo.Level, 2);
    EXPECT_EQ(user.BoxInfo.Count, 35);
    EXPECT_EQ(user.BoxInfo.accTkt, 1);
    EXPECT_EQ(user.BoxInfo.status, 1);
    EXPECT_EQ(user.BoxInfo.et, 3600);
    EXPECT_EQ(user.BoxInfo.lvAccEt, 120);
    EXPECT_EQ(user.BoxInfo.exp, 3);
    EXPECT_EQ(user.EquipmentsStr, (std::vector<std::string>{"1_94_2_226#7901#1870#668", "*"}));
}

TEST(ModelRecordJson, MissingOrNullKeysKeepDefaults) {
    const UserInfo empty = UserInfo::FromJson(JsonFields::Parse("{}"));
    EXPECT_EQ(empty, UserInfo{});
    EXPECT_FALSE(empty.CurMainlineTaskMsg.has_value());

    // A null counts as an absent key at both levels: for player, task and equip as a whole, and
    // for info and lv inside a box that is present.
    const UserInfo nulls = UserInfo::FromJson(
        JsonFields::Parse(R"({"player":null,"task":null,"box":{"info":null,"lv":null},"equip":null})"));
    EXPECT_EQ(nulls, UserInfo{});

    // A box with boxinfo but no info has no pending piece, although its other fields are filled.
    const BoxInfo box = BoxInfo::FromJson(JsonFields::Parse(R"({"lv":4,"boxinfo":"x"})"));
    EXPECT_FALSE(box.HasPendingEquipment());
    EXPECT_EQ(box.Level, 4);
    EXPECT_EQ(box.info, "x");

    const CurMainlineTaskMsg task = CurMainlineTaskMsg::FromJson(JsonFields::Parse(R"({"id":1})"));
    EXPECT_FALSE(task.next.has_value());
}

// Each row is valid JSON with one value of the wrong kind, paired with the path expected in the
// error. Dots step into objects, [1] is a zero-based list index, and an empty key stands for the
// root value. Numbers that don't fit int32_t fail too: 4294967296 is 2^32, and -2147483649 is one
// below the minimum.
TEST(ModelRecordJson, WrongKindNamesTheKey) {
    struct Case {
        std::string text;
        std::function<void(const nlohmann::json&)> decode;
        std::string key;
    };
    // These lambdas give the three record types one signature, so a single table can hold them
    // all.
    const auto user = [](const nlohmann::json& j) { (void)UserInfo::FromJson(j); };
    const auto box = [](const nlohmann::json& j) { (void)BoxInfo::FromJson(j); };
    const auto reward = [](const nlohmann::json& j) { (void)RewardInfo::FromJson(j); };
    const std::vector<Case> cases = {
        {R"([])", user, ""},
        {R"("text")", user, ""},
        {R"(null)", user, ""},
        {R"({"player":{"lv":"5"}})", user, "player.lv"},
        {R"({"player":{"exp":1.5}})", user, "player.exp"},
        {R"({"player":{"coin":4294967296}})", user, "player.coin"},
        {R"({"player":{"diamond":-2147483649}})", user, "player.diamond"},
        {R"({"player":7})", user, "player"},
        {R"({"task":{"next":{"id":true}}})", user, "task.next.id"},
        {R"({"box":[]})", user, "box"},
        {R"({"box":{"info":5}})", user, "box.info"},
        {R"({"equip":"1_1_1_1#1#1#1"})", user, "equip"},
        {R"({"equip":["*",1]})", user, "equip[1]"},
        {R"({"boxinfo":{}})", box, "boxinfo"},
        {R"({"et":[3]})", box, "et"},
        {R"({"rewardName":3})", reward, "rewardName"},
        {R"({"rewardAmount":"3"})", reward, "rewardAmount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsed outside the try, so a parse error fails the test instead of passing for the
        // expected decode error.
        const auto json = JsonFields::Parse(c.text);
        try {
            c.decode(json);
            // Reached only if decode didn't throw; without it such a row would pass unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (const ModelDecodeError& error) {
            EXPECT_EQ(error.Key(), c.key);
            // The message must also quote the path, as in 'task.next.id'. An error at the root has
            // no key to quote.
            if (!c.key.empty()) {
                EXPECT_NE(std::string(error.what()).find("'" + c.key + "'"), std::string::npos)
                    << error.what();
            }
        }
    }
}

TEST(ModelRecordJson, MalformedTextIsADecodeError) {
    // Covers empty text, a cut-off object, a missing value, a cut-off literal, text after a
    // complete value, and bytes that aren't UTF-8.
    for (const std::string text : {"", "{", "{\"player\":}", "nul", "{\"a\":1} trailing", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)JsonFields::Parse(text), ModelDecodeError);
    }
}

TEST(ModelRecordJson, EncodingRoundTripsWithTheWireKeys) {
    const UserInfo user = UserInfo::FromJson(JsonFields::Parse(PlayerInfoBody));
    const nlohmann::json encoded = user.ToJson();
    // Going through dump and Parse tests the text form, not just the JSON value in memory.
    EXPECT_EQ(UserInfo::FromJson(JsonFields::Parse(encoded.dump())), user);
    EXPECT_EQ(encoded.at("box").at("info"), "6_92_9_342#9451#2108#786_2:306#16:388");
    EXPECT_EQ(encoded.at("box").at("boxinfo"), "carried");
    EXPECT_EQ(encoded.at("player").at("diamond"), 42);
    EXPECT_EQ(encoded.at("task").at("next").at("req"), 20);

    // No task is written as no key, which decodes back to no task.
    UserInfo noTask = user;
    noTask.CurMainlineTaskMsg.reset();
    EXPECT_FALSE(noTask.ToJson().contains("task"));
    EXPECT_EQ(UserInfo::FromJson(noTask.ToJson()), noTask);

    const RewardInfo reward{3, "钻石", "diamonds", 50};
    EXPECT_EQ(reward.ToJson(),
              nlohmann::json::parse(
                  R"({"rewardId":3,"rewardName":"钻石","description":"diamonds","rewardAmount":50})"));
    EXPECT_EQ(RewardInfo::FromJson(reward.ToJson()), reward);
}

TEST(ModelRecordJson, RecordListsReportTheFailingEntry) {
    const auto json = JsonFields::Parse(R"({"rewards":[{"rewardId":1,"rewardAmount":5},{"rewardId":"x"}]})");
    std::vector<RewardInfo> rewards;
    try {
        JsonFields::ReadRecordList(json, "rewards", rewards);
        ADD_FAILURE() << "decoded";
    } catch (const ModelDecodeError& error) {
        EXPECT_EQ(error.Key(), "rewards[1].rewardId");
    }
    // The list is filled as a whole or not at all: entry 0 is valid, yet it isn't kept when entry
    // 1 fails.
    EXPECT_TRUE(rewards.empty());

    ASSERT_TRUE(JsonFields::ReadRecordList(JsonFields::Parse(R"({"rewards":[{"rewardId":3,"x":0}]})"),
                                           "rewards", rewards));
    // The unknown key x is skipped, and the missing name, description and amount stay empty or 0.
    EXPECT_EQ(rewards, (std::vector<RewardInfo>{{3, "", "", 0}}));
    // A missing list returns false instead of throwing, so a caller can tell it from a list that
    // was read.
    EXPECT_FALSE(JsonFields::ReadRecordList(JsonFields::Parse("{}"), "rewards", rewards));
}

} // namespace

} // namespace RecordJsonTests
