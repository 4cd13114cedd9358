// Every template of the screens builds, and every sprite path the screens can ask for exists.
#include "engine/platform/Localization.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/model/Equipment.h"
#include "game/model/EquipmentRarity.h"
#include "game/model/EquipmentType.h"
#include "game/model/RewardsIconPath.h"
#include "game/screens/CompareEquipmentPanel.h"
#include "game/screens/ScreenInstaller.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace KestroCatScreensTest {
namespace {

std::filesystem::path ResourcesRoot() {
    return std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "assets" / "Resources";
}

bool SpriteExists(const std::string& pathBelowImages) {
    const auto base = ResourcesRoot() / "Images" / pathBelowImages;
    return std::filesystem::exists(base.string() + ".svg") || std::filesystem::exists(base.string() + ".png");
}

TEST(ScreenAssetsTest, EveryScreenTemplateLoadsWithItsComponentsAndSprites) {
    KestroCat::Screens::ScreenInstaller::Install();
    for (const char* name :
         {"Prefabs/KestroCatMainPanel", "Prefabs/CompareEquipmentPanel", "Prefabs/EquipmentInfoPanel",
          "Prefabs/DetailAttributePanel", "Prefabs/HelpPanel", "Prefabs/UniversalPromptPanel",
          "Prefabs/UI/EquipmentItem", "Prefabs/UI/LoadingView", "Prefabs/Scenes/KestroCatLoadScene",
          "Prefabs/Scenes/KestroCatMainScene"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(Engine::Template::LoadFile(ResourcesRoot() / (std::string(name) + ".json")));
    }
}

TEST(ScreenAssetsTest, EverySpritePathTheScreensAskForExists) {
    using KestroCat::Model::Equipment;
    using KestroCat::Model::EquipmentRarity;
    using KestroCat::Model::EquipmentType;
    for (int rarity = 0; rarity <= 9; ++rarity) {
        for (int slot = 1; slot <= 12; ++slot) {
            const Equipment piece(static_cast<EquipmentRarity>(rarity), 1, static_cast<EquipmentType>(slot),
                                  1, 1, 1, 1, {});
            EXPECT_TRUE(SpriteExists(piece.GetIconPatch())) << piece.GetIconPatch();
            EXPECT_TRUE(SpriteExists(piece.GetBgPatch())) << piece.GetBgPatch();
        }
    }
    for (const auto& [type, path] : KestroCat::Model::RewardsIconPath::RewardIconPath()) {
        EXPECT_TRUE(SpriteExists(path)) << path;
    }
    EXPECT_TRUE(SpriteExists(KestroCat::Panel::CompareEquipmentPanel::UpIcon));
    EXPECT_TRUE(SpriteExists(KestroCat::Panel::CompareEquipmentPanel::DownIcon));
}

TEST(ScreenAssetsTest, BothLanguagesHaveTheSameTerms) {
    const auto read = [](const char* name) {
        std::ifstream in(ResourcesRoot() / "Localization" / name);
        return nlohmann::json::parse(in);
    };
    const auto en = read("en.json");
    const auto zh = read("zh-CN.json");
    for (const auto& [term, text] : en.items()) {
        EXPECT_TRUE(zh.contains(term)) << term;
        EXPECT_FALSE(text.get<std::string>().empty()) << term;
    }
    EXPECT_EQ(en.size(), zh.size());
    for (const char* term :
         {"loading", "WaitAMoment", "UnlockAtLvl100", "Rarity/Origin", "EquipmentType/Shield",
          "Attribute/Defence", "EquipmentAttributes/IgnoreLifesteal", "MainlineTask/OpenBoxTimes"}) {
        EXPECT_TRUE(en.contains(term)) << term;
    }
}

} // namespace
} // namespace KestroCatScreensTest
