/*
 * Drives the analytics services through their starts and events, then reads back what was written
 * in two places: the JSON lines of the event log and the text lines of the captured program log. A
 * test that needs its own values installs the settings first, because a start takes its values
 * from the installed settings. Flags that outlive a run sit in the key-value store, so a restart
 * is played by resetting the helper and reloading that store. The last two tests use no fixture
 * and check how settings text becomes settings and which problems are reported.
 */
#include "framework/util/Settings.h"
#include "store/analytics/AdjustHelper.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "store/analytics/AnalyticsSettings.h"
#include "store/analytics/AnalyticsUtility.h"
#include "store/analytics/EventParameters.h"
#include "store/analytics/FacebookHelper.h"
#include "store/analytics/JsFirebaseManager.h"
#include "tests/store/StoreTestSupport.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace StoreTest {
namespace {

using KestroCat::Analytics::AdjustHelper;
using KestroCat::Analytics::AnalyticsEventLog;
using KestroCat::Analytics::AnalyticsSettings;
using KestroCat::Analytics::AnalyticsUtility;
using KestroCat::Analytics::EventParameters;
using KestroCat::Analytics::FacebookHelper;
using KestroCat::Analytics::JsFirebaseManager;
using KestroCat::Manager::AdHelper;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Reduces each log line to "service:event", such as "adjust:start", so that a whole sequence can
// be compared in one check. at() throws when a line lacks either field, which fails the test
// instead of comparing an empty name.
std::vector<std::string> CallsOf(const std::vector<nlohmann::ordered_json>& lines) {
    std::vector<std::string> calls;
    for (const auto& line : lines) {
        calls.push_back(line.at("service").get<std::string>() + ":" + line.at("event").get<std::string>());
    }
    return calls;
}

TEST_F(StoreFixture, EveryStartStepIsOneLineInOrder) {
    // The expected sequence follows the order of these three calls: one line from each of the
    // first two, then five from the third.
    AdjustHelper::Init();
    FacebookHelper::Init();
    JsFirebaseManager::Init();
    const auto lines = Lines();
    EXPECT_THAT(CallsOf(lines),
                ElementsAre("adjust:start", "facebook:start", "firebase:remote_config_defaults",
                            "firebase:dependencies", "firebase:crash_collection",
                            "firebase:remote_config_fetch", "firebase:remote_config_activate"));
    // ordered_json keeps keys in the order they were written, so stepping the iterator proves that
    // time, service and event lead the line, ahead of the fields that belong to the event.
    for (const auto& line : lines) {
        auto key = line.begin();
        EXPECT_EQ(key.key(), "time");
        EXPECT_EQ((++key).key(), "service");
        EXPECT_EQ((++key).key(), "event");
    }
    EXPECT_EQ(lines[0].at("appToken"), "abcdef123456");
    EXPECT_EQ(lines[1].at("appId"), "1234567890");
    EXPECT_EQ(lines[3].at("status"), "Available");
    EXPECT_TRUE(JsFirebaseManager::IsInitialized());
    EXPECT_TRUE(AdHelper::Instance().HasRewardVideoAd()) << "a ready analytics service starts the advert";
    EXPECT_TRUE(log->HasLine("Fetch RemoteConfig Success !!"));
}

TEST_F(StoreFixture, TheRemoteConfigurationDefaultsAreWrittenByKeyAndTheSdkKeyNeverLeaks) {
    JsFirebaseManager::Init();
    const std::string source = JsFirebaseManager::SourceKey(kPlacement);
    const std::string appId = JsFirebaseManager::AppIdKey(kPlacement);
    const std::string adUnit = JsFirebaseManager::AdUnitIdKey(kPlacement);
    const auto lines = Lines();
    ASSERT_EQ(lines.at(0).at("event"), "remote_config_defaults");
    // The line carries the keys and not their values. The value behind appId is the SDK key, so
    // writing values here would put that key into the log.
    EXPECT_EQ(lines[0].at("keys"), nlohmann::ordered_json({source, appId, adUnit}));
    EXPECT_EQ(JsFirebaseManager::GetRemoteConfigValue(source), "AppLovin");
    EXPECT_EQ(JsFirebaseManager::GetRemoteConfigValue(appId), kSdkKey) << "the SDK still reads its key";
    EXPECT_EQ(JsFirebaseManager::GetRemoteConfigValue(adUnit), "0011223344556677");

    // An advert and a screen view run as well, so the search below covers their lines too. It
    // looks through the raw text of the file and would find the key inside nested parameters.
    fake->ready = true;
    AdHelper::Instance().ShowRewardAd([](bool) {});
    AnalyticsUtility::LogScreenView("Main");
    EXPECT_THAT(ReadAll(AnalyticsEventLog::Path()), Not(HasSubstr(kSdkKey)));
    for (const std::string& line : log->Lines()) {
        EXPECT_THAT(line, Not(HasSubstr(kSdkKey)));
    }
}

// One fetched value replaces a built-in default and the other has no default at all; both must be
// readable after the start. The settings are installed before Init because Init does the fetch.
TEST_F(StoreFixture, FetchedValuesFromTheSettingsTableReplaceTheDefaults) {
    const std::string source = JsFirebaseManager::SourceKey(kPlacement);
    std::vector<std::string> problems;
    auto settings = AnalyticsSettings::FromSettings(
        KorvFramework::Utility::Settings::FromString(
            "[ads]\nreward_placement_id = \"" + std::string(kPlacement) + "\"\n[analytics.remote_config]\n" +
            source + " = \"Other\"\nextra_flag = \"on\"\n"),
        problems);
    AnalyticsSettings::Install(settings);
    JsFirebaseManager::Init();
    EXPECT_EQ(JsFirebaseManager::GetRemoteConfigValue(source), "Other");
    EXPECT_EQ(JsFirebaseManager::GetRemoteConfigValue("extra_flag"), "on");
    // A key found neither among the defaults nor in the table gives nullopt, not an empty string.
    EXPECT_EQ(JsFirebaseManager::GetRemoteConfigValue("missing"), std::nullopt);
    const auto lines = Lines();
    // The other two services are not started here, so the list is defaults, dependencies, crash
    // collection, fetch and activation, which puts the fetch at index 3 and the activation at 4.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3].at("event"), "remote_config_fetch");
    // The text above gives extra_flag second, yet it is listed first: the order of the keys is not
    // the order of the settings text.
    EXPECT_EQ(lines[3].at("keys"), nlohmann::ordered_json({"extra_flag", source}));
    EXPECT_EQ(lines[4].at("event"), "remote_config_activate");
}

TEST_F(StoreFixture, UnavailableDependenciesStartNothingAndDropEveryEvent) {
    auto settings = TestSettings();
    settings.dependenciesAvailable = false;
    AnalyticsSettings::Install(settings);
    JsFirebaseManager::Init();
    // The sequence ends with the dependency check. Crash collection, fetch and activation follow
    // it in a normal start and must be absent here.
    EXPECT_THAT(CallsOf(Lines()), ElementsAre("firebase:remote_config_defaults", "firebase:dependencies"));
    EXPECT_EQ(Lines()[1].at("status"), "UnavailableOther");
    EXPECT_TRUE(log->HasLine("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_FALSE(JsFirebaseManager::IsInitialized());
    EXPECT_FALSE(AdHelper::Instance().HasRewardVideoAd()) << "no advert starts";
    EXPECT_FALSE(log->Contains("Fetch RemoteConfig Success"));
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt(JsFirebaseManager::FirstGameKey), 0);

    // The fake is made ready so that its own readiness cannot be the reason for the false result
    // below.
    fake->ready = true;
    EXPECT_FALSE(AdHelper::Instance().ShowRewardAd([](bool) {}));
    AnalyticsUtility::LogScreenView("Main");
    EXPECT_TRUE(Events().empty());
    // The refused advert still tries to send its click event, so each of the two calls above
    // leaves its own drop message.
    EXPECT_TRUE(log->HasLine("Firebase not Initalized: reward_btn_click"));
    EXPECT_TRUE(log->HasLine("Firebase not Initalized: screen_view"));
}

TEST_F(StoreFixture, AnEventBeforeTheStartIsDroppedWithTheErrorLineAndNoLogLine) {
    // Init has not run. The last argument asks for an echo in the program log, but the event has
    // to be dropped before that echo and before the log file is created.
    JsFirebaseManager::LogEvent("early", EventParameters{{"n", 1}}, true);
    EXPECT_TRUE(log->HasLine("Firebase not Initalized: early"));
    EXPECT_FALSE(log->Contains("Track Event name"));
    EXPECT_FALSE(std::filesystem::exists(AnalyticsEventLog::Path()));
}

TEST_F(StoreFixture, ParametersAreNestedTextInInsertionOrderAndCannotOverwriteTheLine) {
    JsFirebaseManager::Init();
    EventParameters parameters{{"zeta", 3}, {"time", "late"}, {"event", "other"}, {"alpha", -12}};
    // Setting a key that exists changes its value in place: zeta goes from 3 to 4 and stays first
    // in the dump below.
    parameters.Set("zeta", 4);
    JsFirebaseManager::LogEvent("custom", parameters, false);
    // A null pointer and an empty set are two ways to send no parameters, and both must leave the
    // field out of the line instead of writing an empty object.
    JsFirebaseManager::LogEvent("bare", nullptr, false);
    JsFirebaseManager::LogEvent("empty", EventParameters{}, false);

    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    // The parameter called time holds the text "late", while the line's own time is still a
    // number. Nesting the parameters keeps the two apart, and the same holds for event.
    EXPECT_TRUE(events[0].at("time").is_number());
    EXPECT_EQ(events[0].at("event"), "log_event");
    EXPECT_EQ(events[0].at("name"), "custom");
    EXPECT_EQ(events[0].at("parameters").dump(),
              R"({"zeta":"4","time":"late","event":"other","alpha":"-12"})");
    for (size_t i : {1u, 2u}) {
        EXPECT_FALSE(events[i].contains("parameters")) << events[i].at("name");
    }
    EXPECT_FALSE(log->Contains("Track Event name")) << "not echoed without the log flag";
}

TEST_F(StoreFixture, AnIntegerParameterIsSentAsItsDecimalText) {
    JsFirebaseManager::Init();
    JsFirebaseManager::LogEvent("numbers", EventParameters{{"format", 3}}, true);
    // The size is asserted first because indexing an empty vector on the next line would be
    // undefined.
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].at("parameters").at("format"), "3");
    EXPECT_TRUE(log->Contains("Track Event name: numbers, parameters: "));
}

TEST_F(StoreFixture, ScreenViewSetsNameAndClassAfterTheGivenParameters) {
    JsFirebaseManager::Init();
    AnalyticsUtility::LogScreenView("X");
    // The caller's screen_name is "old" and has to give way to "Y", since the name and class are
    // set last. The other parameter, from, passes through unchanged.
    AnalyticsUtility::LogScreenView("Y", EventParameters{{"from", "menu"}, {"screen_name", "old"}});
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("name"), "screen_view");
    EXPECT_EQ(events[0].at("parameters").dump(), R"({"screen_name":"X","screen_class":"X"})");
    EXPECT_EQ(events[1].at("parameters").dump(), R"({"from":"menu","screen_name":"Y","screen_class":"Y"})");
}

TEST_F(StoreFixture, TheGuardedCallLogsAFailureAndTheGameGoesOn) {
    JsFirebaseManager::Init();
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, and nlohmann's dump throws on such text
    // by default, so this value makes the writing of an event fail.
    const std::string broken = "\xff\xfe";
    EXPECT_ANY_THROW(JsFirebaseManager::LogEvent("raw", EventParameters{{"text", broken}}, false))
        << "direct calls are not guarded";
    EXPECT_NO_THROW(AnalyticsUtility::LogEvent("guarded", EventParameters{{"text", broken}}));
    EXPECT_TRUE(log->Contains("Track Event name: guarded Failed, "));
    EXPECT_TRUE(Events().empty()) << "no partial line";
    // An ordinary event after the failure shows that the log can still be written. It is also the
    // sole event found, so the two broken ones left nothing behind.
    AnalyticsUtility::LogEvent("after", EventParameters{{"ok", "yes"}});
    EXPECT_THAT(EventNames(), ElementsAre("after"));
}

// Each row calls its event three times, twice in one run and once after a restart, and expects a
// single line. The second call tests the flag within a run, the third tests the flag read back
// from the file.
TEST_F(StoreFixture, TheOneTimeEventsAreSentOnceAcrossARestart) {
    const struct {
        const char* name;
        void (*track)();
        const char* key;
        const char* token;
    } cases[] = {
        {"first game", &AdjustHelper::TrackEnterStarGameEvent, AdjustHelper::FirstStarGameKey, "star01"},
        {"first box", &AdjustHelper::TrackEnterOpenBoxEvent, AdjustHelper::FirstOpenBoxKey, "open01"},
    };
    for (const auto& c : cases) {
        // The log is removed for each row, so the tokens collected below belong to this row alone.
        // remove() reports a file that does not exist by returning false and does not throw.
        std::filesystem::remove(AnalyticsEventLog::Path());
        AdjustHelper::ResetForTesting();
        Engine::KeyValueStore::Instance().Reload();
        AdjustHelper::Init();
        c.track();
        c.track();
        // A new process: the flags are read again from the per-device store's file.
        AdjustHelper::ResetForTesting();
        Engine::KeyValueStore::Instance().Reload();
        AdjustHelper::Init();
        c.track();

        std::vector<std::string> tracked;
        for (const auto& line : Lines()) {
            // The log also holds the lines of the starts, which carry no event token;
            // at("eventToken") would throw on them.
            if (line.at("event") == "track_event") {
                tracked.push_back(line.at("eventToken"));
            }
        }
        EXPECT_THAT(tracked, ElementsAre(c.token)) << c.name;
        // The stored "NO" marks the event as sent. An event that is still due reads as an empty
        // string, as the next test checks.
        EXPECT_EQ(Engine::KeyValueStore::Instance().GetString(c.key), "NO") << c.name;
    }
}

// An event that could not be sent must not be marked as sent, or it would be lost once the service
// is configured. Both halves check this by reading the stored flag: first with no app token, then
// with an app token but no token for one event.
TEST_F(StoreFixture, AnUnconfiguredServiceStartsNothingAndItsEventStaysDue) {
    auto settings = TestSettings();
    settings.adjustAppToken.clear();
    settings.facebookAppId.clear();
    AnalyticsSettings::Install(settings);
    AdjustHelper::Init();
    FacebookHelper::Init();
    AdjustHelper::TrackEnterStarGameEvent();
    EXPECT_FALSE(std::filesystem::exists(AnalyticsEventLog::Path()));
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetString(AdjustHelper::FirstStarGameKey), "");

    // No reset runs between the two starts, so an Init that found no app token must leave the
    // helper able to start later.
    settings = TestSettings();
    settings.adjustOpenBoxToken.clear();
    AnalyticsSettings::Install(settings);
    AdjustHelper::Init();
    AdjustHelper::TrackEnterOpenBoxEvent();
    AdjustHelper::TrackEnterStarGameEvent();
    // The box event comes first and has no token, so it leaves no line; the star event after it is
    // still sent.
    EXPECT_THAT(CallsOf(Lines()), ElementsAre("adjust:start", "adjust:track_event"));
    EXPECT_EQ(Lines()[1].at("eventToken"), "star01");
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetString(AdjustHelper::FirstOpenBoxKey), "");
}

TEST_F(StoreFixture, TheLogMovesAsideWhenItWouldPassItsSizeAndLosesNoLine) {
    AnalyticsEventLog& events = AnalyticsEventLog::Instance();
    events.SetMaxBytes(400);
    for (int i = 0; i < 12; ++i) {
        // Twelve lines carry 12 * 40 = 480 bytes of padding alone, more than the limit of 400, so
        // the file has to be moved aside at least once. The size is checked after each append,
        // because the move must come before the write that would pass the limit.
        ASSERT_TRUE(events.Append("test", "line", {{"index", i}, {"padding", std::string(40, 'x')}}));
        EXPECT_LE(std::filesystem::file_size(AnalyticsEventLog::Path()), 400u);
    }
    ASSERT_TRUE(std::filesystem::exists(AnalyticsEventLog::RotatedPath()));
    std::vector<int> kept;
    // The moved file is read first because it holds the older lines. The indexes then rise by one
    // across both files and end at 11, but they need not begin at 0.
    for (const auto& file : {AnalyticsEventLog::RotatedPath(), AnalyticsEventLog::Path()}) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            kept.push_back(nlohmann::json::parse(line).at("index"));
        }
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), 11);
    for (size_t i = 1; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], kept[i - 1] + 1) << "the two files hold the latest lines without a gap";
    }

    // A limit of 0 switches the size check off: 480 more bytes of padding go into the same file,
    // which may now grow past 400.
    events.SetMaxBytes(0);
    for (int i = 0; i < 12; ++i) {
        events.Append("test", "unbounded", {{"padding", std::string(40, 'x')}});
    }
    EXPECT_GT(std::filesystem::file_size(AnalyticsEventLog::Path()), 400u);
}

TEST_F(StoreFixture, TheLogRefusesFieldsThatWouldReplaceItsOwn) {
    // The event field would clash with the one the log writes itself, and an array has no field
    // names at all. Both are refused before the file is created.
    EXPECT_FALSE(AnalyticsEventLog::Instance().Append("test", "bad", {{"event", "other"}}));
    EXPECT_FALSE(AnalyticsEventLog::Instance().Append("test", "bad", nlohmann::ordered_json::array()));
    EXPECT_FALSE(std::filesystem::exists(AnalyticsEventLog::Path()));
}

TEST(AnalyticsSettingsTest, EachMalformedIdentifierIsNamedByKeyNeverByValueAndLeftEmpty) {
    const std::string good = R"(
[ads]
reward_placement_id = "0123456789abcdef0123456789abcdef"
[analytics]
adjust_app_token = "abcdef123456"
adjust_star_game_token = "star01"
adjust_open_box_token = "open01"
facebook_app_id = "1234567890"
mediation_sdk_key = ""
mediation_ad_unit_id = "0011223344556677"
[analytics.sandbox]
dependencies_available = false
event_log_max_bytes = 2048
)";
    std::vector<std::string> problems;
    auto settings =
        AnalyticsSettings::FromSettings(KorvFramework::Utility::Settings::FromString(good), problems);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(settings.adjustOpenBoxToken, "open01");
    EXPECT_FALSE(settings.dependenciesAvailable);
    EXPECT_EQ(settings.eventLogMaxBytes, 2048u);
    EXPECT_TRUE(settings.mediationSdkKey.empty()) << "an empty SDK key is allowed (no mediation)";

    // Each row breaks one identifier in its own way: capitals in the hex id, 11 characters where
    // the good token has 12, a dash, a bare number instead of a string, letters among digits,
    // dashes in the key, and 18 characters where the good id has 16.
    const struct {
        const char* key;
        const char* value;
        std::string AnalyticsSettings::*field;
    } cases[] = {
        {"ads.reward_placement_id", "\"0123456789ABCDEF0123456789ABCDEF\"",
         &AnalyticsSettings::rewardPlacementId},
        {"analytics.adjust_app_token", "\"abcdef12345\"", &AnalyticsSettings::adjustAppToken},
        {"analytics.adjust_star_game_token", "\"star-1\"", &AnalyticsSettings::adjustStarGameToken},
        {"analytics.adjust_open_box_token", "17", &AnalyticsSettings::adjustOpenBoxToken},
        {"analytics.facebook_app_id", "\"12ab34\"", &AnalyticsSettings::facebookAppId},
        {"analytics.mediation_sdk_key", "\"SECRET-key-with-dashes\"", &AnalyticsSettings::mediationSdkKey},
        {"analytics.mediation_ad_unit_id", "\"0011223344556677ff\"", &AnalyticsSettings::mediationAdUnitId},
    };
    for (const auto& c : cases) {
        // The good text is parsed anew for each row, since MergeToml changes the object and an
        // earlier broken value would add a second problem.
        auto source = KorvFramework::Utility::Settings::FromString(good);
        const std::string key(c.key);
        // Splits at the last dot to rebuild the TOML table and key: "ads.reward_placement_id"
        // becomes table "ads" and key "reward_placement_id".
        const size_t dot = key.rfind('.');
        source.MergeToml("[" + key.substr(0, dot) + "]\n" + key.substr(dot + 1) + " = " + c.value + "\n");
        problems.clear();
        settings = AnalyticsSettings::FromSettings(source, problems);
        ASSERT_EQ(problems.size(), 1u) << c.key;
        EXPECT_THAT(problems[0], HasSubstr("\"" + key + "\"")) << c.key;
        // The quotes belong to the TOML text and not to the value, so they are cut off before the
        // search: "star-1" with quotes has 8 characters and leaves 6. The bare 17 is used as it
        // is.
        std::string bare(c.value);
        if (bare.front() == '"') {
            bare = bare.substr(1, bare.size() - 2);
        }
        EXPECT_THAT(problems[0], Not(HasSubstr(bare))) << c.key;
        EXPECT_TRUE((settings.*c.field).empty()) << c.key;
        // The star token serves as the witness for the other fields: it may be empty only in the
        // row that breaks it.
        EXPECT_EQ(settings.adjustStarGameToken.empty(), key == "analytics.adjust_star_game_token")
            << "the other identifiers are kept";
    }

    problems.clear();
    AnalyticsSettings::FromSettings(
        KorvFramework::Utility::Settings::FromString(
            "[analytics.sandbox]\nevent_log_max_bytes = -1\n"
            "dependencies_available = \"no\"\n[analytics.remote_config]\nflag = 1\n"),
        problems);
    // Missing keys and values of the wrong kind are reported side by side: a negative size, a text
    // where a boolean belongs and a number where a text belongs. Other problems may be in the list
    // too, so each message is searched for and the number of them is not checked.
    for (const char* key :
         {"\"ads.reward_placement_id\" is missing", "\"analytics.adjust_app_token\" is missing",
          "\"analytics.sandbox.event_log_max_bytes\"", "\"analytics.sandbox.dependencies_available\"",
          "\"analytics.remote_config.flag\""}) {
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(key) != std::string::npos;
        })) << key;
    }
}

TEST(AnalyticsSettingsTest, TheCommittedSettingsHoldEveryKeyWellFormed) {
    KorvFramework::Utility::Settings::LoadOptions options;
    const std::filesystem::path root(KESTROCAT_SOURCE_ROOT);
    options.defaultsFiles = KorvFramework::Utility::Settings::ClientDefaultsFiles(root);
    options.defaultsFiles.push_back(root / "config" / "client.toml");
    options.defaultsFiles.push_back(root / "config" / "sdk.toml");
    // With the user file and the environment left out, the outcome depends on the files under the
    // source root and not on the machine that runs the test.
    options.searchDefaultUserFile = false;
    options.readEnvironment = false;
    std::vector<std::string> problems;
    const auto settings =
        AnalyticsSettings::FromSettings(KorvFramework::Utility::Settings::Load(options), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(settings.rewardPlacementId.empty());
    EXPECT_TRUE(settings.mediationSdkKey.empty()) << "no secret is committed";
    EXPECT_TRUE(settings.dependenciesAvailable);
}

} // namespace
} // namespace StoreTest
