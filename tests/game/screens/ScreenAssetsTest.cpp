// Every template of the screens builds, every sprite path the screens can ask for exists, and
// every localization term they can ask for has a text in each language.
#include "engine/platform/Localization.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateError.h"
#include "framework/net/rest/NetworkErrorType.h"
#include "framework/net/rest/NetworkException.h"
#include "framework/util/Settings.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/startup/KestroCatLoadScene.h"
#include "game/features/boxlevel/BoxLevelMgr.h"
#include "game/model/BaseAttributesTypeExtension.h"
#include "game/model/CombatAttributesTypeExtension.h"
#include "game/model/Equipment.h"
#include "game/model/EquipmentRarity.h"
#include "game/model/EquipmentRarityExtension.h"
#include "game/model/EquipmentType.h"
#include "game/model/EquipmentTypeExtension.h"
#include "game/model/RewardInfo.h"
#include "game/model/RewardType.h"
#include "game/model/RewardsIconPath.h"
#include "game/model/TermLocalizer.h"
#include "game/screens/CompareEquipmentPanel.h"
#include "game/screens/GiftPackPanel.h"
#include "game/screens/ScreenInstaller.h"
#include "server/rules/GameRules.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace KestroCatScreensTest {
namespace {

// Checks the asset files under the source tree against what the game code can ask for, straight
// from disk and with no server or screen driver. Templates are either loaded through the engine or
// read as plain JSON and walked recursively; sprite paths and text terms are gathered by running
// the model code over its enumerations and by scanning the templates, then looked up as files or
// as language keys. Tests that load templates or query the component registry run the installer
// first. The one test that changes the global localization state puts it back at its end.
std::filesystem::path ResourcesRoot() {
    return std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "assets" / "Resources";
}

// The extension is appended to the path rather than replaced, so a dot inside a sprite's name
// survives. One of the two formats is enough.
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
          "Prefabs/Scenes/KestroCatMainScene", "Prefabs/GiftPackPanel", "Prefabs/UI/GiftPackRewardItem"}) {
        SCOPED_TRACE(name);
        // Any exception type fails the check, but the loop goes on, so one run reports every
        // template that does not load; the trace above says which one it was.
        EXPECT_NO_THROW(Engine::Template::LoadFile(ResourcesRoot() / (std::string(name) + ".json")));
    }
}

// The components whose reference fields bind the screens' objects.
const std::set<std::string>& BindingComponents() {
    // Entries must match the "type" strings of the templates exactly. The reference test skips a
    // component type that is not in this set, so a new screen's component is checked only once it
    // is added here and its template is in that test's list.
    static const std::set<std::string> types = {
        "KestroCatMainPanel", "CompareEquipmentPanel", "EquipmentInfoPanel", "DetailAttributePanel",
        "HelpPanel",          "UniversalPromptPanel",  "EquipmentItem",      "EquipmentBlock",
        "GiftPackPanel",      "GiftPackRewardItem"};
    return types;
}

// Follows a slash-separated path by child names. The root's own name is not part of the path:
// "A/B" is child A of the root, then A's child B, and an empty path gives the root itself. The
// result points into the caller's tree, so it can be edited in place but must not outlive that
// tree. A null result means some segment had no match.
nlohmann::ordered_json* FindTemplateNode(nlohmann::ordered_json& root, const std::string& path) {
    nlohmann::ordered_json* node = &root;
    std::stringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        nlohmann::ordered_json* next = nullptr;
        // Asked before indexing, because operator[] on a non-const JSON object would add a null
        // "children" key to the tree.
        if (!node->contains("children")) {
            return nullptr;
        }
        for (auto& child : (*node)["children"]) {
            if (child["name"] == segment) {
                next = &child;
                // The first child with the name wins; a later sibling of the same name cannot be
                // reached by a path.
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
    }
    return node;
}

TEST(ScreenAssetsTest, EveryPanelSitsOnAnObjectThatFitsTheSafeArea) {
    KestroCat::Screens::ScreenInstaller::Install();
    std::set<std::string> panels;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ResourcesRoot() / "Prefabs")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        // Held in a std::function captured by reference so that the lambda can call itself for the
        // children.
        const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
            // Both flags belong to this one object and are judged only after its last component,
            // so the order in which the template lists the panel and the safe area component does
            // not matter.
            bool panel = false;
            bool fitted = false;
            for (const auto& component : node.value("components", nlohmann::json::array())) {
                const std::string type = component.value("type", "");
                const Engine::ComponentTypeInfo* info = Engine::ComponentRegistry::Instance().Find(type);
                // A type the registry does not know is not counted as a panel. Only a component
                // whose direct base is BasePanel is; one derived from another panel class would
                // not be.
                if (info != nullptr && info->baseName == "BasePanel") {
                    panel = true;
                    panels.insert(type);
                }
                fitted = fitted || type == "SafeAreaComponent";
            }
            // Reads as "a panel implies fitted": objects without a panel pass whatever they hold.
            // A safe area component on a parent or child does not count, since the flags start
            // afresh for each object.
            EXPECT_TRUE(!panel || fitted) << entry.path().filename().string() << ": "
                                          << node.value("name", "") << " has no SafeAreaComponent";
            for (const auto& child : node.value("children", nlohmann::json::array())) {
                walk(child);
            }
        };
        walk(nlohmann::json::parse(in));
    }
    // The panel nested in the main screen's template is checked as well as the screens' roots.
    EXPECT_TRUE(panels.contains("KestroCatMainPanel") && panels.contains("DailyRewardsBirdPanel"));
}

TEST(ScreenAssetsTest, EveryBoundObjectIsAReferenceThatLoadingChecks) {
    KestroCat::Screens::ScreenInstaller::Install();
    for (const char* name :
         {"Prefabs/KestroCatMainPanel", "Prefabs/CompareEquipmentPanel", "Prefabs/EquipmentInfoPanel",
          "Prefabs/DetailAttributePanel", "Prefabs/HelpPanel", "Prefabs/UniversalPromptPanel",
          "Prefabs/UI/EquipmentItem", "Prefabs/GiftPackPanel", "Prefabs/UI/GiftPackRewardItem"}) {
        SCOPED_TRACE(name);
        const std::string file = (ResourcesRoot() / (std::string(name) + ".json")).string();
        std::ifstream in(file);
        // Kept const as the untouched original; each renaming below works on its own copy.
        const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(in);

        // Every reference field the component declares is written, so none is left null.
        std::vector<std::string> paths;
        // An ASSERT in this lambda leaves only the current call, not the test: the failure is
        // recorded, the rest of that object is skipped and the walk goes on with its siblings.
        const std::function<void(const nlohmann::ordered_json&)> walk =
            [&](const nlohmann::ordered_json& node) {
                for (const auto& component : node.value("components", nlohmann::ordered_json::array())) {
                    const std::string type = component["type"];
                    if (!BindingComponents().contains(type)) {
                        continue;
                    }
                    const Engine::ComponentTypeInfo* info = Engine::ComponentRegistry::Instance().Find(type);
                    ASSERT_NE(info, nullptr) << type;
                    for (const auto& [field, isReference] : info->referenceFields) {
                        // The registry lists plain value fields beside references; only references
                        // name another object.
                        if (!isReference) {
                            continue;
                        }
                        ASSERT_TRUE(component.contains(field))
                            << type << "." << field << " is not in the template";
                        const auto& value = component[field];
                        // A field holds either one reference or a list of them. A single {"ref":
                        // "A/B"} is wrapped into a one-element array, so both shapes go through
                        // the same loop.
                        for (const auto& ref :
                             value.is_array() ? value : nlohmann::ordered_json::array({value})) {
                            paths.push_back(ref["ref"]);
                        }
                    }
                }
                for (const auto& child : node.value("children", nlohmann::ordered_json::array())) {
                    walk(child);
                }
            };
        walk(tree);
        // Without a path the renaming loop below would run zero times and the template would pass
        // unchecked.
        ASSERT_FALSE(paths.empty());

        // Renaming any bound object fails the load, naming the file and the path.
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            // A fresh copy for each path keeps one rename from hiding the effect of the next. The
            // node found below points into this copy, so the copy must be changed before it is
            // dumped.
            nlohmann::ordered_json renamed = tree;
            nlohmann::ordered_json* node = FindTemplateNode(renamed, path);
            ASSERT_NE(node, nullptr);
            (*node)["name"] = (*node)["name"].get<std::string>() + "Renamed";
            try {
                // Parses the changed text from memory; the real file name goes along so that the
                // error can name it, which is checked below.
                Engine::Template::Parse(renamed.dump(), file);
                // Reached only when parsing did not throw. An exception of another type is not
                // caught here and fails the test as well.
                ADD_FAILURE() << "the template loaded without its bound object";
            } catch (const Engine::TemplateError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(file), std::string::npos) << message;
                // The quote after the path is left out of the search, so only the start of the
                // reference is compared.
                EXPECT_NE(message.find("reference '" + path), std::string::npos) << message;
            }
        }
    }
}

TEST(ScreenAssetsTest, EverySpritePathTheScreensAskForExists) {
    using KestroCat::Model::Equipment;
    using KestroCat::Model::EquipmentRarity;
    using KestroCat::Model::EquipmentType;
    for (int rarity = 0; rarity <= 9; ++rarity) {
        for (int slot = 1; slot <= 12; ++slot) {
            // Only rarity and slot vary, the other values staying fixed: 10 rarities by 12 slots
            // make 120 pieces, each asked for an icon and a background.
            const Equipment piece(static_cast<EquipmentRarity>(rarity), 1, static_cast<EquipmentType>(slot),
                                  1, 1, 1, 1, {});
            EXPECT_TRUE(SpriteExists(piece.GetIconPatch())) << piece.GetIconPatch();
            EXPECT_TRUE(SpriteExists(piece.GetBgPatch())) << piece.GetBgPatch();
        }
    }
    for (const auto& [type, path] : KestroCat::Model::RewardsIconPath::RewardIconPath()) {
        EXPECT_TRUE(SpriteExists(path)) << path;
    }
    // A reward entry of the server names its icon by the kind's number, whichever kind it is.
    using KestroCat::Model::RewardType;
    for (const RewardType kind : {RewardType::Box, RewardType::Gold, RewardType::Diamond}) {
        const KestroCat::Model::RewardInfo reward{static_cast<int32_t>(kind), "", "", 1};
        EXPECT_TRUE(SpriteExists(reward.IconPath())) << reward.IconPath();
    }
    EXPECT_TRUE(SpriteExists(KestroCat::Panel::GiftPackPanel::PlayerPackPicture));
    EXPECT_TRUE(SpriteExists(KestroCat::Panel::GiftPackPanel::BoxPackPicture));
    EXPECT_TRUE(SpriteExists(KestroCat::Panel::CompareEquipmentPanel::UpIcon));
    EXPECT_TRUE(SpriteExists(KestroCat::Panel::CompareEquipmentPanel::DownIcon));
}

// A missing or malformed file makes the parser throw, which fails the calling test instead of
// giving an empty table.
nlohmann::json ReadLanguage(const char* file) {
    std::ifstream in(ResourcesRoot() / "Localization" / file);
    return nlohmann::json::parse(in);
}

// Calls visit on every object of every screen template.
void ForEachTemplateObject(const std::function<void(const nlohmann::json&)>& visit) {
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        // Visits every JSON object, components and nested values included, not just scene objects.
        // Visitors therefore have to test for the keys they want.
        if (node.is_object()) {
            visit(node);
        }
        if (node.is_object() || node.is_array()) {
            for (const auto& child : node) {
                walk(child);
            }
        }
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ResourcesRoot() / "Prefabs")) {
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            // The parsed tree is a temporary that ends with this statement, so a visitor must copy
            // out what it needs and keep no reference to a node.
            walk(nlohmann::json::parse(in));
        }
    }
}

// Every term the screens, their managers and the model's extensions can ask for. The enumerations
// are walked one past their last member, so the "Unknown" fallback is asked for too.
std::set<std::string> TermsTheGameAsksFor() {
    using namespace KestroCat::Model;
    std::set<std::string> terms;
    // Rarities end at 9, so 10 is the value past the end. The loops below follow the same pattern,
    // and their bounds must grow with the enumerations.
    for (int value = 0; value <= 10; ++value) {
        terms.insert(std::string(EquipmentRarityExtension::GetNameTerm(static_cast<EquipmentRarity>(value))));
    }
    for (int value = 0; value <= 13; ++value) {
        terms.insert(std::string(EquipmentTypeExtension::GetNameTerm(static_cast<EquipmentType>(value))));
    }
    for (int value = 0; value <= 5; ++value) {
        terms.insert(
            std::string(BaseAttributesTypeExtension::GetNameTerm(static_cast<BaseAttributeType>(value))));
    }
    // Each combat attribute has two terms, one for its name and one for its description.
    for (int value = 0; value <= 21; ++value) {
        const auto id = static_cast<CombatAttributesType>(value);
        terms.insert(CombatAttributesTypeExtension::GetNameTerm(id));
        terms.insert(CombatAttributesTypeExtension::GetInfoTerm(id));
    }
    // The task texts are terms the server's task table names.
    std::ifstream rulesFile(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config" / "server.toml");
    std::stringstream rules;
    rules << rulesFile.rdbuf();
    // The shipped configuration goes through the server's own rules reader, so a task added there
    // has its text checked with no change here.
    const auto game = KestroCatServer::GameRules::FromSettings(
        KorvFramework::Utility::Settings::FromString(rules.str(), "config/server.toml"));
    for (const auto& task : game.tasks) {
        terms.insert(task.desc);
    }
    ForEachTemplateObject([&](const nlohmann::json& node) {
        if (node.value("type", "") == "LocalizedText" && node.contains("term")) {
            terms.insert(node["term"].get<std::string>());
        }
    });
    // Looked up by name in the start-up, socket, task and main screen code.
    for (const char* term :
         {"loading", "WaitAMoment", "UnlockAtLvl100", "StopServer", "Task/NoRewards", "Task/NoCompleted",
          "BoxUpgrade/BoxUpgrade", "BoxUpgrade/BoxUpgradeDoing", "BoxUpgrade/UpgradeSpeedupSuccess",
          "BoxUpgrade/UpgradeSpeedupFail", "BoxUpgrade/BuyUpgradeFail", "BoxUpgrade/UpgradeFail",
          "AD/NotAvailable", "AD/NoAD", "AD/SpeedupFail", "Common/NoDiamond",
          // The gift packs' manager and screen.
          "GiftPack/LimitDesc", "GiftPack/PlayerPackage", "GiftPack/BoxPackage", "GiftPack/Purchased",
          "Common/PurchaseSuccess", "Pay/PurchaseFail", "PlayerLevel", "BoxLevel", "Common/Unlock",
          KestroCat::Manager::BoxLevelMgr::NoCoinText}) {
        terms.insert(term);
    }
    // The toast of every REST failure, the codes without a name of their own included.
    using KorvFramework::Network::NetworkErrorType;
    for (NetworkErrorType type :
         {NetworkErrorType::Unknown, NetworkErrorType::HttpError, NetworkErrorType::ParseError,
          NetworkErrorType::AmountNotEnough, NetworkErrorType::DiamondNotEnough,
          NetworkErrorType::OrderFailed, NetworkErrorType{500}}) {
        terms.insert(
            std::string(KorvFramework::Network::NetworkException::ToastTerm(static_cast<int>(type))));
    }
    // The fixed texts that are their own terms.
    for (const char* term :
         {KestroCat::Manager::MainPanelManager::NoBoxText,
          KestroCat::Manager::MainPanelManager::NameSeparator,
          KestroCat::Scenes::KestroCatLoadScene::ServiceErrorText, "开箱委托结束", "请先处理当前宝箱"}) {
        // These sentences serve as keys themselves, so the English file needs an entry under the
        // Chinese text too.
        terms.insert(term);
    }
    return terms;
}

TEST(ScreenAssetsTest, EveryTermTheGameAsksForHasATextInBothLanguages) {
    const std::set<std::string> terms = TermsTheGameAsksFor();
    // A few known terms must be present first; a gathering step that found nothing would otherwise
    // let the loops below pass.
    ASSERT_TRUE(terms.contains("EquipmentAttributes/Plunder") &&
                terms.contains("MainlineTask/OpenBoxTimes") && terms.contains("Compare/Sell") &&
                terms.contains("Unknown") && terms.contains("Pay/PurchaseFail") &&
                terms.contains("NetworkError"));
    for (const char* file : {"en.json", "zh-CN.json"}) {
        const auto texts = ReadLanguage(file);
        for (const std::string& term : terms) {
            // The presence check has to come first: indexing a const JSON object with a missing
            // key is undefined. An empty text counts as missing.
            EXPECT_TRUE(texts.contains(term) && !texts[term].get<std::string>().empty())
                << file << ": " << term;
        }
    }
}

TEST(ScreenAssetsTest, ModelNamesAreLocalizedThroughTheInstalledLookup) {
    using namespace KestroCat::Model;
    Engine::Localization::Initialize(ResourcesRoot() / "Localization");
    ASSERT_TRUE(Engine::Localization::SetLanguage("zh-CN"));
    // Set only after the ASSERT above, which would leave the test before the cleanup. The checks
    // that follow are EXPECTs, so a failing one still reaches the reset at the end.
    TermLocalizer::SetLookup([](std::string_view term) { return Engine::Localization::Get(term); });
    // A term without a text comes back as itself, so every name must differ from its term.
    for (int value = 1; value <= 20; ++value) {
        const auto id = static_cast<CombatAttributesType>(value);
        EXPECT_NE(CombatAttributesTypeExtension::GetName(id), CombatAttributesTypeExtension::GetNameTerm(id));
        EXPECT_NE(CombatAttributesTypeExtension::GetInfo(id), CombatAttributesTypeExtension::GetInfoTerm(id));
    }
    // 21 is one past the last attribute walked above and must give the text for unknown.
    EXPECT_EQ(CombatAttributesTypeExtension::GetName(static_cast<CombatAttributesType>(21)), "未知");
    // Exact texts catch what the loop cannot: a name that is translated but belongs to another
    // term.
    EXPECT_EQ(EquipmentRarityExtension::GetName(EquipmentRarity::Origin), "起源");
    EXPECT_EQ(EquipmentTypeExtension::GetName(EquipmentType::Shield), "盾牌");
    EXPECT_EQ(BaseAttributesTypeExtension::GetName(BaseAttributeType::Defense), "防御");
    // The lookup and the language are shared by the whole process; left in place they would change
    // what later tests read.
    TermLocalizer::SetLookup(nullptr);
    Engine::Localization::ResetForTesting();
}

TEST(ScreenAssetsTest, EverySpriteATemplateNamesExists) {
    std::set<std::string> sprites;
    ForEachTemplateObject([&](const nlohmann::json& node) {
        if (node.contains("sprite") && node["sprite"].is_string()) {
            sprites.insert(node["sprite"].get<std::string>());
        }
    });
    ASSERT_TRUE(sprites.contains("Images/Common/BoxClosed"));
    for (const std::string& sprite : sprites) {
        // Template sprite names already start with "Images/", so they are joined to the resource
        // root directly: "Images/Common/BoxClosed" needs BoxClosed.svg or BoxClosed.png in
        // Images/Common.
        const auto base = ResourcesRoot() / sprite;
        EXPECT_TRUE(std::filesystem::exists(base.string() + ".svg") ||
                    std::filesystem::exists(base.string() + ".png"))
            << sprite;
    }
}

TEST(ScreenAssetsTest, BothLanguagesHaveTheSameTerms) {
    const auto en = ReadLanguage("en.json");
    const auto zh = ReadLanguage("zh-CN.json");
    for (const auto& [term, text] : en.items()) {
        EXPECT_TRUE(zh.contains(term)) << term;
        EXPECT_FALSE(text.get<std::string>().empty()) << term;
    }
    // With every English term found in the Chinese file, equal sizes leave no room for an extra
    // Chinese one, so the two sets are the same.
    EXPECT_EQ(en.size(), zh.size());
    for (const char* term :
         {"loading", "WaitAMoment", "UnlockAtLvl100", "Rarity/Origin", "EquipmentType/Shield",
          "Attribute/Defence", "EquipmentAttributes/IgnoreLifesteal", "MainlineTask/OpenBoxTimes"}) {
        EXPECT_TRUE(en.contains(term)) << term;
    }
}

} // namespace
} // namespace KestroCatScreensTest
