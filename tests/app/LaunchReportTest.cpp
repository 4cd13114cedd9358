/*
 * Checks how the client measures its memory and its time to the main screen. The parsers are tried
 * on fixed texts first, then MainScreenWatch is polled frame by frame in the fixture's engine, and
 * finally the real program runs and its printed output goes back through ParseReport. FormatReport
 * and ParseReport must agree on one line format, since the last test finds the program's report
 * only by parsing.
 */
#include "LocalGameFixture.h"
#include "app/client/MainScreenWatch.h"
#include "app/client/ProcessMemory.h"
#include "engine/core/Time.h"
#include "tests/app/ClientRun.h"
#include "tests/support/TempPath.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace KestroCatAppTest {
namespace {

using KestroCat::App::MainScreenWatch;
using KestroCat::App::ProcessMemory;

TEST(ProcessMemoryTest, ReadsResidentAndPeakFromAStatusText) {
    const char* status = "Name:\tkestrocat\nVmPeak:\t  812345 kB\nVmHWM:\t   45120 kB\nVmRSS:\t   43008 kB\n"
                         "RssAnon:\t   20000 kB\nThreads:\t12\n";
    const auto memory = ProcessMemory::Parse(status);
    ASSERT_TRUE(memory.has_value());
    // The figures come from VmRSS and VmHWM. VmPeak (812345) and RssAnon (20000) are in the text
    // as near misses that must not be picked up.
    EXPECT_EQ(memory->residentKb, 43008u);
    EXPECT_EQ(memory->peakResidentKb, 45120u);
}

TEST(ProcessMemoryTest, RefusesTextsWithoutBothFiguresInKilobytes) {
    // Each text breaks one rule: a figure is missing, empty, not a number, in MB, without a unit,
    // under a longer name (VmRSSX), or too large for an integer. One good figure beside a bad one
    // still gives no result.
    for (const char* bad : {"", "VmRSS:\t 100 kB\n", "VmHWM:\t 100 kB\n", "VmRSS:\t\nVmHWM:\t 100 kB\n",
                            "VmRSS:\t abc kB\nVmHWM:\t 100 kB\n", "VmRSS:\t 100 MB\nVmHWM:\t 100 kB\n",
                            "VmRSS:\t 100\nVmHWM:\t 100 kB\n", "VmRSSX:\t 100 kB\nVmHWM:\t 100 kB\n",
                            "VmRSS:\t 99999999999999999999999 kB\nVmHWM:\t 100 kB\n"}) {
        EXPECT_FALSE(ProcessMemory::Parse(bad).has_value()) << bad;
    }
    EXPECT_FALSE(ProcessMemory::Read("/nonexistent/status").has_value());
}

TEST(ProcessMemoryTest, ReadsThisProcess) {
    const auto memory = ProcessMemory::OfSelf();
    ASSERT_TRUE(memory.has_value());
    EXPECT_GT(memory->residentKb, 0u);
    EXPECT_GE(memory->peakResidentKb, memory->residentKb);
}

TEST(MainScreenWatchTest, AReportLineReadsBackAndOtherLinesDoNot) {
    const MainScreenWatch::Sighting sighting{.frame = 107, .launchSeconds = 1.8312, .clientSeconds = 1.7947};
    // Memory is optional in a report, so the line has to read back both with it and without it.
    for (const auto& memory :
         {std::optional<ProcessMemory>(ProcessMemory{.residentKb = 37916, .peakResidentKb = 38000}),
          std::optional<ProcessMemory>()}) {
        const std::string line = MainScreenWatch::FormatReport(sighting, memory);
        const auto back = MainScreenWatch::ParseReport(line);
        ASSERT_TRUE(back.has_value()) << line;
        EXPECT_EQ(back->frame, 107u);
        // 1.8312 reads back as about 1.831 and 1.7947 as about 1.795. The tolerance of 0.0006
        // leaves room for rounding to three decimals, but not to two.
        EXPECT_NEAR(back->launchSeconds, 1.831, 0.0006);
        EXPECT_NEAR(back->clientSeconds, 1.795, 0.0006);
        // Compares two yes-or-no answers: the memory part must be there when memory was given and
        // absent when it was not.
        EXPECT_EQ(line.find("VmRSS 37916 kB, VmHWM 38000 kB") != std::string::npos, memory.has_value())
            << line;
    }
    // The last text has a frame and launch seconds but stops there, so a line cut short is refused
    // as well.
    for (const char* other :
         {"", "KestroCat: playing off-screen at 60 fps.", "KestroCat: main screen drawn at frame ",
          "KestroCat: main screen drawn at frame x, 1.0 s after launch",
          "KestroCat: main screen drawn at frame 5, 1.0 s after launch"}) {
        EXPECT_FALSE(MainScreenWatch::ParseReport(other).has_value()) << other;
    }
}

using MainScreenWatchLaunchTest = LocalGameFixture;

// The sighting comes once, on the first frame the main panel is up, and not while loading.
TEST_F(MainScreenWatchLaunchTest, SightsTheFirstFrameOfTheMainScreenOnce) {
    const auto start = MainScreenWatch::Clock::now();
    MainScreenWatch watch(start, start);
    StartClient();
    std::optional<MainScreenWatch::Sighting> sighting;
    int sightings = 0;
    ASSERT_TRUE(RunUntil([&] {
        // RunUntil evaluates this before it steps the next frame, so OnMainScreen and AfterDraw
        // look at the same state. Calling AfterDraw on every turn proves both that it stays silent
        // while loading and that it answers on the very first showing frame.
        const bool showing = OnMainScreen();
        const auto seen = watch.AfterDraw();
        EXPECT_EQ(seen.has_value(), showing && !sighting.has_value())
            << "frame " << Engine::Time::FrameCount();
        if (seen) {
            sighting = seen;
            ++sightings;
        }
        return showing;
    })) << "the main screen never showed";
    // The panel is still up in these frames, so a watch that forgot its first sighting would
    // answer again here.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_FALSE(watch.AfterDraw().has_value());
    }
    ASSERT_TRUE(sighting.has_value());
    EXPECT_EQ(sightings, 1);
    EXPECT_EQ(watch.First()->frame, sighting->frame);
    // The loading scene holds the main scene back for at least its 100 counter steps.
    EXPECT_GT(sighting->frame, 100u);
    EXPECT_GT(sighting->clientSeconds, 0);
}

// The program prints the line when asked; the script quits once the main panel is found.
TEST(MainScreenReportProgramTest, TheProgramReportsTheMainScreenWithItsMemory) {
    const auto dir = TestSupport::UniqueTempPath("kc-report");
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(dir / "play.txt") << "wait-for Canvas/KestroCatMainPanel 30\nquit\n";
    const int code =
        RunClient(dir, dir, fmt::format("--report-main-screen --script '{}/play.txt'", dir.string()));
    // The output is copied into memory before the folder is removed, and the checks come after the
    // removal so that a failed ASSERT leaves no folder behind.
    std::stringstream output(ClientOutput(dir));
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);

    ASSERT_EQ(code, 0) << output.str();
    std::optional<MainScreenWatch::Sighting> sighting;
    int lines = 0;
    std::string line;
    std::string reportLine;
    while (std::getline(output, line)) {
        if (const auto parsed = MainScreenWatch::ParseReport(line)) {
            sighting = parsed;
            reportLine = line;
            ++lines;
        }
    }
    // Has to be an ASSERT: with no matching line, sighting would be empty when it is read below.
    ASSERT_EQ(lines, 1) << output.str();
    EXPECT_GT(sighting->frame, 100u);
    EXPECT_GE(sighting->launchSeconds, sighting->clientSeconds);
    EXPECT_NE(reportLine.find("; VmRSS "), std::string::npos) << reportLine;
}

} // namespace
} // namespace KestroCatAppTest
