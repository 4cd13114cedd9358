/*
 * Covers the path from a raw answer to a typed result. ParseObject accepts only a JSON object,
 * ResultCode reads the status number from it, and Convert picks the data by key or by dotted path
 * and turns it into the requested type. The two halves differ in strictness: an unusable result
 * code reads as 0, while an unusable answer or data value raises a NetworkException. The tests
 * feed literal answers and share no state.
 */
#include "framework/net/rest/RestEnvelope.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using KorvFramework::Network::NetworkException;
using KorvFramework::Network::RestEnvelope;

// The member names double as the JSON keys, so renaming one changes the answers the record can be
// read from.
struct Reward {
    std::string rewardId;
    int count = 0;
};
// The generated reader demands both keys and throws a JSON library exception on a missing key or a
// wrong type. It must sit in the namespace of Reward so that the library finds it by
// argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Reward, rewardId, count)

int CodeOf(const std::string& answer) {
    return RestEnvelope::ResultCode(RestEnvelope::ParseObject(answer), "c");
}

TEST(RestEnvelope, ResultCodeReadsIntegersAndIntegerTextsOnly) {
    // A missing or null code means 0. Texts may carry spaces or a sign, so " -7 " gives -7, but
    // "12abc" is no integer and gives 0. 3.0 has a whole value and counts as 3, while 3.5 does
    // not. Numbers outside 32 bits give 0 instead of wrapping: 2147483648 must not turn into a
    // negative code, nor 18446744073709551615 into -1.
    const std::pair<const char*, int> cases[] = {
        {R"({"c":0})", 0},
        {R"({"d":1})", 0},
        {R"({"c":null})", 0},
        {R"({"c":3002})", 3002},
        {R"({"c":-10000})", -10000},
        {R"({"c":"0"})", 0},
        {R"({"c":"2003"})", 2003},
        {R"({"c":" -7 "})", -7},
        {R"({"c":"+5"})", 5},
        {R"({"c":"12abc"})", 0},
        {R"({"c":""})", 0},
        {R"({"c":"busy"})", 0},
        {R"({"c":3.0})", 3},
        {R"({"c":3.5})", 0},
        {R"({"c":true})", 0},
        {R"({"c":[1]})", 0},
        {R"({"c":{"v":1}})", 0},
        {R"({"c":2147483647})", 2147483647},
        {R"({"c":2147483648})", 0},
        {R"({"c":-2147483649})", 0},
        {R"({"c":"99999999999"})", 0},
        {R"({"c":18446744073709551615})", 0},
        {R"({"c":1e300})", 0},
    };
    for (const auto& [answer, code] : cases) {
        EXPECT_EQ(CodeOf(answer), code) << answer;
    }
}

TEST(RestEnvelope, OtherKeyNamesAreHonoured) {
    // Both keys are present, so a reader that ignored the name and took "c" would return 1.
    EXPECT_EQ(RestEnvelope::ResultCode(RestEnvelope::ParseObject(R"({"c":1,"code":5})"), "code"), 5);
    EXPECT_EQ(RestEnvelope::Convert<int>(R"({"data":4,"d":9})", std::nullopt, "data"), 4);
}

TEST(RestEnvelope, AnswersThatAreNotObjectsAreParseErrors) {
    // Valid JSON of another kind, such as 42 or null, is refused just like broken text. The last
    // case opens 200000 arrays and closes none, and it has to end in the same orderly error, not
    // in an exhausted stack.
    const std::string cases[] = {"",
                                 "not json",
                                 "[1,2]",
                                 "\"text\"",
                                 "42",
                                 "null",
                                 R"({"c":0)",
                                 std::string(RestEnvelope::MaxNesting + 1, '[') + "0" +
                                     std::string(RestEnvelope::MaxNesting + 1, ']'),
                                 "{\"a\":" + std::string(200000, '[')};
    for (const auto& answer : cases) {
        try {
            (void)RestEnvelope::ParseObject(answer);
            // Only the first 40 characters are printed, since one of the answers is over 200000
            // long.
            ADD_FAILURE() << "accepted: " << answer.substr(0, 40);
        } catch (const NetworkException& e) {
            EXPECT_EQ(e.Code(), -3) << answer.substr(0, 40);
        }
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_NO_THROW((void)RestEnvelope::ParseObject("{\"s\":\"" + std::string(500, '[') + "\"}"));
}

TEST(RestEnvelope, TextResultWithoutPathIsTheWholeAnswer) {
    const std::string answer = R"({"c":0,"m":"msg","d":{"x":1}})";
    // For a text result, no path and an empty path mean the same: the answer comes back unchanged,
    // even when it has no "d" at all, as in the third check.
    EXPECT_EQ(RestEnvelope::Convert<std::string>(answer, std::nullopt, "d"), answer);
    EXPECT_EQ(RestEnvelope::Convert<std::string>(answer, std::string(), "d"), answer);
    EXPECT_EQ(RestEnvelope::Convert<std::string>(R"({"code":"0","data":{}})", std::nullopt, "d"),
              R"({"code":"0","data":{}})");
}

TEST(RestEnvelope, ScalarResultsTakeTheValueOfTheirOwnKind) {
    EXPECT_EQ(RestEnvelope::Convert<std::string>(R"({"d":"plain"})", "d", "d"), "plain");
    // An object asked for as text keeps the order b, a. The JSON library's default object type
    // would sort the keys and give a, b.
    EXPECT_EQ(RestEnvelope::Convert<std::string>(R"({"d":{"b":2,"a":1}})", "d", "d"), R"({"b":2,"a":1})");
    EXPECT_EQ(RestEnvelope::Convert<int32_t>(R"({"d":-12})", std::nullopt, "d"), -12);
    EXPECT_EQ(RestEnvelope::Convert<int64_t>(R"({"d":9000000000})", std::nullopt, "d"), 9000000000LL);
    EXPECT_TRUE(RestEnvelope::Convert<bool>(R"({"d":true})", std::nullopt, "d"));

    // Nothing is converted to fit: 9000000000 exceeds 32 bits, and the text "12" is refused here
    // although a result code may be written as text.
    const char* misfits[] = {R"({"d":9000000000})", R"({"d":"12"})", R"({"d":1.5})", R"({"d":null})",
                             R"({"d":true})"};
    for (const char* answer : misfits) {
        EXPECT_THROW((void)RestEnvelope::Convert<int32_t>(answer, std::nullopt, "d"), NetworkException)
            << answer;
    }
    EXPECT_THROW((void)RestEnvelope::Convert<bool>(R"({"d":1})", std::nullopt, "d"), NetworkException);
    // This is the largest unsigned 64-bit number; a signed result cannot hold it, and a plain cast
    // would yield -1.
    EXPECT_THROW((void)RestEnvelope::Convert<int64_t>(R"({"d":18446744073709551615})", std::nullopt, "d"),
                 NetworkException);
}

TEST(RestEnvelope, RecordsAreReadFromDataOrFromAPath) {
    const std::string answer = R"({"c":0,"d":{"reward":{"rewardId":"gold","count":3},"list":[1]}})";
    // A path starts at the root of the answer, not at the data key, so it has to name "d" itself:
    // "d.reward" steps into "d" and then into "reward".
    const Reward reward = RestEnvelope::Convert<Reward>(answer, "d.reward", "d");
    EXPECT_EQ(reward.rewardId, "gold");
    EXPECT_EQ(reward.count, 3);
    EXPECT_EQ(RestEnvelope::Convert<int>(answer, "d.reward.count", "d"), 3);
    EXPECT_EQ(
        RestEnvelope::Convert<Reward>(R"({"d":{"rewardId":"x","count":1}})", std::nullopt, "d").rewardId,
        "x");

    // In turn: a key that does not exist, an index into an array, a step below the number 3, and
    // an unknown first key. Paths walk through objects only.
    const char* badPaths[] = {"d.missing", "d.list.0", "d.reward.count.deeper", "x"};
    for (const char* path : badPaths) {
        try {
            (void)RestEnvelope::Convert<int>(answer, std::string(path), "d");
            ADD_FAILURE() << path;
        } catch (const NetworkException& e) {
            EXPECT_EQ(e.Code(), -3) << path;
        }
    }
}

TEST(RestEnvelope, NullDataIsAnAbsentOptionalRecordOrAnEmptyRecord) {
    EXPECT_EQ(RestEnvelope::Convert<std::optional<Reward>>(R"({"c":0,"d":null})", std::nullopt, "d"),
              std::nullopt);
    const auto present = RestEnvelope::Convert<std::optional<Reward>>(R"({"d":{"rewardId":"r","count":2}})",
                                                                      std::nullopt, "d");
    // The next line dereferences the optional, which is undefined when it is empty, so the test
    // must stop here in that case.
    ASSERT_TRUE(present);
    EXPECT_EQ(present->count, 2);

    // "No data" for a record: the record with nothing set.
    for (const auto& [answer, path] :
         {std::pair<const char*, std::optional<std::string>>{R"({"c":0,"d":null})", std::nullopt},
          {R"({"d":{"r":null}})", "d.r"}}) {
        // A plain record cannot say "absent", so null gives a Reward with its defaults, whether
        // null was found under the data key or at the end of a path.
        const Reward empty = RestEnvelope::Convert<Reward>(answer, path, "d");
        EXPECT_EQ(empty.rewardId, "") << answer;
        EXPECT_EQ(empty.count, 0) << answer;
    }

    // A missing "d" is an error, unlike a null one. The number 5 for a text field and an array for
    // a record must also surface as NetworkException, since another exception type would escape
    // the handler below and fail the test.
    const char* misfits[] = {R"({"c":0})", R"({"d":{"rewardId":5,"count":1}})", R"({"d":[1,2]})"};
    for (const char* answer : misfits) {
        try {
            (void)RestEnvelope::Convert<Reward>(answer, std::nullopt, "d");
            ADD_FAILURE() << answer;
        } catch (const NetworkException& e) {
            EXPECT_EQ(e.Code(), -3) << answer;
        }
    }
}

} // namespace
