/*
 * Reads the payment ids from the settings, holds the installed set and builds the product lists
 * from it. FromSettings checks each id separately, so one bad value leaves the others usable.
 * Install has to come before a list is built, because the lists take their ids from Current at the
 * moment of the call. Icons, prices and server ids come from fixed tables here.
 */
#include "store/pay/KorvPayDefine.h"

#include "engine/core/Log.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/util/Settings.h"
#include "game/core/config/GameServiceSettings.h"
#include "game/model/NumberText.h"

#include <array>
#include <utility>

namespace KestroCat::Define {

namespace {

using KorvFramework::Extensions::LocalizationExtension;

KorvPayDefine& Installed() {
    static KorvPayDefine define;
    return define;
}

// Exactly 32 characters, digits or 'a' to 'f'. "0a" repeated 16 times passes; "0A" repeated 16
// times fails on the first capital, and 31 valid characters fail on length.
bool IsIdentifier(std::string_view value) {
    if (value.size() != 32) {
        return false;
    }
    for (const char c : value) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string Identifier(const KorvFramework::Utility::Settings& settings, std::string_view key) {
    // The key "app_id" is looked up, and named in the warning, as "pay.app_id".
    const std::string full = "pay." + std::string(key);
    const auto value = settings.TryGetString(full);
    if (!value || !IsIdentifier(*value)) {
        Engine::Log::Warning("setting \"{}\" is missing or not 32 lowercase hexadecimal characters; its "
                             "product is not sold",
                             full);
        return {};
    }
    return *value;
}

// One row of the diamond catalogue. `placement` is a pointer to a member, not an id: the table is
// fixed at compile time while the ids arrive with the settings, so a row can only say which field
// to read.
struct DiamondProduct {
    std::string KorvPayDefine::*placement;
    int diamonds;
    const char* icon;
    const char* price;
    const char* serverProductId;
};

// Row order is the order of the resulting list. The prices are starting texts:
// KorvPayManager::GetPlacementInfo writes the payment SDK's price into a record when it gets a
// usable one.
constexpr std::array<DiamondProduct, 6> DiamondProducts{{
    {&KorvPayDefine::Diamond_Purchase60, 60, "Store/store-diamond1", "$ 0.99", "ads.diamond60"},
    {&KorvPayDefine::Diamond_Purchase300, 300, "Store/store-diamond2", "$ 4.99", "ads.diamond300"},
    {&KorvPayDefine::Diamond_Purchase680, 680, "Store/store-diamond3", "$ 9.99", "ads.diamond680"},
    {&KorvPayDefine::Diamond_Purchase1280, 1280, "Store/store-diamond4", "$ 19.99", "ads.diamond1280"},
    {&KorvPayDefine::Diamond_Purchase3280, 3280, "Store/store-diamond5", "$ 49.99", "ads.diamond3280"},
    {&KorvPayDefine::Diamond_Purchase6480, 6480, "Store/store-diamond6", "$ 99.99", "ads.diamond6480"},
}};

// The term numbers run against the amounts in the ids: the id ending in 1000 has "Store/Coin0",
// the one ending in 20 has "Store/Coin5".
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> StoreCoinDescDic{{
    {"shop_diamond2coin_1000", "Store/Coin0"},
    {"shop_diamond2coin_400", "Store/Coin1"},
    {"shop_diamond2coin_200", "Store/Coin2"},
    {"shop_diamond2coin_100", "Store/Coin3"},
    {"shop_diamond2coin_40", "Store/Coin4"},
    {"shop_diamond2coin_20", "Store/Coin5"},
}};

} // namespace

KorvPayDefine KorvPayDefine::FromSettings(const KorvFramework::Utility::Settings& settings) {
    KorvPayDefine define;
    define.KorvPayAppId = Identifier(settings, "app_id");
    define.Diamond_Purchase60 = Identifier(settings, "diamond_purchase60");
    define.Diamond_Purchase300 = Identifier(settings, "diamond_purchase300");
    define.Diamond_Purchase680 = Identifier(settings, "diamond_purchase680");
    define.Diamond_Purchase1280 = Identifier(settings, "diamond_purchase1280");
    define.Diamond_Purchase3280 = Identifier(settings, "diamond_purchase3280");
    define.Diamond_Purchase6480 = Identifier(settings, "diamond_purchase6480");
    define.Package_Chest_LevelUp = Identifier(settings, "package_chest_levelup");
    define.Package_Character_Growth = Identifier(settings, "package_character_growth");
    return define;
}

void KorvPayDefine::Install(KorvPayDefine define) {
    // Assigns into the one static object, so references obtained from Current stay valid but see
    // the new ids. Before the first Install all ids are empty.
    Installed() = std::move(define);
}

const KorvPayDefine& KorvPayDefine::Current() {
    return Installed();
}

const std::string& KorvPayDefine::CASClientId() {
    return Config::GameServiceSettings::Current().casClientId;
}

std::vector<Model::KorvProductInfo> KorvPayDefine::GetDiamondList() {
    const KorvPayDefine& define = Current();
    std::vector<Model::KorvProductInfo> list;
    list.reserve(DiamondProducts.size());
    for (const DiamondProduct& product : DiamondProducts) {
        // Reads the field the row points to: the row for 60 diamonds takes Diamond_Purchase60. A
        // product whose id is empty is still listed here; KorvPayManager::GetPlacementInfo drops
        // it.
        list.emplace_back(define.*product.placement, product.icon,
                          LocalizationExtension::LocalizationFormat(
                              "Store/DiamondDesc", Model::NumberText::Grouped(product.diamonds)),
                          product.price, product.serverProductId);
    }
    return list;
}

std::vector<Model::KorvProductInfo> KorvPayDefine::GeGrowthPackageList() {
    const KorvPayDefine& define = Current();
    return {Model::KorvProductInfo(define.Package_Chest_LevelUp),
            Model::KorvProductInfo(define.Package_Character_Growth)};
}

std::vector<Model::KorvProductInfo> KorvPayDefine::GetProductIdList(Model::ProductType type) {
    switch (type) {
    case Model::ProductType::GrowthPackage:
        return GeGrowthPackageList();
    case Model::ProductType::Diamond:
        return GetDiamondList();
    case Model::ProductType::Unknown:
        break;
    }
    // Reached for Unknown and for a value outside the enumeration.
    return {};
}

std::string_view KorvPayDefine::StoreCoinDescTerm(std::string_view kestroProductId) {
    for (const auto& [id, term] : StoreCoinDescDic) {
        if (id == kestroProductId) {
            // Views a string literal of the table, so the result outlives the call.
            return term;
        }
    }
    return {};
}

} // namespace KestroCat::Define
