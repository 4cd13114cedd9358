/*
 * Keeps the list of order numbers as one JSON array under a single key of the device store.
 * Nothing is cached in memory: Add and Remove each load the list, change it and write the whole of
 * it back, and only when it really changed.
 */
#include "store/pay/UnverifiedOrders.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace KestroCat::Manager::UnverifiedOrders {

namespace {

void Store(const std::vector<std::string>& orders) {
    auto& store = Engine::KeyValueStore::Instance();
    // An empty list deletes the key, which Load then reads as no orders.
    if (orders.empty()) {
        store.DeleteKey(StoreKey);
    } else {
        store.SetString(StoreKey, nlohmann::json(orders).dump());
    }
    if (!store.Save()) {
        Engine::Log::Error("PaySDK the unverified orders could not be written");
    }
}

} // namespace

std::vector<std::string> Load() {
    const std::string text = Engine::KeyValueStore::Instance().GetString(StoreKey);
    if (text.empty()) {
        return {};
    }
    // Malformed text does not throw here; it gives a value that is not an array and ends in the
    // warning below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> orders;
    if (!json.is_array()) {
        Engine::Log::Warning("PaySDK the stored unverified orders are not a list; ignored");
        return orders;
    }
    for (const auto& entry : json) {
        if (entry.is_string() && !entry.get<std::string>().empty()) {
            orders.push_back(entry.get<std::string>());
        }
    }
    return orders;
}

void Add(const std::string& orderNum) {
    auto orders = Load();
    if (std::find(orders.begin(), orders.end(), orderNum) == orders.end()) {
        orders.push_back(orderNum);
        Store(orders);
    }
}

void Remove(const std::string& orderNum) {
    auto orders = Load();
    // For A, B, A with A removed, B moves to the front and end points behind it, so the erase
    // drops two entries. Without a match end equals orders.end() and nothing is written.
    const auto end = std::remove(orders.begin(), orders.end(), orderNum);
    if (end != orders.end()) {
        orders.erase(end, orders.end());
        Store(orders);
    }
}

} // namespace KestroCat::Manager::UnverifiedOrders
