/*
 * Drives a running test server over HTTP and checks the answers game clients depend on. Most tests
 * post a JSON body as some player and read the envelope that comes back: "c" is the result code,
 * "m" the message and "d" the data. Every test makes its own ServerUnderTest, so levels, counters
 * and the clock start afresh. Time passes only where a test moves peer.now, which the daily
 * allowance and the elapsed times are measured against.
 */
#include "framework/util/StringExtension.h"
#include "game/protocol/RestPaths.h"
#include "tests/server/TestPeer.h"

#include <numeric>

#include <gtest/gtest.h>
#include <httplib.h>

namespace KestroCatServerTest::GameApiTests {

namespace {

// The mean rarity of a draw, counting rarities from 1: odds of {0.5, 0.5} give 0.5 * 1 + 0.5 * 2 =
// 1.5. It turns a whole row of odds into one number that two box levels can be compared by.
double ExpectedRarity(const nlohmann::json& odds) {
    double sum = 0;
    for (size_t i = 0; i < odds.size(); ++i) {
        sum += odds[i].get<double>() * static_cast<double>(i + 1);
    }
    return sum;
}

// Walks the path table shared with the game code, so a path added there without a handler on the
// server fails here.
TEST(GameApi, ServesEveryPathOfTheSharedTable) {
    ServerUnderTest peer;
    for (const auto path : KestroCat::Protocol::GameRestPaths) {
        EXPECT_EQ(peer.HttpStatus(std::string(path)), 200) << path;
    }
    using namespace KestroCat::Protocol::RestPath;
    // These two need only exist: the plain request sent here may be refused for its content, so
    // any status but 404 will do.
    for (const auto path : {AccountRequestToken, AccountDeviceLogin}) {
        EXPECT_NE(peer.HttpStatus(std::string(path)), 404) << path;
    }
    // One of the real paths with letters added, so a route that matched by prefix would wrongly
    // answer it.
    EXPECT_EQ(peer.HttpStatus("/kestro/v1/indexes"), 404);
}

TEST(GameApi, MainPageDataShape) {
    ServerUnderTest peer;
    const auto answer = peer.Post("/kestro/v1/index", nullptr, "player-1");
    ASSERT_EQ(answer["c"], 0) << answer;
    const auto& d = answer["d"];
    EXPECT_TRUE(d["user_equip"].is_string());
    EXPECT_EQ(d["hostInfo"], "127.0.0.1");
    EXPECT_TRUE(d["task_version"].is_number_integer());

    const auto& rows = d["blind_box"];
    ASSERT_EQ(rows.size(), 30u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // Levels count from 1 while the array counts from 0, so rows must arrive sorted and
        // without gaps.
        EXPECT_EQ(row["level"], static_cast<int>(i + 1));
        EXPECT_GE(row["step"].get<int>(), 1);
        EXPECT_LE(row["step"].get<int>(), 5);
        const auto& odds = row["levelRarityList"];
        ASSERT_EQ(odds.size(), 9u);
        double sum = 0;
        for (const auto& p : odds) {
            EXPECT_GE(p.get<double>(), 0.0);
            sum += p.get<double>();
        }
        // The odds are decimal fractions added up as doubles, so the sum may miss 1 by a rounding
        // error.
        EXPECT_NEAR(sum, 1.0, 1e-9);
        // Each level must cost more, take longer and draw better on average than the one before.
        // Only the average is compared, so a single rarity's chance may fall from one level to the
        // next.
        if (i > 0) {
            const auto& previous = rows[i - 1];
            EXPECT_GT(row["coin"].get<int>(), previous["coin"].get<int>());
            EXPECT_GT(row["upgradePeriods"].get<int64_t>(), previous["upgradePeriods"].get<int64_t>());
            EXPECT_GT(ExpectedRarity(odds), ExpectedRarity(previous["levelRarityList"]));
        }
    }

    ASSERT_FALSE(d["tasks_data"].empty());
    for (const auto& task : d["tasks_data"]) {
        EXPECT_TRUE(task["taskId"].is_number_integer());
        EXPECT_TRUE(task["desc"].get<std::string>().find('/') != std::string::npos) << "a localization term";
        EXPECT_TRUE(task["conditionValue"].is_string());
        // Type and count are parallel arrays, read by the same index.
        EXPECT_EQ(task["rewardType"].size(), task["rewardMapCount"].size());
    }

    const auto& benefits = d["user_benefits"];
    ASSERT_EQ(benefits.size(), 2u);
    EXPECT_EQ(benefits[0]["id"], 1);
    EXPECT_EQ(benefits[1]["id"], 2);
    for (const auto& b : benefits) {
        EXPECT_EQ(b["useNum"], 0);
        EXPECT_EQ(b["lastTime"].get<int64_t>(), peer.now.load()) << "never used: elapsed since the epoch";
    }
}

// The codes tell the refusals apart: 1001 for a null player id, 1000 for a request that is wrong
// in itself, 2001 for a valid one whose condition is not met yet.
TEST(GameApi, EnvelopeRefusals) {
    ServerUnderTest peer;
    EXPECT_EQ(peer.Post("/kestro/v1/index", nullptr, std::nullopt)["c"], 1001) << "null unionId";
    EXPECT_EQ(peer.HttpStatus("/kestro/v1/nothing-here"), 404);

    const auto missing = peer.Post("/kestro/level/v1/reward", nlohmann::json::object(), "p");
    EXPECT_EQ(missing["c"], 1000);
    EXPECT_NE(missing["m"].get<std::string>().find("chapterId"), std::string::npos);
    const auto wrongType = peer.Post("/kestro/level/v1/reward", {{"chapterId", "three"}}, "p");
    EXPECT_EQ(wrongType["c"], 1000);
    EXPECT_EQ(peer.Post("/kestro/level/v1/reward", {{"chapterId", 3}}, "p")["c"], 2001) << "not passed yet";
    // Chapter 999 gets 1000 where chapter 3 got 2001, so a chapter outside the range is refused as
    // a bad value and not as one still to be passed.
    EXPECT_EQ(peer.Post("/kestro/level/v1/reward", {{"chapterId", 999}}, "p")["c"], 1000);
}

// Whole numbers of 2^63 and above arrive as unsigned JSON numbers; each is refused naming its key,
// not read as a wrapped negative that some later check answers for.
TEST(GameApi, WholeNumbersPastTheSignedRangeAreRefusedByName) {
    ServerUnderTest peer;
    // Cast to a signed 64-bit number this would become -1; 2^63, the smallest value that no longer
    // fits, would become the most negative one.
    constexpr uint64_t Max = UINT64_MAX;
    constexpr uint64_t TwoTo63 = uint64_t{1} << 63;
    const struct {
        const char* path;
        nlohmann::json body;
        const char* key;
    } cases[] = {
        {"/kestro/level/v1/reward", {{"chapterId", Max}}, "chapterId"},
        {"/kestro/benefits/v1/update", {{"bId", Max}, {"videoType", 1}}, "bId"},
        {"/order/v1/buy-production",
         {{"unionId", "p"}, {"kestroProductId", "gold1"}, {"requestTime", Max}, {"sign", "00"}},
         "requestTime"},
        {"/order/v1/saveOrder",
         {{"unionId", "p"}, {"casId", "p"}, {"orderNum", "UCN1"}, {"requestTime", TwoTo63}, {"sign", "00"}},
         "requestTime"},
    };
    for (const auto& c : cases) {
        const auto answer = peer.Post(c.path, c.body, "p");
        EXPECT_EQ(answer["c"], 1000) << c.path << " " << answer;
        // The whole message is compared. The order rows also carry a bad sign, so this holds only
        // if the number is judged before the signature.
        EXPECT_EQ(answer["m"], std::string("\"") + c.key + "\" is out of range") << c.path << " " << answer;
    }
    // The largest signed value is still a whole number the endpoint judges itself.
    const auto largest = peer.Post("/kestro/level/v1/reward", {{"chapterId", uint64_t{INT64_MAX}}}, "p");
    EXPECT_EQ(largest["c"], 1000);
    // The same wording as above, though this value does fit a signed number: here it is the
    // chapter range that refuses it.
    EXPECT_EQ(largest["m"], "\"chapterId\" is out of range") << largest;
}

// A kept-alive idle connection would hold the server's shutdown until it timed out.
TEST(GameApi, EachConnectionClosesAfterItsAnswer) {
    ServerUnderTest peer;
    httplib::Client client("127.0.0.1", peer.ports.http);
    // The client asks to keep the connection, so a "close" in the answer is the server's own
    // decision.
    client.set_keep_alive(true);
    for (const char* path : {"/kestro/v1/index", "/api/rt"}) {
        const auto response =
            client.Post(path, {{"atVo", R"({"unionId":"p"})"}}, std::string("{}"), "application/json");
        ASSERT_TRUE(response) << path;
        EXPECT_EQ(response->get_header_value("Connection"), "close") << path;
    }
}

TEST(GameApi, BenefitCounterStopsAtTheDailyAllowance) {
    ServerUnderTest peer;
    peer.SetLevel("p", 20); // the daily reward's minimum level
    const auto first = peer.Post("/kestro/benefits/v1/update", {{"bId", 1}, {"videoType", 1}}, "p");
    ASSERT_EQ(first["c"], 0) << first;
    EXPECT_EQ(first["d"]["benefitsResult"], true);
    // The clock has not moved since the first use, so the day's allowance is spent. The refusal is
    // a false in the data.
    EXPECT_EQ(
        peer.Post("/kestro/benefits/v1/update", {{"bId", 1}, {"videoType", 1}}, "p")["d"]["benefitsResult"],
        false);
    peer.now += 5000;
    const auto benefits = peer.Post("/kestro/v1/index", nullptr, "p")["d"]["user_benefits"];
    EXPECT_EQ(benefits[0]["useNum"], 1);
    // For a benefit already used this is the time since that use, not a timestamp: the clock moved
    // on by 5000, so it reads 5000.
    EXPECT_EQ(benefits[0]["lastTime"], 5000);
    // A full day in milliseconds, which lands on another date whatever the time of day was.
    peer.now += 86400000;
    EXPECT_EQ(
        peer.Post("/kestro/benefits/v1/update", {{"bId", 1}, {"videoType", 1}}, "p")["d"]["benefitsResult"],
        true);
}

TEST(GameApi, OrdersCheckTheirSignature) {
    ServerUnderTest peer;
    nlohmann::ordered_json order;
    order["unionId"] = "p";
    order["casId"] = "c";
    order["orderNum"] = "n1";
    order["requestTime"] = 1700000000;
    // The signed text is the four values above run together in their order: "p" + "c" + "n1" +
    // "1700000000".
    order["sign"] = KorvFramework::Extensions::StringExtension::Sha256Hex("pcn11700000000");
    // Dumping and parsing turns the ordered_json into the plain json type that Post is given
    // elsewhere. With a matching signature the answer is 100014, a different code from the one for
    // a bad signature; this test never created order n1.
    EXPECT_EQ(peer.Post("/order/v1/saveOrder", nlohmann::json::parse(order.dump()), "p")["c"], 100014);
    order["sign"] = std::string(64, '0');
    EXPECT_EQ(peer.Post("/order/v1/saveOrder", nlohmann::json::parse(order.dump()), "p")["c"], 1000);
    const auto shop = peer.Post("/order/v1/shopCenter", nullptr, "p");
    EXPECT_TRUE(shop["d"]["transactionRecord"].is_array());
    EXPECT_TRUE(shop["d"]["shopDiamond2Coin"].is_array());
}

} // namespace

} // namespace KestroCatServerTest::GameApiTests
