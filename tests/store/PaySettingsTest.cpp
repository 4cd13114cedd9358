/*
 * Checks the payment settings as they stand in the repository's configuration files. One test
 * loads the client, the sandbox store sheet and the server from those files and compares what each
 * of them sells; the other lays malformed ids over the client's settings and looks at what is left
 * and what is logged. The catalogue is read from an installed define, which the first test puts in
 * place and clears again at its end.
 */
#include "framework/util/Settings.h"
#include "sdk/pay/sandbox/SandboxPaySettings.h"
#include "server/ServerSettings.h"
#include "store/pay/KorvPayDefine.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using KestroCat::Define::KorvPayDefine;
using KorvFramework::Utility::Settings;

// Loads the client's files without the user file or the environment, then merges the overrides
// last, so a key given there replaces the one from the files. An empty text skips the merge.
Settings ClientSettings(const std::string& overrides = "") {
    Settings::LoadOptions options;
    const std::filesystem::path root(KESTROCAT_SOURCE_ROOT);
    options.defaultsFiles = Settings::ClientDefaultsFiles(root);
    options.defaultsFiles.push_back(root / "config" / "client.toml");
    options.defaultsFiles.push_back(root / "config" / "sdk.toml");
    options.searchDefaultUserFile = false;
    options.readEnvironment = false;
    Settings settings = Settings::Load(options);
    if (!overrides.empty()) {
        settings.MergeToml(overrides, "test");
    }
    return settings;
}

// For local play each real-money placement is written three times: the client's catalogue
// ([pay]), the desktop store sheet's products ([[pay.sandbox.products]]) and the reference
// server's store table ([rules.store] placement_ids with placement_products). They must name the
// same eight placements, each selling the catalogue's product.
TEST(PaySettingsTest, ThePlacementsAgreeInTheClientTheSandboxAndTheServer) {
    const Settings client = ClientSettings();
    const KorvPayDefine define = KorvPayDefine::FromSettings(client);
    // GetDiamondList takes no argument and works on the installed define, so this has to come
    // before the catalogue is built.
    KorvPayDefine::Install(define);
    const auto sandbox = KorvSDK::InAppPurchase::Sandbox::SandboxPaySettings::FromSettings(client);
    const auto server = KestroCatServer::ServerSettings::FromSettings(
        KestroCatServer::ServerSettings::LoadLayers(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config",
                                                    {}, false),
        "/data");

    struct Sold {
        std::string placement;
        std::string serverProductId;
    };
    std::vector<Sold> catalogue;
    for (const auto& product : KorvPayDefine::GetDiamondList()) {
        catalogue.push_back({product.ProductId, product.ServerProductId});
    }
    // The two packages are not in the diamond list and are added by hand, which brings its six
    // entries to eight.
    catalogue.push_back({define.Package_Chest_LevelUp, "box_lv_grow"});
    catalogue.push_back({define.Package_Character_Growth, "player_lv_grow"});
    ASSERT_EQ(catalogue.size(), 8u);

    // A set drops duplicates, so its size falls below eight when two products name the same
    // placement.
    std::set<std::string> placements;
    for (const Sold& sold : catalogue) {
        SCOPED_TRACE(sold.serverProductId);
        ASSERT_FALSE(sold.placement.empty()) << "no client placement";
        placements.insert(sold.placement);
        // The lookup gives a null pointer for a placement that is not sold; the assertion stops
        // the test before the pointer is used.
        const auto* sheet = sandbox.Find(sold.placement);
        ASSERT_NE(sheet, nullptr) << "the store sheet does not sell " << sold.placement;
        EXPECT_EQ(sheet->productId, sold.serverProductId);
        const auto onServer = server.rules.placements.find(sold.placement);
        ASSERT_NE(onServer, server.rules.placements.end()) << "the server does not know " << sold.placement;
        EXPECT_EQ(onServer->second, sold.serverProductId);
        EXPECT_NE(server.rules.FindStoreProduct(sold.serverProductId), nullptr);
    }
    // The three counts close the comparison. The loop shows that each catalogue placement is known
    // on both sides; with eight different placements and eight entries on each side, there is no
    // room for an extra one.
    EXPECT_EQ(placements.size(), 8u) << "two products share a placement";
    EXPECT_EQ(sandbox.products.size(), 8u) << "the sheet sells a placement the client does not";
    EXPECT_EQ(server.rules.placements.size(), 8u) << "the server sells a placement the client does not";
    EXPECT_EQ(define.KorvPayAppId.size(), 32u);
    KorvPayDefine::Install({});
}

// A placement or app id that is not 32 lowercase hex characters is left out and reported by its
// key, never by its value; its product then is not offered.
TEST(PaySettingsTest, AMalformedIdIsReportedByItsKeyAndLeftOut) {
    // The capture has to exist before the settings are read, because the problems are logged
    // during that read.
    TestSupport::LogCapture log;
    const KorvPayDefine define = KorvPayDefine::FromSettings(
        ClientSettings("[pay]\napp_id = \"NOT-HEX-secret-value\"\ndiamond_purchase300 = \"abc\"\n"));
    EXPECT_TRUE(define.KorvPayAppId.empty());
    EXPECT_TRUE(define.Diamond_Purchase300.empty());
    // The neighbouring placement keeps its committed value: one malformed id does not affect the
    // others.
    EXPECT_EQ(define.Diamond_Purchase60, "a0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5");
    EXPECT_TRUE(log.Contains("pay.app_id"));
    EXPECT_TRUE(log.Contains("pay.diamond_purchase300"));
    EXPECT_FALSE(log.Contains("NOT-HEX-secret-value"));
}

} // namespace
