/*
 * Checks how localized texts are looked up, put into singular or plural and filled with arguments,
 * and how language codes become server codes. The fixture writes two tables, loads them into the
 * global localization state and selects English before a test body runs. A body can then switch to
 * zh-CN, whose table holds a single term, to see what happens where terms are absent. Warnings
 * pass through the fixture's log sink into a list, so a test can count them.
 */
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "framework/extensions/LanguageUtility.h"
#include "framework/extensions/LocalizationExtension.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

using KorvFramework::Extensions::LocalizationExtension;
using KorvFramework::Utility::LanguageUtility;

namespace {

// Two small language tables in a private folder; log lines are captured.
class ExtensionsLocalization : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _dir = std::filesystem::temp_directory_path() / ("kc-loc-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        // The temporary stream is closed at the end of the statement, so the table is complete on
        // disk before Initialize is given the folder.
        std::ofstream(_dir / "en.json") << R"({
            "Common/Hello": "Hello {0}",
            "Common/Two": "{1} before {0}",
            "Common/Three": "{0}-{1}-{2}",
            "Common/Broken": "Gold {0",
            "Common/Braces": "{{literal}} {0}",
            "Common/Boxes": "Open {0} boxes",
            "Common/Boxes/One": "Open {0} box"
        })";
        std::ofstream(_dir / "zh-CN.json") << R"({"Common/Hello": "你好 {0}"})";
        Engine::Localization::ResetForTesting();
        Engine::Localization::Initialize(_dir);
        ASSERT_TRUE(Engine::Localization::SetLanguage("en"));
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. It is installed after SetLanguage, so warnings from the set-up are not
        // counted.
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Warning) {
                warnings.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        Engine::Log::ResetSink();
        Engine::Localization::ResetForTesting();
        std::filesystem::remove_all(_dir);
    }

    std::vector<std::string> warnings;
    std::filesystem::path _dir;
};

} // namespace

TEST_F(ExtensionsLocalization, PluralTermTakesTheSingularOnlyForOneAndOnlyWhereItExists) {
    struct Case {
        const char* term;
        long long count;
        const char* text;
    };
    // A count of 1 looks for the term with "/One" added: "Common/Boxes/One" gives "Open 1 box". 0,
    // 5 and -1 keep the plural text. "Common/Hello" has no "/One" entry, so it stays as it is even
    // for 1.
    const Case cases[] = {
        {"Common/Boxes", 1, "Open 1 box"},   {"Common/Boxes", 5, "Open 5 boxes"},
        {"Common/Boxes", 0, "Open 0 boxes"}, {"Common/Boxes", -1, "Open -1 boxes"},
        {"Common/Hello", 1, "Hello 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " " + std::to_string(c.count));
        EXPECT_EQ(LocalizationExtension::LocalizationFormat(
                      LocalizationExtension::PluralTerm(c.term, c.count), c.count),
                  c.text);
    }
    // A language without the singular term keeps its one text.
    ASSERT_TRUE(Engine::Localization::SetLanguage("zh-CN"));
    EXPECT_EQ(LocalizationExtension::PluralTerm("Common/Boxes", 1), "Common/Boxes");
}

TEST_F(ExtensionsLocalization, PlainLookupKeepsBracesAndFallsBackToTheTerm) {
    EXPECT_EQ(LocalizationExtension::Localization("Common/Hello"), "Hello {0}");
    EXPECT_EQ(LocalizationExtension::Localization("Common/Missing"), "Common/Missing");
    ASSERT_TRUE(Engine::Localization::SetLanguage("zh-CN"));
    EXPECT_EQ(LocalizationExtension::Localization("Common/Hello"), "你好 {0}");
}

TEST_F(ExtensionsLocalization, FormatsWithNumberedArguments) {
    EXPECT_EQ(LocalizationExtension::LocalizationFormat("Common/Hello", "cat"), "Hello cat");
    // The number in the braces picks the argument, not its place in the text: 1 is {0} and "two"
    // is {1}.
    EXPECT_EQ(LocalizationExtension::LocalizationFormat("Common/Two", 1, "two"), "two before 1");
    EXPECT_EQ(LocalizationExtension::LocalizationFormat("Common/Three", 'a', 2.5, 3), "a-2.5-3");
    // A vector is spread out, so its elements become {0}, {1} and {2}.
    EXPECT_EQ(
        LocalizationExtension::LocalizationFormat("Common/Three", std::vector<std::string>{"x", "y", "z"}),
        "x-y-z");
    EXPECT_EQ(LocalizationExtension::LocalizationFormat("Common/Braces", 7), "{literal} 7");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ExtensionsLocalization, BadFormatIsLoggedAndReturnedRaw) {
    EXPECT_EQ(LocalizationExtension::LocalizationFormat("Common/Broken", 5), "Gold {0");
    // One argument cannot fill three placeholders, so the text comes back whole, not partly
    // filled.
    EXPECT_EQ(LocalizationExtension::LocalizationFormat("Common/Three", std::vector<std::string>{"only one"}),
              "{0}-{1}-{2}");
    EXPECT_EQ(LocalizationExtension::LocalizationFormat("Common/Two", "a"), "{1} before {0}");
    // One warning per bad call; the assertion also guards the index below.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("Common/Broken"), std::string::npos) << warnings[0];
}

TEST_F(ExtensionsLocalization, LanguageCodeForServers) {
    // Codes match exactly, case included: "EN" is not "en" and falls to the default "zh", as do
    // "fr" and the empty code.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"zh-CN", "cn"}, {"zh-TW", "zh"}, {"en", "en"}, {"es", "es"}, {"th", "th"},
        {"fr", "zh"},    {"", "zh"},      {"EN", "zh"}, {"zh", "zh"}};
    for (const auto& [code, server] : cases) {
        EXPECT_EQ(LanguageUtility::GetLanguage(code), server) << code;
    }
    // Without an argument the current language counts, here the one selected in SetUp.
    EXPECT_EQ(LanguageUtility::GetLanguage(), "en");
    ASSERT_TRUE(Engine::Localization::SetLanguage("zh-CN"));
    EXPECT_EQ(LanguageUtility::GetLanguage(), "cn");
}
