#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace KestroCatServer {

// The value types the storage hands out besides PlayerRecord; the same for every back end.

// A player's adventure progress: levels passed (in chain order), chapter rewards claimed,
// and the sweeps of the current game day.
struct AdventureProgress {
    int passed = 0;
    std::set<int> claimed;
    int64_t sweepDay = 0;
    int sweepsUsed = 0; // on sweepDay

    int SweepsUsedOn(int64_t day) const { return sweepDay == day ? sweepsUsed : 0; }
};

// Per-day use counter of one of the player's benefits (daily reward, advert speed-up).
struct BenefitCounter {
    int useNum = 0;        // uses on the current game day
    int64_t lastUseMs = 0; // 0 = never used
};

// One player's state of one growth pack: bought or not, and per row what was collected.
struct GiftPackState {
    bool vip = false;
    std::vector<bool> rec;    // normal reward collected, by row
    std::vector<bool> vipRec; // advanced reward collected, by row
};

// An order of the payment service.
struct StoredOrder {
    std::string orderNum;
    std::string casId; // the account the order was created for
    std::string placementId;
    std::string productId;
    int64_t createdMs = 0;
};

enum class RequestTokenUse { Accepted, Unknown, Used, Expired };

// Growth pack rows are stored as one bit set per row.
inline constexpr int GiftPackNormalBit = 1;
inline constexpr int GiftPackAdvancedBit = 2;

} // namespace KestroCatServer
