#include "server/storage/Database.h"
#include "server/storage/OrderTable.h"
#include "tests/server/TestPeer.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

namespace KestroCatServerTest::StoreTests {

namespace {

constexpr const char* Diamond60 = "a0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5";

class Store : public ::testing::Test {
protected:
    ServerUnderTest peer;

    nlohmann::json Buy(const nlohmann::json& body, const std::string& player = "buyer") {
        return peer.Post("/order/v1/buy-production", body, player);
    }
    // An order of the sandbox payment service for the account `casId`.
    std::string NewOrder(const std::string& placement, const std::string& casId) {
        const auto answer =
            peer.Post("/sandbox/pay/v1/order",
                      {{"placementId", placement}, {"casId", casId}, {"developerExtra", "x"}}, std::nullopt);
        EXPECT_EQ(answer["c"], 0) << answer;
        return answer["d"]["orderNum"];
    }
};

TEST_F(Store, ShopCenterListsTheSixGoldProducts) {
    const auto shop = peer.Post("/order/v1/shopCenter", nullptr, "buyer")["d"];
    ASSERT_EQ(shop["shopDiamond2Coin"].size(), 6u);
    int lastPrice = 0;
    for (const auto& product : shop["shopDiamond2Coin"]) {
        const int price = product["currencyMap"]["diamond"];
        EXPECT_EQ(product["kestroProductId"], "shop_diamond2coin_" + std::to_string(price));
        EXPECT_GT(price, lastPrice);
        EXPECT_GT(product["rewardList"][0]["count"].get<int>(), 0);
        lastPrice = price;
    }
    EXPECT_TRUE(shop["transactionRecord"].empty());
}

TEST_F(Store, GoldPurchaseChecksSignTimeAndDiamonds) {
    const auto start = peer.Record("buyer");
    const int64_t t = peer.NowSeconds();
    auto badSign = BuyBody("buyer", "shop_diamond2coin_20", t);
    badSign["sign"] = std::string(64, 'a');
    struct Case {
        const char* what;
        nlohmann::json body;
        int code;
    };
    const Case refused[] = {
        {"bad sign", badSign, 1000},
        {"stale time", BuyBody("buyer", "shop_diamond2coin_20", t - 301), 100014},
        {"time ahead", BuyBody("buyer", "shop_diamond2coin_20", t + 301), 100014},
        {"another player's request", BuyBody("other", "shop_diamond2coin_20", t), 1000},
        {"unknown product", BuyBody("buyer", "shop_diamond2coin_7", t), 100014},
        {"too few diamonds", BuyBody("buyer", "shop_diamond2coin_1000", t), 3002},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(Buy(c.body)["c"], c.code) << c.what;
    }
    EXPECT_EQ(peer.Record("buyer"), start) << "refused purchases change nothing";

    const auto body = BuyBody("buyer", "shop_diamond2coin_20", t - 300);
    const auto bought = Buy(body);
    ASSERT_EQ(bought["c"], 0) << bought;
    EXPECT_EQ(bought["d"]["serverProductId"], "shop_diamond2coin_20");
    EXPECT_EQ(bought["d"]["diamond"], start.diamond - 20);
    EXPECT_EQ(bought["d"]["coin"], start.coin + 2000);
    EXPECT_EQ(bought["d"]["rewardCount"], 2000) << "the gold granted, for the reward pop-up";
    EXPECT_EQ(Buy(body)["c"], 100014) << "the same request again";
    EXPECT_EQ(peer.Record("buyer").diamond, start.diamond - 20) << "credited once";
}

TEST_F(Store, OrderIsCreditedOnceToItsOwner) {
    const auto buyer = peer.Record("buyer");
    peer.Record("thief");
    const std::string order = NewOrder(Diamond60, buyer.casId);
    const int64_t t = peer.NowSeconds();

    EXPECT_EQ(
        peer.Post("/order/v1/saveOrder", SaveOrderBody("buyer", buyer.casId, "sbxnothing", t), "buyer")["c"],
        100014)
        << "unknown order";
    EXPECT_EQ(peer.Post("/order/v1/saveOrder", SaveOrderBody("thief", buyer.casId, order, t), "thief")["c"],
              100014)
        << "an order of another account";
    EXPECT_EQ(
        peer.Post("/order/v1/saveOrder", SaveOrderBody("buyer", buyer.casId, order, t - 301), "buyer")["c"],
        100014)
        << "stale";

    const auto credited =
        peer.Post("/order/v1/saveOrder", SaveOrderBody("buyer", buyer.casId, order, t), "buyer");
    ASSERT_EQ(credited["c"], 0) << credited;
    EXPECT_EQ(credited["d"]["serverProductId"], "ads.diamond60");
    EXPECT_EQ(credited["d"]["diamond"], buyer.diamond + 60);
    EXPECT_EQ(credited["d"]["rewardCount"], 60);
    EXPECT_FALSE(credited["d"].contains("coin"));

    EXPECT_EQ(peer.Post("/order/v1/saveOrder", SaveOrderBody("buyer", buyer.casId, order, t), "buyer")["c"],
              100014)
        << "the same request again";
    peer.now += 1000;
    EXPECT_EQ(
        peer.Post("/order/v1/saveOrder", SaveOrderBody("buyer", buyer.casId, order, t + 1), "buyer")["c"],
        100014)
        << "the same order with a fresh sign";
    EXPECT_EQ(peer.Record("buyer").diamond, buyer.diamond + 60);
    EXPECT_EQ(peer.Post("/order/v1/shopCenter", nullptr, "buyer")["d"]["transactionRecord"],
              nlohmann::json::array({"ads.diamond60"}));
}

TEST_F(Store, SandboxRefusesUnknownPlacements) {
    EXPECT_EQ(
        peer.Post("/sandbox/pay/v1/order", {{"placementId", "nope"}, {"casId", "c"}}, std::nullopt)["c"],
        100014);
    EXPECT_EQ(peer.Post("/sandbox/pay/v1/order", {{"placementId", Diamond60}}, std::nullopt)["c"], 1000);
}

// The credit of an order is a row keyed by its number: a second credit of the same order writes
// nothing and says so, whoever asks, also for an order credited before the credits had their own
// table (a database of schema 3, migrated when it is opened).
TEST(StoreStorage, AnOrderIsCreditedOnceByItsKey) {
    using KestroCatServer::Database;
    using KestroCatServer::OrderTable;
    TempDir dir;
    const auto file = dir.Path() / "game.db";
    {
        SQLite::Database old(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        old.exec(R"sql(
            CREATE TABLE orders (
                order_num TEXT PRIMARY KEY NOT NULL, cas_id TEXT NOT NULL, placement_id TEXT NOT NULL,
                product_id TEXT NOT NULL, created_ms INTEGER NOT NULL,
                credited_union_id TEXT NOT NULL DEFAULT '', credited_ms INTEGER NOT NULL DEFAULT 0);
            CREATE INDEX orders_credited ON orders(credited_union_id);
            INSERT INTO orders VALUES ('old-paid', 'cas-1', 'p', 'ads.diamond300', 1, 'player-1', 5);
            INSERT INTO orders VALUES ('old-open', 'cas-1', 'p', 'ads.diamond60', 2, '', 0);
            PRAGMA user_version = 3;
        )sql");
    }
    Database database(file, false);
    database.Transaction([](SQLite::Database& db) {
        EXPECT_EQ(OrderTable::CreditedProducts(db, "player-1"), std::vector<std::string>{"ads.diamond300"});
        EXPECT_FALSE(OrderTable::Credit(db, "old-paid", "player-1", "ads.diamond300", 10))
            << "credited before";
        EXPECT_FALSE(OrderTable::Credit(db, "old-paid", "player-2", "ads.diamond300", 10))
            << "by another player";
        EXPECT_TRUE(OrderTable::Credit(db, "old-open", "player-1", "ads.diamond60", 11));
        EXPECT_FALSE(OrderTable::Credit(db, "old-open", "player-1", "ads.diamond60", 12)) << "the same again";
        EXPECT_EQ(OrderTable::CreditedProducts(db, "player-1"),
                  (std::vector<std::string>{"ads.diamond300", "ads.diamond60"}));
        EXPECT_TRUE(OrderTable::CreditedProducts(db, "player-2").empty());
        EXPECT_EQ(OrderTable::Find(db, "old-open")->productId, "ads.diamond60");
    });
}

TEST(StoreSettings, SandboxServiceIsOffUnlessAsked) {
    ServerUnderTest peer("[server]\nsandbox_payments = false\n");
    EXPECT_EQ(peer.HttpStatus("/sandbox/pay/v1/order"), 404);
}

} // namespace

} // namespace KestroCatServerTest::StoreTests
