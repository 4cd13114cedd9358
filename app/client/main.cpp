/*
 * Reads the command line into a ClientOptions and passes it to ClientProgram, whose Run result
 * becomes the exit code. AtLeast builds the number checks that CLI11 applies during parse, so a
 * bad count ends the program before ClientProgram is created.
 */
#include "app/client/ClientProgram.h"
#include "app/samples/SampleScenes.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string>

#include <fmt/format.h>

#ifndef KESTROCAT_VERSION
#error "KESTROCAT_VERSION comes from the project's version (app/client/CMakeLists.txt)"
#endif

namespace {

// A whole number of at least `low`; the message says what the option counts.
CLI::Validator AtLeast(long long low, const std::string& what) {
    // CLI11 takes an empty string from a validator as success and any other as the error message.
    // low and what are captured by value because the validator is used after this function has
    // returned.
    return CLI::Validator(
        [low, what](std::string& text) -> std::string {
            long long value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The end test refuses trailing characters: "12x" yields 12 but stops at the x.
            // Numbers too large for long long arrive as an error.
            if (error == std::errc() && end == text.data() + text.size() && value >= low) {
                return {};
            }
            return fmt::format("needs a number of {}, {} or more (not \"{}\")", what, low, text);
        },
        fmt::format("{}>={}", what, low));
}

} // namespace

int main(int argc, char** argv) {
    KestroCat::App::ClientOptions options;
    CLI::App cli{"KestroCat: open boxes, wear the best, sell the rest."};
    cli.set_version_flag("--version", std::string("kestrocat ") + KESTROCAT_VERSION);
    cli.add_flag("--local", options.local,
                 "play against the reference server embedded on loopback (the default when no game API host "
                 "is configured)");
    cli.add_flag("--fast,--virtual-clock", options.virtualClock,
                 "advance exactly 1/60 s per frame, as fast as frames run");
    // Zero is accepted here, while --autoplay needs at least 1.
    cli.add_option("--frames", options.frames, "stop after this many frames")->check(AtLeast(0, "frames"));
    // A missing file is refused with the other settings errors, naming its path.
    cli.add_option("--config", options.configFile, "a settings file that overrides config/*.toml");
    cli.add_flag("--headless", options.headless, "draw off-screen even when a display is available");
    cli.add_option("--screenshots", options.screenshots,
                   "folder for screenshots (default: the data folder's screenshots/)");
    cli.add_option("--script", options.script, "run the automation script in FILE, then quit");
    cli.add_option("--autoplay", options.autoplay, "play N boxes through the real screens, then quit")
        ->check(AtLeast(1, "boxes"));
    cli.add_flag("--report-main-screen", options.reportMainScreen,
                 "print the frame, the seconds since launch and the resident memory (VmRSS, VmHWM) when the "
                 "main screen is first drawn");
    cli.add_option("--scene", options.scene,
                   "open the sample or test scene NAME instead of the game (see Scenes)");
    // Has to be set before parsing: --help leaves parse as an exception, and the text printed for
    // it includes this footer.
    cli.footer(KestroCat::Samples::SampleScenesHelp());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end with 0; a command line that cannot run ends as bad settings do.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    return KestroCat::App::ClientProgram(options).Run();
}
