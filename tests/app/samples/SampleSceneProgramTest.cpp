/*
 * Runs the client program on its sample scenes and judges each run by its exit code, its printed
 * output and the screenshots it leaves. Each test writes a settings file and a play script into
 * its own temporary directory, and the script drives the scene by taps, keys and waits while
 * checking texts on the way. Where a scene needs a partner, the test starts an echo or payment
 * server first and writes its port or address into the settings. What the script prints is
 * searched after the client has ended.
 */
#include "app/client/LocalServer.h"
#include "app/echo/EchoServer.h"
#include "sdk/pay/ios/IOSKorvPay.h"
#include "tests/app/ClientRun.h"
#include "tests/support/TempPath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

// Eight characters, the length the echo server insists on. The same key goes to the server and
// into the client's settings, since each end has to decode what the other encodes.
constexpr const char* BenchKey = "b3nchK3y";

// The program itself, headless, opening one sample scene with the settings and script given.
class SampleSceneProgramTest : public ::testing::Test {
protected:
    // The settings, script and screenshots all live under this one directory, so a single removal
    // in TearDown clears them.
    void SetUp() override {
        dir = TestSupport::UniqueTempPath("kc-samples");
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The overload taking an error code does not throw, so a failed cleanup cannot fail a test
        // that has passed.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // Returns the client's exit code. It can be called several times in a test, since each call
    // overwrites the settings and script of the one before.
    int Run(const std::string& scene, const std::string& settings, const std::string& script,
            const std::string& language = "en", const std::string& flags = "") {
        // The unnamed streams close at the end of their statements, so both files are fully
        // written before the client starts reading them.
        std::ofstream(dir / "settings.toml") << settings;
        std::ofstream(dir / "play.txt") << script;
        // The format arguments are used by index: 0 is the directory, needed for three paths, 1
        // the extra flags and 2 the scene. Quotes keep paths with spaces in one piece.
        return KestroCatAppTest::RunClient(
            dir, dir,
            fmt::format("{1} --scene '{2}' --config '{0}/settings.toml' --script '{0}/play.txt' "
                        "--screenshots '{0}/shots'",
                        dir.string(), flags, scene),
            "KESTROCAT_CLIENT_LANGUAGE=" + language);
    }
    std::string Output() const { return KestroCatAppTest::ClientOutput(dir); }
    std::filesystem::path dir;
};

TEST_F(SampleSceneProgramTest, TheReleaseGameAndAnUnknownNameAreRefused) {
    // The script holds nothing but quit, so a scene that was opened by mistake would end at once
    // instead of keeping the test waiting.
    EXPECT_EQ(Run("socket-bench", "env = \"Release\"\n", "quit\n"), 2);
    EXPECT_NE(Output().find("--scene is not part of the Release game"), std::string::npos) << Output();
    EXPECT_EQ(Run("no-such-scene", "env = \"Debug\"\n", "quit\n"), 2);
    EXPECT_NE(Output().find("no scene \"no-such-scene\""), std::string::npos) << Output();
    // The scene asked for was a different one, so this name can only come from the refusal
    // suggesting the scenes that exist.
    EXPECT_NE(Output().find("socket-bench"), std::string::npos) << Output();
}

TEST_F(SampleSceneProgramTest, EverySceneIsListedByHelpAndNoneOpensInTheReleaseGame) {
    // The help goes through the shell straight to a file, with stderr joined to it, since Run
    // would always add a scene and a script.
    const std::string help =
        fmt::format("'{}' --help > '{}/help.txt' 2>&1", KESTROCAT_CLIENT_BINARY, dir.string());
    ASSERT_EQ(std::system(help.c_str()), 0);
    std::ifstream in(dir / "help.txt");
    const std::string listed(std::istreambuf_iterator<char>(in), {});
    for (const char* scene :
         {"socket-bench", "equipment-bench", "platformer", "advert-demo", "payment-demo"}) {
        SCOPED_TRACE(scene);
        // The two spaces before and the one after match an entry in the list, not a mention of the
        // name inside some other text.
        EXPECT_NE(listed.find(std::string("  ") + scene + " "), std::string::npos) << listed;
        EXPECT_EQ(Run(scene, "env = \"Release\"\n", "quit\n"), 2);
        EXPECT_NE(Output().find("--scene is not part of the Release game"), std::string::npos) << Output();
    }
}

TEST_F(SampleSceneProgramTest, TheSocketBenchTalksToTheEchoServer) {
    KestroCatEcho::EchoServer echo(BenchKey);
    // The server has to be running before the settings are written, because the system picks the
    // port and the client learns it from there.
    const int port = echo.Start("127.0.0.1", 0);
    const std::string settings =
        fmt::format("env = \"Debug\"\n[samples]\nsocket_port = {}\nsocket_key = \"{}\"\n"
                    "socket_text = \"ping from the bench\"\nsocket_heartbeat_seconds = 1\n",
                    port, BenchKey);
    const std::string bench = "Canvas/Status";
    // The state text has to go from Disconnected to Connected and back, with the mark beside it
    // following. The wait of 1.5 seconds is longer than the one-second heartbeat interval set
    // above, which leaves time for a heartbeat to go out and be answered. The two prints put the
    // heartbeat and round-trip texts into the output that is searched after the run.
    const int code = Run("socket-bench", settings,
                         "wait-for Canvas/Buttons/ConnectBtn 30\n"
                         "expect-text " +
                             bench +
                             "/StateRow/StateText Disconnected\n"
                             "tap Canvas/Buttons/ConnectBtn\n"
                             "wait-for " +
                             bench +
                             "/StateRow/ConnectedMark 10\n"
                             "expect-text " +
                             bench +
                             "/StateRow/StateText Connected\n"
                             "tap Canvas/Buttons/SendBtn\n"
                             "wait-for-text " +
                             bench +
                             "/LastTextRow/LastText 10 ping from the bench\n"
                             "wait 1.5\n"
                             "print " +
                             bench +
                             "/HeartbeatTextRow/HeartbeatText\n"
                             "print " +
                             bench +
                             "/RttTextRow/RttText\n"
                             "screenshot socket-bench\n"
                             "tap Canvas/Buttons/DisconnectBtn\n"
                             "wait 0.1\n"
                             "expect-text " +
                             bench +
                             "/StateRow/StateText Disconnected\n"
                             "expect-inactive " +
                             bench +
                             "/StateRow/ConnectedMark\n"
                             "quit\n");
    EXPECT_EQ(code, 0) << Output();
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "socket-bench.png"));
    // The text sent came back through the echo server, and at least one heartbeat was answered.
    EXPECT_GE(echo.Counters().messages, 2u);
    // A single accepted connection also shows that the client did not drop and reconnect during
    // the run.
    EXPECT_EQ(echo.Counters().connectionsAccepted, 1u);
    EXPECT_NE(Output().find("RttText: "), std::string::npos) << Output();
    // This one must not be found: the text would begin with 0 if no heartbeat had been answered by
    // the time it was printed.
    EXPECT_EQ(Output().find("HeartbeatText: 0 answered"), std::string::npos) << Output();
}

TEST_F(SampleSceneProgramTest, TheEquipmentBenchDecodesTypedTextDrawsItInEachRarityAndShowsParseErrors) {
    const std::string piece = "Canvas/Piece/EQInfo";
    // The typed text has five fields split by underscores. The expectations tie 6 to Legendary, 92
    // to the level, 9 to Weapon and 342, the first number of the fourth field, to Speed. The fifth
    // field holds two entries split by #, so the second special attribute row has to be active.
    std::string script = "wait-for Canvas/Buttons/ExampleBtn 30\n"
                         "expect-text Canvas/ErrorText Type an equipment string above.\n"
                         "type 6_92_9_342#9451#2108#786_2:306#16:388\n"
                         "wait-for " +
                         piece +
                         " 5\n"
                         "expect-inactive Canvas/ErrorText\n"
                         "expect-text " +
                         piece +
                         "/EQName [Legendary] Weapon\n"
                         "expect-text " +
                         piece +
                         "/IconBG/Level Lv.92\n"
                         "expect-text " +
                         piece +
                         "/SpeedAttribute/attribute Speed:  342\n"
                         "expect-active " +
                         piece +
                         "/SpecialAttribute2\n"
                         "screenshot equipment-bench\n";
    // Every rarity button redraws the same piece in its rarity.
    const char* names[] = {"Normal",    "Excellent", "Fine",  "Rare",  "Epic",
                           "Legendary", "Divine",    "Godly", "Origin"};
    // Buttons count from 1 and the array from 0: i = 5 taps Rarity6 and expects [Legendary], the
    // rarity that the leading 6 gave in the typed text. The order of `names` therefore has to
    // follow the buttons.
    for (int i = 0; i < 9; ++i) {
        script += fmt::format("tap Canvas/Rarities/Grid/Rarity{}\nexpect-text {}/EQName [{}] Weapon\n", i + 1,
                              piece, names[i]);
    }
    // The text 1_2 has two fields, so the piece disappears and the error takes its place. Two
    // Backspaces then remove the 2 and the underscore, leaving 1 with the bar drawn after it. The
    // example button replaces that remainder, and the piece has to come back.
    script += "screenshot equipment-bench-origin\n"
              // A field count other than 4 or 5 is a parse error; Backspace takes characters back.
              "tap Canvas/Buttons/ClearBtn\n"
              "type 1_2\n"
              "expect-inactive " +
              piece +
              "\n"
              "expect-active Canvas/ErrorText\n"
              "print Canvas/ErrorText\n"
              "screenshot equipment-bench-error\n"
              "press Backspace\npress Backspace\n"
              "expect-text Canvas/Input/InputText 1|\n"
              "tap Canvas/Buttons/ExampleBtn\n"
              "expect-text " +
              piece +
              "/EQName [Normal] Shoulders\n"
              "quit\n";
    // The example text set here is what the example button loads. Its four fields start with 1 and
    // have 1 in third place, which the script expects as Normal and Shoulders. The Pre environment
    // also shows that scenes open outside Debug.
    const int code =
        Run("equipment-bench", "env = \"Pre\"\n[samples]\nequipment_text = \"1_3_1_5#6#7#8\"\n", script);
    EXPECT_EQ(code, 0) << Output();
    // Only the fixed start of the message is compared, so the parser's own explanation after it
    // may change freely.
    EXPECT_NE(Output().find("Canvas/ErrorText: Cannot read it: "), std::string::npos) << Output();
    for (const char* shot : {"equipment-bench", "equipment-bench-origin", "equipment-bench-error"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    }
}

// On the virtual clock every frame is 1/60 s, so the held keys below play the same run each time:
// across the gap, up the ledges zigzag to the last fish, then Restart puts everything back.
TEST_F(SampleSceneProgramTest, ThePlatformersCatRunsAndJumpsWithHeldKeysToEveryFishAndRestarts) {
    const std::string fish = "Canvas/Hud/FishText";
    // Besides checking the count, each wait is a meeting point: the script moves on when the fish
    // is caught, so the holds after it are timed from that catch and not from the start.
    const auto caught = [&](int n) { return fmt::format("wait-for-text {} 5 Fish {}/5\n", fish, n); };
    // A held key stays down until its release, so Right is pressed from the first run through the
    // second catch and a little beyond, while Space is pressed anew for each jump. The first jump
    // holds Space for 0.2 + 0.15 seconds, with the screenshot taken in between while the cat is in
    // the air. Changing a wait, the level or the cat's movement can make a later catch miss, and
    // the falls text still at 0 proves that the winning run had no restart in it.
    const std::string script = "wait-for Canvas/World/Cat 30\n"
                               "expect-text " +
                               fish +
                               " Fish 0/5\n"
                               "expect-text Canvas/Hud/FallsText Falls: 0\n"
                               // Run right and jump the gap to the first fish on the far ground.
                               "hold Right\nwait 0.65\nhold Space\nwait 0.2\n"
                               "screenshot platformer-jump\n"
                               "wait 0.15\nrelease Space\n" +
                               caught(1) +
                               // Straight up through the ledge above it, still pressing against the wall.
                               "hold Space\nwait 0.5\nrelease Space\n" + caught(2) +
                               // Left and up, twice, to the ledges on the left.
                               "wait 0.6\nrelease Right\nhold Left\nwait 0.2\n"
                               "hold Space\nwait 0.5\nrelease Space\n" +
                               caught(3) + "hold Space\nwait 0.5\nrelease Space\n" + caught(4) +
                               // Right and up to the top ledge.
                               "wait 0.3\nrelease Left\nhold Right\nwait 0.3\n"
                               "hold Space\nwait 0.5\nrelease Space\n" +
                               caught(5) +
                               "release Right\n"
                               "wait-for Canvas/World/WonBanner 2\n"
                               "expect-text Canvas/Hud/FallsText Falls: 0\n"
                               "screenshot platformer-won\n"
                               "tap Canvas/Bottom/RestartBtn\n"
                               "expect-text " +
                               fish +
                               " Fish 0/5\n"
                               "expect-inactive Canvas/World/WonBanner\n"
                               "expect-active Canvas/World/Fish1\n"
                               // A run into the gap is a fall: the cat is back at the start.
                               "hold Right\nwait 2\nrelease Right\n"
                               "expect-text Canvas/Hud/FallsText Falls: 1\n"
                               "quit\n";
    // The language is given only to reach the flags parameter behind it.
    EXPECT_EQ(Run("platformer", "env = \"Debug\"\n", script, "en", "--fast"), 0) << Output();
    for (const char* shot : {"platformer-jump", "platformer-won"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    }
}

// Every advert kind over the desktop sandbox: each button loads and shows its kind, and each
// event stands next to its button and in the log as it arrives.
TEST_F(SampleSceneProgramTest, TheAdvertDemoShowsEveryKindAndEachEventAsItArrives) {
    // Waits up to five seconds for the text beside a kind's button. Putting this after each tap
    // keeps the script in step with events that arrive later.
    const auto state = [](const char* kind, const char* text) {
        return fmt::format("wait-for-text Canvas/Kinds/{}/State 5 {}\n", kind, text);
    };
    const auto tap = [](const char* kind) { return fmt::format("tap Canvas/Kinds/{}/Btn\n", kind); };
    // The reward has to arrive while the video is still open, so the close button is tapped only
    // after it, and its amount of 1 comes from the settings below. Later three banners are up
    // together and the tap on a banner has to be reported by the top one. Banners are hidden by a
    // second tap on their own buttons, whereas the interstitial is closed on its overlay.
    const std::string script =
        "wait-for Canvas/Kinds/Rewarded/Btn 30\n"
        "expect-text Canvas/Kinds/Native/State —\n" +
        tap("Rewarded") + state("Rewarded", "playing") + "screenshot advert-video\n" +
        state("Rewarded", "rewarded: 1") + "tap SandboxRewardVideo/AdOverlay/Screen/Close\n" +
        state("Rewarded", "closed") + "wait 0.1\n" +
        // The three banner positions, the audio and the promotion advert, all up at once.
        tap("BannerTop") + state("BannerTop", "shown") + tap("BannerBottom") +
        state("BannerBottom", "shown") + tap("BannerAt") + state("BannerAt", "shown") + tap("Audio") +
        state("Audio", "shown") + tap("Promotion") + state("Promotion", "shown: Test ad") +
        "screenshot advert-banners\n" +
        // A tap on a banner is its click; a second tap on its button takes it away.
        "tap SandboxBanner/Banner\n" + state("BannerTop", "clicked") + tap("BannerTop") +
        state("BannerTop", "hidden") + tap("BannerAt") + state("BannerAt", "hidden") + tap("Native") +
        state("Native", "shown") + "screenshot advert-native\n" + "tap SandboxNative/Native\n" +
        state("Native", "clicked") + tap("Interstitial") + state("Interstitial", "shown") +
        "tap SandboxInterstitial/AdOverlay/Screen/Close\n" + state("Interstitial", "closed") +
        "print Canvas/Log/Lines/LogText\n"
        "quit\n";
    // Short times keep each event well within the five-second waits: a video needs about 0.2
    // seconds to load and 1 to play.
    const std::string settings = "env = \"Debug\"\n[ads.sandbox]\nload_seconds = 0.2\nvideo_seconds = 1\n"
                                 "interstitial_seconds = 1\nreward_amount = \"1\"\n";
    EXPECT_EQ(Run("advert-demo", settings, script), 0) << Output();
    // The log keeps the newest events in the order they came.
    const std::string out = Output();
    // find returns the first place a text occurs, so comparing positions compares the order of the
    // log lines. The interstitial is the last kind tapped, so its events are among the newest and
    // still in the log when it is printed.
    const size_t loaded = out.find("Interstitial · loaded"), shown = out.find("Interstitial · shown"),
                 closed = out.find("Interstitial · closed");
    EXPECT_NE(loaded, std::string::npos) << out;
    EXPECT_LT(loaded, shown) << out;
    EXPECT_LT(shown, closed) << out;
    for (const char* shot : {"advert-video", "advert-banners", "advert-native"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    }
}

// The products the desktop sandbox lists, bought through its store sheet against the reference
// server's sandbox payment service: a paid order's answer as JSON, a cancelled one's refusal, and
// Restore's (empty) answer.
TEST_F(SampleSceneProgramTest, ThePaymentDemoListsBuysCancelsAndRestoresShowingEachAnswerAsJson) {
    // The second path lies inside the test's directory, so whatever is left there goes away in
    // TearDown.
    KestroCat::App::LocalServer server(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config",
                                       dir / "server", "[server]\nlog_level = \"warn\"\n");
    server.Start();
    const std::string status = "Canvas/Status/StatusText";
    const std::string response = "Canvas/Response/Json/ResponseText";
    const std::string sheetBuy = "SandboxStore/StoreSheet/Sheet/Buy";
    // One response text serves all calls, so each answer is printed before the next call replaces
    // it: first the paid order, then the cancelled one, then Restore. The purchase waits for the
    // store sheet and checks the status text while the sheet is still open. The expected refusal
    // is built from the SDK's own cancel constant, so the script follows that value.
    const std::string script = "wait-for Canvas/Products/Product1 30\n"
                               "wait-for-text " +
                               status +
                               " 5 Ready: pick a product\n"
                               "expect-text Canvas/Products/Product2/Name 300 Diamonds\n"
                               "expect-text Canvas/Products/Product2/Price USD 4.99\n"
                               "expect-active Canvas/Products/Product8\n"
                               "screenshot payment-demo\n"
                               "tap Canvas/Products/Product2/BuyBtn\n"
                               "wait-for " +
                               sheetBuy +
                               " 5\n"
                               "expect-text " +
                               status +
                               " Buying 300 Diamonds…\n"
                               "tap " +
                               sheetBuy +
                               "\n"
                               "wait-for-text " +
                               status +
                               " 10 Paid\n"
                               "wait 0.1\n"
                               "print " +
                               response +
                               "\n"
                               "screenshot payment-demo-paid\n"
                               "tap Canvas/Products/Product1/BuyBtn\n"
                               "wait-for SandboxStore/StoreSheet/Sheet/Cancel 5\n"
                               "tap SandboxStore/StoreSheet/Sheet/Cancel\n"
                               "wait-for-text " +
                               status + " 5 Not paid (code " +
                               std::to_string(KorvSDK::InAppPurchase::IOSKorvPay::NPIAP_Cancel) +
                               ")\n"
                               "wait 0.1\n"
                               "print " +
                               response +
                               "\n"
                               "tap Canvas/Status/RestoreBtn\n"
                               "wait-for-text " +
                               status +
                               " 5 Restore answered\n"
                               "print " +
                               response +
                               "\n"
                               "quit\n";
    // The service address is read after Start, and the extra given here is what the cancelled
    // answer has to carry back as its payload.
    const std::string settings = fmt::format(
        "env = \"Debug\"\n[samples]\npayment_account = \"demo-account\"\npayment_extra = \"demo-extra\"\n"
        "[pay.sandbox]\nservice_url = \"{}\"\n",
        server.HttpBase());
    EXPECT_EQ(Run("payment-demo", settings, script), 0) << Output();
    // The client has exited by now, so stopping the server cannot disturb a request, and the
    // output searched below is already complete.
    server.Stop();
    const std::string out = Output();
    // The paid order as the server created it, the payload shown as the JSON it is.
    EXPECT_NE(out.find("\"call\": \"Purchase\",\n  \"code\": 0,"), std::string::npos) << out;
    // Only the beginning of the order number is matched, so the test does not depend on the rest
    // of it.
    EXPECT_NE(out.find("\"orderNum\": \"sbx"), std::string::npos) << out;
    EXPECT_NE(out.find("\"placementId\": \"b0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5\""), std::string::npos) << out;
    // The cancelled one carries the developer extra back and names its placement.
    EXPECT_NE(out.find("\"payload\": \"demo-extra\",\n  \"extra\": \"a0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5\""),
              std::string::npos)
        << out;
    // The list is expected to be empty even though an order was paid earlier in the same run.
    EXPECT_NE(out.find("\"call\": \"Restore\",\n  \"status\": 0,\n  \"userInfos\": [],"), std::string::npos)
        << out;
    for (const char* shot : {"payment-demo", "payment-demo-paid"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    }
}

} // namespace
