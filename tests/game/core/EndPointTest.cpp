#include "game/core/config/EndPoint.h"

#include "GameCoreTestSupport.h"
#include "framework/KorvEntry.h"
#include "framework/util/Settings.h"
#include "game/core/config/Configs.h"
#include "game/core/config/GameEnvTypeExtension.h"

namespace GameCoreTests {
namespace {

using KestroCat::Config::GameEnvTypeExtension;
using KestroCat::Network::EndPoint;
using KorvFramework::GameEnvType;
using KorvFramework::KorvEntry;

class EndPointTest : public GameCoreTest {
protected:
    void TearDown() override {
        KorvEntry::env = GameEnvType::Release;
        GameCoreTest::TearDown();
    }
};

TEST_F(EndPointTest, EveryUrlFollowsTheRunningEnvironment) {
    const auto& urls = EndPoint::Instance();
    EXPECT_EQ(urls.GetChapterReward(), "https://api.example.test/kestro/level/v1/reward");
    KorvEntry::env = GameEnvType::Debug;
    EXPECT_EQ(urls.GetChapterReward(), "http://10.1.2.3:8080/kestro/level/v1/reward");
    KorvEntry::env = GameEnvType::Pre;
    const struct {
        std::string url;
        const char* path;
    } table[] = {
        {urls.BASE_URL(), ""},
        {urls.GetMainlineTaskListData(), "/kestro/v1/index"},
        {urls.GetAdventureChapterData(), "/kestro/level/v1/chapter"},
        {urls.GetAdventureData(), "/kestro/level/v1/current"},
        {urls.AdventureAttack(), "/kestro/level/v1/attack"},
        {urls.AdventureMopUp(), "/kestro/level/v1/mop-up"},
        {urls.BenefitsUpdateTimes(), "/kestro/benefits/v1/update"},
        {urls.BenefitList(), "/kestro/benefits/v1/benefit-list"},
        {urls.ReceiveGiftPackReward(), "/kestro/benefits/v1/receive-grow-reward"},
        {urls.CheckUserRegister(), "/cat/v1/checkUserRegister"},
        {urls.ShopCenter(), "/order/v1/shopCenter"},
        {urls.SaveOrder(), "/order/v1/saveOrder"},
        {urls.BuyProduction(), "/order/v1/buy-production"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.url, std::string("https://pre.example.test") + row.path);
    }
    // The account service does not depend on the environment.
    for (const auto env : {GameEnvType::Debug, GameEnvType::Release, static_cast<GameEnvType>(3)}) {
        KorvEntry::env = env;
        EXPECT_EQ(urls.GetCasRT(), "https://account.example.test/api/rt");
        EXPECT_EQ(urls.CasVisitorLogin(), "https://account.example.test/login/third");
    }
}

TEST_F(EndPointTest, UnknownEnvironmentGivesTheErrorTextAndLogsEachRead) {
    LogCapture log;
    KorvEntry::env = static_cast<GameEnvType>(3);
    EXPECT_EQ(KestroCat::Config::Configs::BaseUrl(), "环境错误");
    EXPECT_EQ(EndPoint::Instance().GetChapterReward(), "环境错误/kestro/level/v1/reward");
    int errors = 0;
    for (const auto& line : log.Lines()) {
        errors += line == "环境错误";
    }
    EXPECT_EQ(errors, 2);
}

TEST_F(EndPointTest, SettingsGiveEachEnvironmentItsHostWithTheSharedHostAsFallback) {
    const auto settings = KorvFramework::Utility::Settings::FromString(R"(
[game]
host = "http://127.0.0.1:10800/"
[hosts]
release = "https://release.example.test"
[account]
host = "http://127.0.0.1:10801"
client_id = "id"
client_secret = "secret"
[transport]
key = "abcdefgh"
)");
    const auto read = KestroCat::Config::GameServiceSettings::FromSettings(settings);
    EXPECT_EQ(read.debugHost, "http://127.0.0.1:10800");
    EXPECT_EQ(read.preHost, "http://127.0.0.1:10800");
    EXPECT_EQ(read.releaseHost, "https://release.example.test");
    EXPECT_EQ(read.accountHost, "http://127.0.0.1:10801");
    EXPECT_EQ(read.casClientId, "id");
    EXPECT_EQ(read.casClientSecret, "secret");
    EXPECT_EQ(read.transportKey, "abcdefgh");
    EXPECT_EQ(read.socketPort, 10810);
}

TEST_F(EndPointTest, TheSocketPortComesFromTheSettingsAndAnImpossibleOneKeepsTheDefault) {
    const struct {
        const char* toml;
        int port;
    } cases[] = {
        {"[transport]\nport = 45001\n", 45001},
        {"[transport]\nport = 0\n", 10810},
        {"[transport]\nport = 70000\n", 10810},
        {"[transport]\nport = -1\n", 10810},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const auto settings = KorvFramework::Utility::Settings::FromString(c.toml);
        EXPECT_EQ(KestroCat::Config::GameServiceSettings::FromSettings(settings).socketPort, c.port)
            << c.toml;
        EXPECT_EQ(log.Lines().empty(), c.port != 10810) << c.toml;
    }
}

TEST_F(EndPointTest, TheLinkTimingComesFromTheSettingsAndAValueOutOfRangeKeepsTheDefault) {
    using KestroCat::Config::GameServiceSettings;
    const struct {
        const char* toml;
        int heartbeat, lost, reconnect, connect;
        bool warned;
    } cases[] = {
        {"", 5, 3, 5, 5, false},
        {"[transport]\nheartbeat_seconds = 1\nmax_lost_heartbeats = 2\nreconnect_seconds = 2\n"
         "connect_timeout_seconds = 0\n",
         1, 2, 2, 0, false},
        {"[transport]\nheartbeat_seconds = 0\n", 5, 3, 5, 5, true},
        {"[transport]\nmax_lost_heartbeats = -3\n", 5, 3, 5, 5, true},
        {"[transport]\nreconnect_seconds = 3601\n", 5, 3, 5, 5, true},
        {"[transport]\nconnect_timeout_seconds = -1\n", 5, 3, 5, 5, true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const auto read =
            GameServiceSettings::FromSettings(KorvFramework::Utility::Settings::FromString(c.toml));
        EXPECT_EQ(read.heartbeatSeconds, c.heartbeat) << c.toml;
        EXPECT_EQ(read.maxLostHeartbeats, c.lost) << c.toml;
        EXPECT_EQ(read.reconnectSeconds, c.reconnect) << c.toml;
        EXPECT_EQ(read.connectTimeoutSeconds, c.connect) << c.toml;
        EXPECT_EQ(!log.Lines().empty(), c.warned) << c.toml;
    }
}

} // namespace
} // namespace GameCoreTests
