#include "server/storage/OrderTable.h"

#include "server/storage/StatementCache.h"

namespace KestroCatServer {

void OrderTable::Create(SQLite::Database& db, const Order& order) {
    auto q = StatementCache::Prepare(
        db, "INSERT INTO orders (order_num, cas_id, placement_id, product_id, created_ms) "
            "VALUES (?, ?, ?, ?, ?)");
    q->bind(1, order.orderNum);
    q->bind(2, order.casId);
    q->bind(3, order.placementId);
    q->bind(4, order.productId);
    q->bind(5, static_cast<int64_t>(order.createdMs));
    q->exec();
}

std::optional<OrderTable::Order> OrderTable::Find(SQLite::Database& db, const std::string& orderNum) {
    auto q = StatementCache::Prepare(
        db, "SELECT order_num, cas_id, placement_id, product_id, created_ms FROM orders WHERE order_num = ?");
    q->bind(1, orderNum);
    if (!q->executeStep()) {
        return std::nullopt;
    }
    Order order;
    order.orderNum = q->getColumn(0).getString();
    order.casId = q->getColumn(1).getString();
    order.placementId = q->getColumn(2).getString();
    order.productId = q->getColumn(3).getString();
    order.createdMs = q->getColumn(4).getInt64();
    return order;
}

bool OrderTable::Credit(SQLite::Database& db, const std::string& orderNum, const std::string& unionId,
                        const std::string& productId, int64_t nowMs) {
    auto q = StatementCache::Prepare(
        db, "INSERT INTO order_credits (order_num, union_id, product_id, credited_ms) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (order_num) DO NOTHING");
    q->bind(1, orderNum);
    q->bind(2, unionId);
    q->bind(3, productId);
    q->bind(4, static_cast<int64_t>(nowMs));
    return q->exec() == 1;
}

std::vector<std::string> OrderTable::CreditedProducts(SQLite::Database& db, const std::string& unionId) {
    auto q = StatementCache::Prepare(
        db, "SELECT product_id FROM order_credits WHERE union_id = ? GROUP BY product_id "
            "ORDER BY MIN(credited_ms), product_id");
    q->bind(1, unionId);
    std::vector<std::string> products;
    while (q->executeStep()) {
        products.push_back(q->getColumn(0).getString());
    }
    return products;
}

bool OrderTable::UseSign(SQLite::Database& db, const std::string& sign, int64_t nowMs,
                         int64_t forgetBeforeMs) {
    auto forget = StatementCache::Prepare(db, "DELETE FROM used_signs WHERE used_ms < ?");
    forget->bind(1, static_cast<int64_t>(forgetBeforeMs));
    forget->exec();
    auto q = StatementCache::Prepare(db, "INSERT OR IGNORE INTO used_signs (sign, used_ms) VALUES (?, ?)");
    q->bind(1, sign);
    q->bind(2, static_cast<int64_t>(nowMs));
    return q->exec() == 1;
}

} // namespace KestroCatServer
