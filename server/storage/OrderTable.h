#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// Orders of the payment service, and the signs of signed requests already used.
class OrderTable {
public:
    OrderTable() = delete;

    struct Order {
        std::string orderNum;
        std::string casId; // the account the order was created for
        std::string placementId;
        std::string productId;
        int64_t createdMs = 0;
        std::string creditedUnionId; // empty until credited
        int64_t creditedMs = 0;
    };

    static void Create(SQLite::Database& db, const Order& order);
    static std::optional<Order> Find(SQLite::Database& db, const std::string& orderNum);
    static void MarkCredited(SQLite::Database& db, const std::string& orderNum, const std::string& unionId,
                             int64_t nowMs);
    // The products of the orders credited to the player, first purchase first, each once.
    static std::vector<std::string> CreditedProducts(SQLite::Database& db, const std::string& unionId);

    // Records a sign; false when it was used before. Signs older than `forgetBeforeMs`
    // are dropped first: their request time is outside the window anyway.
    static bool UseSign(SQLite::Database& db, const std::string& sign, int64_t nowMs, int64_t forgetBeforeMs);
};

} // namespace KestroCatServer
