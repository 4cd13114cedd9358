/*
 * Checks the script language that drives the client, from its text to the exit code of the
 * program. Parse turns lines into commands, and a ScriptRunner then carries them out through an
 * AutomationDriver, one Step per frame. The parser tests need no engine, the wait test steps a
 * runner by hand, and the program tests start the client as a process and judge it by exit code,
 * printed output and screenshot files. An exit code of 0 means the script passed, 1 that a step
 * failed, and 2 that the script could not be read.
 */
#include "app/client/ScriptRunner.h"

#include "engine/automation/AutomationDriver.h"
#include "tests/app/ClientRun.h"
#include "tests/support/TempPath.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace KestroCatAppTest {
namespace {

using KestroCat::App::ScriptRunner;

TEST(ScriptRunnerParseTest, ReadsEveryCommandAndKeepsTheExpectedTextExactly) {
    const auto commands =
        ScriptRunner::Parse("# start\n\nwait-for Canvas/A\nwait-for Canvas/B 2.5\n"
                            "expect-text Canvas/T  two  blanks \ntap Canvas/X\nwait 0.5\npress Escape\n"
                            "press Back\nquit\n");
    // The comment and the blank line give no command, which leaves eight out of ten lines.
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(commands[0].seconds, ScriptRunner::DefaultWaitSeconds);
    EXPECT_EQ(commands[1].seconds, 2.5);
    EXPECT_EQ(commands[2].path, "Canvas/T");
    // Only the single blank after the path separates, so the second one belongs to the text, as do
    // the two between the words. The blank at the end of the line is dropped.
    EXPECT_EQ(commands[2].rest, " two  blanks");
    EXPECT_EQ(commands[2].line, 5);
    EXPECT_EQ(commands[4].seconds, 0.5);
    EXPECT_EQ(commands[5].verb, "press");
    EXPECT_EQ(commands[5].path, "Escape");
    EXPECT_EQ(commands[6].path, "Back");
}

TEST(ScriptRunnerParseTest, QuotedPathsHoldBlanksAndExpectedTextsHoldLineBreaks) {
    // The script lines are mostly raw strings, so \n in them is two characters as in a script
    // file, while the expected texts hold a real line break. A doubled backslash gives one
    // backslash, and an unknown escape such as \x stays as it is. Verbs that take no time leave
    // seconds at 0, whereas wait-for and wait-for-inactive without a number get
    // DefaultWaitSeconds.
    const struct {
        const char* line;
        const char* path;
        const char* rest;
        double seconds;
    } cases[] = {
        {R"(tap "Canvas/List/infoItem (0)/attribute")", "Canvas/List/infoItem (0)/attribute", "", 0},
        {R"(wait-for "Canvas/A B" 2.5)", "Canvas/A B", "", 2.5},
        {R"(wait-for "Canvas/A B")", "Canvas/A B", "", ScriptRunner::DefaultWaitSeconds},
        {R"(wait-for-inactive Canvas/LoadingView 90)", "Canvas/LoadingView", "", 90},
        {R"(wait-for-inactive "Canvas/A B")", "Canvas/A B", "", ScriptRunner::DefaultWaitSeconds},
        {R"(print "Canvas/say \"hi\"")", R"(Canvas/say "hi")", "", 0},
        {R"(expect-text "Canvas/Task Button/DescText" Open 5 boxes\n(0/5))", "Canvas/Task Button/DescText",
         "Open 5 boxes\n(0/5)", 0},
        {R"(expect-text Canvas/T one\\ntwo \x)", "Canvas/T", R"(one\ntwo \x)", 0},
        {R"(expect-text "Canvas/T" )", "Canvas/T", "", 0},
        {R"(wait-for-text Canvas/Last 10 ping  from\nthe bench)", "Canvas/Last", "ping  from\nthe bench", 10},
        {R"(wait-for-text "Canvas/A B" 0.5)", "Canvas/A B", "", 0.5},
        {R"(type 5_12_3_1#2#3#4  x\n)", "", "5_12_3_1#2#3#4  x\n", 0},
        {"hold Right", "Right", "", 0},
        {"release Space", "Space", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto commands = ScriptRunner::Parse(std::string(c.line) + "\n");
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].path, c.path);
        EXPECT_EQ(commands[0].rest, c.rest);
        EXPECT_EQ(commands[0].seconds, c.seconds);
    }
}

TEST(ScriptRunnerParseTest, RefusesWhatItCannotRunNamingTheLine) {
    // Among the refused lines are key names in the wrong case, since keys are matched exactly,
    // screenshot names containing a path, and wait-for-text without its seconds, which unlike
    // those of wait-for cannot be left out.
    for (const char* bad : {"jump Canvas/A",
                            "tap",
                            "wait soon",
                            "wait -1",
                            "wait-for Canvas/A x",
                            "screenshot ../escape",
                            "screenshot a/b",
                            "quit now",
                            "tap Canvas/A extra",
                            "press",
                            "press escape",
                            "press Enter",
                            "press Escape twice",
                            "tap \"Canvas/unclosed",
                            "tap \"\"",
                            "tap \"Canvas/A\"B",
                            "tap \"Canvas/A B\" extra",
                            "wait-for-text Canvas/A",
                            "wait-for-text Canvas/A soon ping",
                            "hold",
                            "hold right",
                            "release Left now",
                            "wait-for-inactive",
                            "wait-for-inactive Canvas/A soon"}) {
        try {
            ScriptRunner::Parse(std::string("# ok\n") + bad + "\n");
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptRunnerParseTest, AnUnknownKeyIsAnsweredWithEveryKeyThereIs) {
    try {
        ScriptRunner::Parse("press Enter\n");
        ADD_FAILURE() << "accepted: press Enter";
    } catch (const std::runtime_error& e) {
        // Compares the whole message, so adding, renaming or reordering a key means changing this
        // text too.
        EXPECT_STREQ(
            e.what(),
            "line 1: \"Enter\" is not a key (Escape, Back, Backspace, Left, Right, Up, Down, Space)");
    }
}

// Under a virtual clock a frame can carry seconds of game time while what the script waits for
// (a server's answer, the disk) comes in real time: a wait gives up only once its seconds have
// passed on both clocks.
TEST(ScriptRunnerWaitTest, AWaitForAStateGivesUpOnlyWhenGameTimeAndWallTimeHaveBothPassed) {
    for (const char* script : {"wait-for Nowhere/Thing 0.2\n", "wait-for-text Nowhere/Thing 0.2 ping\n"}) {
        SCOPED_TRACE(script);
        Engine::AutomationDriver driver;
        // Takes what the runner prints, so the expected failure does not clutter the test's own
        // output. The file disappears when it is closed.
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ScriptRunner runner(ScriptRunner::Parse(script), driver, {}, out);
        const auto started = std::chrono::steady_clock::now();
        // A minute of game time at once is not yet a reason to give up.
        EXPECT_TRUE(runner.Step(0));
        // The 0.2 s are long over in game time, but hardly any real time has gone by, so the
        // runner must go on.
        EXPECT_TRUE(runner.Step(60));
        EXPECT_FALSE(runner.Finished());
        // Game time is plentiful on every turn, so only the wall clock can hold the wait open, for
        // about twenty turns of 10 ms. The five-second bound turns a runner that never gives up
        // into a failed check instead of a hang.
        while (runner.Step(120) && std::chrono::steady_clock::now() - started < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(runner.Finished());
        EXPECT_EQ(runner.ExitCode(), 1);
        // The clock was read before the first Step, so the wait cannot have begun earlier and 200
        // ms is a true lower bound.
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
        std::fclose(out);
    }
}

// The program itself, headless, against its embedded server.
class ScriptProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::UniqueTempPath("kc-script");
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // Writes the script, runs the client to its end and returns its exit code. The folder stays
    // the same within a test, so a second Run overwrites the first script. The language is fixed
    // to English because some tests compare displayed text.
    int Run(const std::string& script) {
        std::ofstream(dir / "play.txt") << script;
        return RunClient(dir, dir,
                         fmt::format("--script '{0}/play.txt' --screenshots '{0}/shots'", dir.string()),
                         "KESTROCAT_CLIENT_LANGUAGE=en");
    }
    std::string Output() const { return ClientOutput(dir); }
    std::filesystem::path dir;
};

TEST_F(ScriptProgramTest, AScriptPlaysTheMainScreenAndTheCompareScreenEndToEnd) {
    const int code =
        Run("wait-for Canvas/KestroCatMainPanel 30\n"
            "expect-text Canvas/KestroCatMainPanel/MainView/BottomView/BoxCountBg/BoxCountText 30\n"
            "print Canvas/KestroCatMainPanel/MainView/TopView/NameBg/NameText\n"
            "tap Canvas/KestroCatMainPanel/MainView/BottomView/BoxButton\n"
            "wait-for Canvas/KestroCatMainPanel/CompareEquipmentPanel 10\n"
            "wait 0.1\n"
            "expect-inactive Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ2\n"
            "screenshot compare\n"
            "quit\n");
    EXPECT_EQ(code, 0) << Output();
    // The print command writes the path, a colon and the text it found there.
    EXPECT_NE(Output().find("Canvas/KestroCatMainPanel/MainView/TopView/NameBg/NameText: cat"),
              std::string::npos);
    // The script names the picture without an extension; the runner adds .png and puts it in the
    // folder given by --screenshots.
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "compare.png"));
}

TEST_F(ScriptProgramTest, EscapeClosesTheCompareScreenAndTheOpenedBoxBringsItBack) {
    // The first Escape comes with only the main panel open and must leave it active; the second
    // closes the compare screen. The opened box is then still waiting, so tapping BoxOpenButton
    // has to bring the same screen back without opening another. The script has no quit: running
    // out of commands ends the program with 0 as well.
    const int code = Run(fmt::format("wait-for {0} 30\n"
                                     "press Escape\n"
                                     "wait 0.1\n"
                                     "expect-active {0}\n"
                                     "tap {0}/MainView/BottomView/BoxButton\n"
                                     "wait-for {0}/CompareEquipmentPanel 10\n"
                                     "press Escape\n"
                                     "wait 0.1\n"
                                     "expect-inactive {0}/CompareEquipmentPanel\n"
                                     "expect-active {0}/MainView/BottomView/BoxOpenButton\n"
                                     "tap {0}/MainView/BottomView/BoxOpenButton\n"
                                     "wait-for {0}/CompareEquipmentPanel 10\n",
                                     "Canvas/KestroCatMainPanel"));
    EXPECT_EQ(code, 0) << Output();
    EXPECT_NE(Output().find("ok 7: press Escape"), std::string::npos) << Output();
    // Home is not a known key, so the program ends with 2 for a script it cannot read.
    EXPECT_EQ(Run("wait-for Canvas/KestroCatMainPanel 30\npress Home\n"), 2);
    EXPECT_NE(Output().find("line 2"), std::string::npos) << Output();
}

TEST_F(ScriptProgramTest, ANameWithBlanksAndATwoLineTextAreReached) {
    // The doubled backslash reaches the script as \n, which the parser turns into the line break
    // of the two-line text. The infoItem path needs quotes because of its blank, while the path in
    // expect-text ends at its first blank and needs none.
    const int code = Run(
        "wait-for Canvas/KestroCatMainPanel 30\n"
        "expect-text Canvas/KestroCatMainPanel/MainView/BottomView/TaskButton/DescText Open 5 boxes\\n(0/5)\n"
        "tap Canvas/KestroCatMainPanel/MainView/CentreView/CentreBg/InfoButton\n"
        "wait-for \"Canvas/DetailAttributePanel/Content/InfoList/infoItem (0)/attribute\" 10\n"
        "print \"Canvas/DetailAttributePanel/Content/InfoList/infoItem (0)/attribute\"\n");
    EXPECT_EQ(code, 0) << Output();
    EXPECT_NE(Output().find("Canvas/DetailAttributePanel/Content/InfoList/infoItem (0)/attribute: Speed:"),
              std::string::npos)
        << Output();
}

TEST_F(ScriptProgramTest, AFailedStepEndsWithOneAndAnUnreadableScriptWithTwo) {
    EXPECT_EQ(Run("wait-for Canvas/KestroCatMainPanel 30\n"
                  "expect-text Canvas/KestroCatMainPanel/MainView/BottomView/BoxCountBg/BoxCountText 31\n"
                  "tap Canvas/Nowhere\n"),
              1);
    EXPECT_NE(Output().find("FAILED 2: expect-text"), std::string::npos) << Output();
    EXPECT_NE(Output().find("found \"30\""), std::string::npos) << Output();
    EXPECT_EQ(Run("fly away\n"), 2);
}

} // namespace
} // namespace KestroCatAppTest
