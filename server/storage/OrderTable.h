#pragma once

#include "server/storage/StoredRecords.h"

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

    using Order = StoredOrder;

    static void Create(SQLite::Database& db, const Order& order);
    static std::optional<Order> Find(SQLite::Database& db, const std::string& orderNum);
    // Records the order's credit to the player; false, and nothing written, when the order was
    // credited before. The order number is the credit's primary key, so this holds for any
    // number of concurrent verifications of one order.
    static bool Credit(SQLite::Database& db, const std::string& orderNum, const std::string& unionId,
                       const std::string& productId, int64_t nowMs);
    // The products of the orders credited to the player, first purchase first, each once.
    static std::vector<std::string> CreditedProducts(SQLite::Database& db, const std::string& unionId);

    // Records a sign; false when it was used before. Signs older than `forgetBeforeMs`
    // are dropped first: their request time is outside the window anyway.
    static bool UseSign(SQLite::Database& db, const std::string& sign, int64_t nowMs, int64_t forgetBeforeMs);
};

} // namespace KestroCatServer
