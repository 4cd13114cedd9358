#pragma once

#include "store/pay/KorvProductInfo.h"
#include "store/pay/ProductType.h"

#include <string>
#include <string_view>
#include <vector>

namespace KorvFramework::Utility {
class Settings;
}

namespace KestroCat::Define {

// The real-money products of the game. The payment application id and the eight placement ids
// are deployment values issued by the payment service: they come from the settings ("[pay]"),
// installed once at start-up; the account-service client id is the game service settings' one.
// Main thread only.
struct KorvPayDefine {
    // Each "pay.<key>" in the settings, 32 lowercase hexadecimal characters.
    std::string KorvPayAppId;             // app_id
    std::string Diamond_Purchase60;       // diamond_purchase60
    std::string Diamond_Purchase300;      // diamond_purchase300
    std::string Diamond_Purchase680;      // diamond_purchase680
    std::string Diamond_Purchase1280;     // diamond_purchase1280
    std::string Diamond_Purchase3280;     // diamond_purchase3280
    std::string Diamond_Purchase6480;     // diamond_purchase6480
    std::string Package_Chest_LevelUp;    // package_chest_levelup
    std::string Package_Character_Growth; // package_character_growth

    // A missing or malformed value is logged as a warning naming its key (never the value) and
    // left empty: its product is then unknown to the payment SDK and left out of the store.
    static KorvPayDefine FromSettings(const KorvFramework::Utility::Settings& settings);
    static void Install(KorvPayDefine define);
    static const KorvPayDefine& Current();

    // The account service's client id (GameServiceSettings, replaced by local play's own).
    static const std::string& CASClientId();

    // New records on every call, in catalogue order; Desc is "Store/DiamondDesc" with the count.
    static std::vector<Model::KorvProductInfo> GetDiamondList();
    // The two growth packages, each with only its ProductId.
    static std::vector<Model::KorvProductInfo> GeGrowthPackageList();
    // Diamond or GrowthPackage: that list; anything else: empty.
    static std::vector<Model::KorvProductInfo> GetProductIdList(Model::ProductType type);

    // The localization term that describes a gold product, or empty for an id not in the table.
    static std::string_view StoreCoinDescTerm(std::string_view kestroProductId);
};

} // namespace KestroCat::Define
