/*
 * Checks that a short path, or a localized term that stands for one, ends in the right sprite. A
 * temporary folder holds SVG files of different widths and two language tables, and the resource
 * root and localization are pointed at it. A term is first turned into a path by the current
 * language, then the path is loaded below "Images/" through the sprite manager of the entry
 * object, which must exist by then. Load failures are observed through the captured error lines.
 */
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/KorvEntry.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/extensions/StringSpriteExtension.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace SpriteExtensionTests {

using namespace KorvFramework;
using namespace KorvFramework::Extensions;

namespace {

// The width serves as the image's identity: 8, 12 and 16 tell the tests which file was loaded.
std::string Svg(int width) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"4\"><rect width=\"100%\" height=\"4\" fill=\"#62EFFF\"/></svg>";
}

// Images and a localization table in a folder of the test's own, with a live entry object.
class SpriteExtensions : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::Localization::ResetForTesting();
        // Test name and process id together keep tests apart when they run in parallel processes.
        _root =
            std::filesystem::temp_directory_path() /
            ("korv-sprites-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same name and id may have left behind.
        std::filesystem::remove_all(_root);
        Write("Images/Icons/Star.svg", Svg(8));
        Write("Images/Flags/en.svg", Svg(12));
        Write("Images/Flags/zh.svg", Svg(16));
        Write("Localization/en.json", R"({"Common/Flag": "Flags/en"})");
        Write("Localization/zh-CN.json", R"({"Common/Flag": "Flags/zh"})");
        Engine::Resources::SetRootForTesting(_root);
        Engine::Localization::Initialize(_root / "Localization");
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) {
                _errors.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        // The sink goes first because it captures this fixture; the folder goes last, once
        // resources and localization have been reset.
        Engine::Log::ResetSink();
        Engine::Resources::SetRootForTesting({});
        Engine::Application::ResetForTesting();
        Engine::Localization::ResetForTesting();
        std::filesystem::remove_all(_root);
    }
    void Write(const std::string& relative, const std::string& content) {
        // An output stream does not create missing folders, so they are made first.
        std::filesystem::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative) << content;
    }
    // Not part of SetUp, so that a test can also try the helpers while there is no entry object.
    static void CreateEntry() { Engine::SceneObject::Create("KorvEntry")->AddComponent<KorvEntry>(); }

    std::filesystem::path _root;
    std::vector<std::string> _errors;
};

} // namespace

TEST_F(SpriteExtensions, ToSpriteLoadsBelowImagesThroughTheCachedSpriteManager) {
    EXPECT_EQ(StringSpriteExtension::ToSprite("Icons/Star"), nullptr) << "no entry object yet";
    CreateEntry();
    const auto star = StringSpriteExtension::ToSprite("Icons/Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->rect.width, 8);
    // The cache key carries the "Images/" prefix but no file extension.
    EXPECT_TRUE(KorvEntry::ResourceManager()->SpriteResources().IsCached("Images/Icons/Star"));
    EXPECT_EQ(StringSpriteExtension::ToSprite("Icons/Star"), star);

    EXPECT_EQ(StringSpriteExtension::ToSprite("Icons/Moon"), nullptr);
    // The whole line is compared and must occur once, so a failed load that is reported twice also
    // fails the test.
    EXPECT_EQ(
        std::count(_errors.begin(), _errors.end(), "Failed to load resource from path: Images/Icons/Moon"),
        1);
}

TEST_F(SpriteExtensions, LocalizationSpriteFollowsTheCurrentLanguage) {
    CreateEntry();
    ASSERT_TRUE(Engine::Localization::SetLanguage("en"));
    const auto en = LocalizationExtension::LocalizationSprite("Common/Flag");
    ASSERT_NE(en, nullptr);
    EXPECT_EQ(en->rect.width, 12);

    // The same term now leads to "Flags/zh" and width 16; a sprite remembered by term would still
    // be 12 wide.
    ASSERT_TRUE(Engine::Localization::SetLanguage("zh-CN"));
    const auto zh = LocalizationExtension::LocalizationSprite("Common/Flag");
    ASSERT_NE(zh, nullptr);
    EXPECT_EQ(zh->rect.width, 16);

    // An unknown term is returned unchanged by the lookup and then used as a path, which is why
    // the error names "Images/Common/NoSuchFlag".
    EXPECT_EQ(LocalizationExtension::LocalizationSprite("Common/NoSuchFlag"), nullptr);
    EXPECT_EQ(std::count(_errors.begin(), _errors.end(),
                         "Failed to load resource from path: Images/Common/NoSuchFlag"),
              1);
}

} // namespace SpriteExtensionTests
