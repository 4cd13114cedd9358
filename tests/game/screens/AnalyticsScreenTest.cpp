// What the running game sends to the analytics services, read back from the desktop event log.

#include "store/ads/AdHelper.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "store/analytics/JsFirebaseManager.h"
#include "tests/game/screens/ScreenTestFixture.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <vector>

#include <gmock/gmock.h>

namespace KestroCatScreensTest {
namespace {

using ::testing::ElementsAre;

// "service:event" of every line, with the token of attribution events.
std::vector<std::string> Calls() {
    // The log is read from its start at each call, so the result holds every event logged so far,
    // in file order. If the file can't be opened the list is empty; a line that isn't JSON, or
    // lacks "service" or "event", throws and fails the test.
    std::vector<std::string> calls;
    std::ifstream in(KestroCat::Analytics::AnalyticsEventLog::Path());
    for (std::string text; std::getline(in, text);) {
        const auto line = nlohmann::json::parse(text);
        std::string call = line.at("service").get<std::string>() + ":" + line.at("event").get<std::string>();
        // Only some lines carry a token: service "adjust", event "track_event" and token "kcstar"
        // become "adjust:track_event:kcstar".
        if (line.contains("eventToken")) {
            call += ":" + line.at("eventToken").get<std::string>();
        }
        calls.push_back(call);
    }
    return calls;
}

// Keeps the attribution events out of Calls(), in their order. The list is cumulative, so a later
// expectation has to name the earlier events again.
std::vector<std::string> Tracked() {
    std::vector<std::string> tracked;
    for (const std::string& call : Calls()) {
        if (call.starts_with("adjust:track_event")) {
            tracked.push_back(call);
        }
    }
    return tracked;
}

class AnalyticsScreenTest : public ScreenTestFixture {};

TEST_F(AnalyticsScreenTest, AFreshInstallationSendsTheFirstGameAndFirstBoxEventsOnce) {
    ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    const auto calls = Calls();
    // Seven start calls and at least one more. It has to be an ASSERT, because the range up to
    // begin() + 7 below would otherwise run past the end of a shorter list.
    ASSERT_GE(calls.size(), 8u);
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 7),
                ElementsAre("adjust:start", "facebook:start", "firebase:remote_config_defaults",
                            "firebase:dependencies", "firebase:crash_collection",
                            "firebase:remote_config_fetch", "firebase:remote_config_activate"))
        << "the services start in order when the entry object is created";
    EXPECT_THAT(Tracked(), ElementsAre("adjust:track_event:kcstar"))
        << "the main screen sends the first game";

    ASSERT_NO_FATAL_FAILURE(OpenBox());
    EXPECT_THAT(Tracked(), ElementsAre("adjust:track_event:kcstar", "adjust:track_event:kcopen"));
    // The first piece is put on before a second box is opened; a count still at two then shows
    // that neither event was repeated.
    ASSERT_NO_FATAL_FAILURE(WearPending());
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    EXPECT_EQ(Tracked().size(), 2u) << "each is sent once per installation";
}

TEST_F(AnalyticsScreenTest, BadIdentifiersAndMissingDependenciesNeverStopTheGame) {
    TestSupport::LogCapture log;
    // Set before StartToMainScreen(), as is the log capture, so that the start runs with these
    // values and its messages are caught.
    clientSettingsToml = "[analytics]\nadjust_app_token = \"NOT-A-TOKEN\"\nmediation_sdk_key = \"short\"\n"
                         "[analytics.sandbox]\ndependencies_available = false\n";
    ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    EXPECT_TRUE(log.Contains("\"analytics.adjust_app_token\"")) << "the start names the key";
    EXPECT_TRUE(log.Contains("\"analytics.mediation_sdk_key\""));
    EXPECT_FALSE(log.Contains("NOT-A-TOKEN")) << "never the value";
    EXPECT_TRUE(log.HasLine("Could not resolve all Firebase dependencies: UnavailableOther"));
    // ElementsAre matches the whole list: the adjust service never starts, firebase stops after
    // its dependency check, and reaching the main screen adds no tracked event.
    EXPECT_THAT(Calls(),
                ElementsAre("facebook:start", "firebase:remote_config_defaults", "firebase:dependencies"));
    EXPECT_FALSE(KestroCat::Analytics::JsFirebaseManager::IsInitialized());
    EXPECT_FALSE(KestroCat::Manager::AdHelper::Instance().HasRewardVideoAd()) << "no advert starts";

    ASSERT_NO_FATAL_FAILURE(OpenBox());
    EXPECT_TRUE(CompareShown()) << "the game plays on";
}

} // namespace
} // namespace KestroCatScreensTest
