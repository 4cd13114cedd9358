#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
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

// The columns every back end stores as text. The readers throw nlohmann::json::exception on a
// text of another shape.

// The chapters whose reward was claimed: a JSON array of their numbers.
std::string EncodeClaimedChapters(const std::set<int>& claimed);
std::set<int> DecodeClaimedChapters(std::string_view text);
// A growth pack's rows: a JSON array of one bit set per row (1 the normal reward collected,
// 2 the advanced one).
std::string EncodeGiftPackRows(const GiftPackState& state);
// Reads the rows into state.rec and state.vipRec as far as those are sized; rows past the text
// are left as they are.
void DecodeGiftPackRows(std::string_view text, GiftPackState& state);

} // namespace KestroCatServer
