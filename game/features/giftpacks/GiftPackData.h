#pragma once

#include "game/model/RewardData.h"
#include "store/pay/KorvProductInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

enum class GiftPackType : int32_t { None = 0, player_lv_grow = 1, box_lv_grow = 2 };

enum class GiftPackRewardsState : int32_t {
    None = 0,
    Incomplete = 1,       // the milestone is still ahead
    Receive = 2,          // the normal reward can be collected
    ContinueReceived = 3, // normal reward collected, advanced reward still open
    CompleteReceive = 4,  // both collected
};

// "player_lv_grow", "box_lv_grow", "None".
std::string GiftPackTypeName(GiftPackType type);
std::string GiftPackRewardsStateName(GiftPackRewardsState state);

// One row of a pack's screen.
struct GiftPackRewardsItemInfo {
    int32_t Index = 0; // position in the pack's "progressList"
    std::string Desc;
    RewardData NormalRewards;
    RewardData AdvancedRewards;
    GiftPackRewardsState State = GiftPackRewardsState::Incomplete;
    // False when the server's milestone or a reward text could not be read: the row shows as
    // not reached and is never collected.
    bool Readable = true;

    // "Index:{0} Desc:{1} NormalRewards:{2} AdvancedRewards:{3} State:{4}"
    std::string ToString() const;
};

struct GiftPackData {
    std::vector<GiftPackRewardsItemInfo> GiftPackRewardsList;

    std::string ToString() const;
};

// What the gift pack screen draws.
struct GiftPackUIData {
    std::string GiftPackDesc;
    GiftPackType PackType = GiftPackType::player_lv_grow;
    std::map<GiftPackType, bool> PurchasedState{{GiftPackType::player_lv_grow, false},
                                                {GiftPackType::box_lv_grow, false}};
    std::map<GiftPackType, GiftPackData> PackInfo{{GiftPackType::player_lv_grow, {}},
                                                  {GiftPackType::box_lv_grow, {}}};
    // The store product of each pack; absent while the payment flow does not know it (no price).
    std::map<GiftPackType, std::optional<KorvProductInfo>> PackageProductInfo{
        {GiftPackType::player_lv_grow, std::nullopt}, {GiftPackType::box_lv_grow, std::nullopt}};

    std::string ToString() const;
};

} // namespace KestroCat::Model
