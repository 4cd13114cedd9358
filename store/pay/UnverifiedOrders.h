#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace KestroCat::Manager {

// Order numbers of payments the game server has not yet verified, kept in the per-device store
// under "UNVERIFIEDPAYORDERS" (a JSON list of texts) so a paid order survives a failed
// verification and a restart. Each change is written at once. Main thread only.
namespace UnverifiedOrders {

inline constexpr std::string_view StoreKey = "UNVERIFIEDPAYORDERS";

// In the order they were added; an unreadable stored value is logged and reads as empty.
std::vector<std::string> Load();
// Adds the order unless it is there already.
void Add(const std::string& orderNum);
// Removes the order if it is there.
void Remove(const std::string& orderNum);

} // namespace UnverifiedOrders

} // namespace KestroCat::Manager
