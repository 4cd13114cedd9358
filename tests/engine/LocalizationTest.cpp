/*
 * Checks how string terms are looked up, how a language is picked and how system locale names map
 * to loaded tables. The fixture resets the shared Localization state around each test and writes
 * three small JSON tables into a temporary directory. Two tests load those tables, while the last
 * one loads the tables shipped in the source tree. Initialize has to run before a translation can
 * be found.
 */
#include "engine/platform/Localization.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

using Engine::Localization;

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::ResetForTesting();
        // The process id in the name keeps test processes running at the same time out of each
        // other's tables.
        dir = std::filesystem::temp_directory_path() / ("kc_loc_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Write("en.json", R"({"Common/Hello": "Hello", "Common/Empty": "", "Common/Number": 5})");
        Write("zh-CN.json", R"({"Common/Hello": "你好"})");
        // The JSON stops after the colon, so it cannot be parsed and its language must not show up
        // in Languages().
        Write("broken.json", R"({"Common/Hello": )");
    }
    void TearDown() override {
        // Two tests leave a silent sink installed, and it would swallow the output of later tests
        // in the process.
        Engine::Log::ResetSink();
        Localization::ResetForTesting();
        std::filesystem::remove_all(dir);
    }
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // Initialize reads it.
    void Write(const char* name, const std::string& content) { std::ofstream(dir / name) << content; }

    std::filesystem::path dir;
};

TEST_F(LocalizationTest, LooksUpTermsAndFallsBackToTheTerm) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    EXPECT_FALSE(Localization::IsInitialized());
    EXPECT_EQ(Localization::Get("Common/Hello"), "Common/Hello") << "before initialisation";
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    Localization::Initialize(dir);
    EXPECT_TRUE(Localization::IsInitialized());
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "zh-CN"}))
        << "the broken file is skipped";
    EXPECT_EQ(Localization::CurrentLanguage(), "en") << "no French file: English";

    const std::pair<const char*, const char*> english[] = {{"Common/Hello", "Hello"},
                                                           {"Common/Missing", "Common/Missing"},
                                                           {"Common/Empty", "Common/Empty"},
                                                           {"Common/Number", "Common/Number"}};
    for (const auto& [term, text] : english) {
        EXPECT_EQ(Localization::Get(term), text) << term;
    }
    EXPECT_TRUE(Localization::SetLanguage("zh-CN"));
    EXPECT_EQ(Localization::Get("Common/Hello"), "你好");
    EXPECT_EQ(Localization::Get("Common/Empty"), "Common/Empty") << "no fallback through another language";
    EXPECT_FALSE(Localization::SetLanguage("de"));
    EXPECT_EQ(Localization::CurrentLanguage(), "zh-CN");
}

TEST_F(LocalizationTest, SystemLanguageMapsToALoadedOne) {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
    Localization::Initialize(dir);
    EXPECT_EQ(Localization::CurrentLanguage(), "zh-CN");
    // zh_TW has no table of its own and is matched by its language part to zh-CN. fr_FR matches
    // nothing here, although the first test shows Initialize choosing en for it.
    const std::pair<const char*, const char*> cases[] = {{"zh_CN.UTF-8", "zh-CN"},
                                                         {"zh_TW", "zh-CN"},
                                                         {"en_US.UTF-8", "en"},
                                                         {"C", ""},
                                                         {"fr_FR", ""},
                                                         {"", ""}};
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(Localization::MatchSystemLanguage(locale), expected) << locale;
    }
    ::unsetenv("LC_ALL");
}

TEST_F(LocalizationTest, ShippedTablesHaveTheMonthTermsInBothLanguages) {
    Localization::Initialize(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "assets/Resources/Localization");
    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    for (const char* language : {"en", "zh-CN"}) {
        ASSERT_TRUE(Localization::SetLanguage(language));
        for (const char* month : months) {
            const std::string term = std::string("Common/") + month;
            // Get returns the term itself for a missing, empty or non-string entry, so a different
            // result proves a usable translation.
            EXPECT_NE(Localization::Get(term), term) << language << " " << term;
        }
    }
}
