/*
 * Converts the claimed chapters and the growth pack rows to JSON text and back. Each Encode
 * function has a Decode function that reads its output, so the bit values and the order of the
 * rows are a stored format: changing them changes the meaning of rows already written.
 */
#include "server/storage/StoredRecords.h"

#include <nlohmann/json.hpp>

namespace KestroCatServer {

namespace {

constexpr int GiftPackNormalBit = 1;
constexpr int GiftPackAdvancedBit = 2;

} // namespace

std::string EncodeClaimedChapters(const std::set<int>& claimed) {
    return nlohmann::json(claimed).dump();
}

std::set<int> DecodeClaimedChapters(std::string_view text) {
    std::set<int> claimed;
    for (const auto& chapter : nlohmann::json::parse(text)) {
        claimed.insert(chapter.get<int>());
    }
    return claimed;
}

std::string EncodeGiftPackRows(const GiftPackState& state) {
    nlohmann::json received = nlohmann::json::array();
    for (size_t i = 0; i < state.rec.size(); ++i) {
        // A row with both rewards collected is stored as 3, one with only the advanced reward as
        // 2. vipRec is indexed by rec's size, so it must be at least as long.
        received.push_back((state.rec[i] ? GiftPackNormalBit : 0) |
                           (state.vipRec[i] ? GiftPackAdvancedBit : 0));
    }
    return received.dump();
}

void DecodeGiftPackRows(std::string_view text, GiftPackState& state) {
    const auto received = nlohmann::json::parse(text);
    // The caller's sizes set the limit: with 5 rows sized and 3 stored, rows 3 and 4 stay
    // untouched, and stored rows beyond the sizes are ignored.
    for (size_t i = 0; i < state.rec.size() && i < state.vipRec.size() && i < received.size(); ++i) {
        const int bits = received[i].get<int>();
        state.rec[i] = (bits & GiftPackNormalBit) != 0;
        state.vipRec[i] = (bits & GiftPackAdvancedBit) != 0;
    }
}

} // namespace KestroCatServer
