/*
 * Turns the gift pack enums and view model structs into readable text, each struct's ToString
 * building on those of the parts it holds.
 */
#include "game/features/giftpacks/GiftPackData.h"

#include <fmt/format.h>

namespace KestroCat::Model {

std::string GiftPackTypeName(GiftPackType type) {
    switch (type) {
    case GiftPackType::player_lv_grow:
        return "player_lv_grow";
    case GiftPackType::box_lv_grow:
        return "box_lv_grow";
    case GiftPackType::None:
        // None shares the final return with values outside the enum, so the function yields a name
        // for any input. Leaving out a default case lets compilers warn when a new enumerator is
        // not handled.
        break;
    }
    return "None";
}

std::string GiftPackRewardsStateName(GiftPackRewardsState state) {
    switch (state) {
    case GiftPackRewardsState::Incomplete:
        return "Incomplete";
    case GiftPackRewardsState::Receive:
        return "Receive";
    case GiftPackRewardsState::ContinueReceived:
        return "ContinueReceived";
    case GiftPackRewardsState::CompleteReceive:
        return "CompleteReceive";
    case GiftPackRewardsState::None:
        break;
    }
    return "None";
}

std::string GiftPackRewardsItemInfo::ToString() const {
    return fmt::format("Index:{} Desc:{} NormalRewards:{} AdvancedRewards:{} State:{}", Index, Desc,
                       NormalRewards.ToString(), AdvancedRewards.ToString(), GiftPackRewardsStateName(State));
}

std::string GiftPackData::ToString() const {
    std::string rows;
    for (const auto& row : GiftPackRewardsList) {
        // The comma goes before each row but the first, so an empty list leaves nothing after the
        // label.
        rows += (rows.empty() ? "" : ",") + row.ToString();
    }
    return "GiftPackRewardsList:" + rows;
}

std::string GiftPackUIData::ToString() const {
    std::string purchased, packs, products;
    // The map iterates in the order of the enum values, so player_lv_grow comes before
    // box_lv_grow; the flag prints as true or false.
    for (const auto& [type, bought] : PurchasedState) {
        purchased += fmt::format("{}{}:{}", purchased.empty() ? "" : ",", GiftPackTypeName(type), bought);
    }
    for (const auto& [type, data] : PackInfo) {
        packs += fmt::format("{}{}:{}", packs.empty() ? "" : ",", GiftPackTypeName(type), data.ToString());
    }
    for (const auto& [type, product] : PackageProductInfo) {
        // A pack without a store product still gets its entry, printed as "none".
        products += fmt::format("{}{}:{}", products.empty() ? "" : ",", GiftPackTypeName(type),
                                product ? product->ToString() : "none");
    }
    return fmt::format("GiftPackDesc:{} PackType:{} PurchasedState:{} PackInfo:{} PackageProductInfo:{}",
                       GiftPackDesc, GiftPackTypeName(PackType), purchased, packs, products);
}

} // namespace KestroCat::Model
