// The main screen's boxes over time against the embedded server: the countdown to the next box under
// the box count while the stock is below the cap, and the line that says what came back while the game
// was closed.
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/ToastDisplay.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/features/boxclock/BoxClock.h"
#include "tests/game/screens/ScreenTestFixture.h"

namespace KestroCatBoxClockScreenTest {
namespace {

using namespace KestroCatScreensTest;
using namespace KestroCatScreensTest::Paths;
using KorvFramework::Extensions::LocalizationExtension;

const std::string BoxTime = "Canvas/KestroCatMainPanel/MainView/BottomView/BoxTimeText";

class BoxClockScreenTest : public ScreenTestFixture {
protected:
    static std::string NextIn(const char* left) {
        return LocalizationExtension::LocalizationFormat("Boxes/NextIn", std::string(left));
    }
    static std::string Toast() { return Engine::ToastDisplay::Instance().CurrentText(); }
};

TEST_F(BoxClockScreenTest, BelowTheCapTheScreenCountsDownToTheNextBox) {
    StartToMainScreen();
    ASSERT_EQ(NumberOf(BoxCount), KestroCat::Manager::BoxRegenRules::Current().cap)
        << "a new player starts with a full stock";
    EXPECT_FALSE(Active(BoxTime)) << "nothing comes back to a full stock";

    ASSERT_NO_FATAL_FAILURE(OpenBox());
    ASSERT_TRUE(Active(BoxTime));
    EXPECT_EQ(TextOf(BoxTime), NextIn("03:00"));
    // The wall clock a minute on: a minute less to wait.
    g_clockOffset += 60'000;
    Frames(2);
    EXPECT_EQ(TextOf(BoxTime), NextIn("02:00"));
}

TEST_F(BoxClockScreenTest, AfterAnAbsenceOneLineSaysHowManyBoxesCameBack) {
    StartToMainScreen();
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    ASSERT_NO_FATAL_FAILURE(WearPending());
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    ASSERT_NO_FATAL_FAILURE(WearPending());
    const int seen = NumberOf(BoxCount);
    const std::string unionId = KestroCat::Manager::UserInfoManager::Instance().UnionId();

    // The game closes; while it is closed the server's record refills.
    if (auto* client = KestroCat::Socket::SocketManager::Instance().Client()) {
        client->Disconnect();
    }
    Engine::Application::ResetForTesting();
    services.reset();
    server->Server().Game().Update(unionId, [&](KestroCatServer::GameService::PlayerWork& work) {
        work.record.boxCount = seen + 2;
        work.changed = true;
        return nlohmann::json::object();
    });
    Engine::KeyValueStore::Instance().Reload();
    StartToMainScreen();
    EXPECT_EQ(NumberOf(BoxCount), seen + 2);
    EXPECT_EQ(Toast(), LocalizationExtension::LocalizationFormat("Boxes/WhileAway", std::string("2")));
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentPosition(), Engine::ToastPosition::TopCenter);

    // Said once a run: a box opened later says nothing more.
    Engine::ToastDisplay::Instance().Dismiss();
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    EXPECT_NE(Toast(), LocalizationExtension::LocalizationFormat("Boxes/WhileAway", std::string("1")));
}

} // namespace
} // namespace KestroCatBoxClockScreenTest
