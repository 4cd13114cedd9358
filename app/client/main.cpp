#include "app/client/ClientProgram.h"

#include <CLI/CLI.hpp>

#ifndef KESTROCAT_VERSION
#define KESTROCAT_VERSION "0.1.0"
#endif

int main(int argc, char** argv) {
    KestroCat::App::ClientOptions options;
    CLI::App cli{"KestroCat: open boxes, wear the best, sell the rest."};
    cli.set_version_flag("--version", std::string("kestrocat ") + KESTROCAT_VERSION);
    cli.add_flag("--local", options.local,
                 "play against the reference server embedded on loopback (the default when no game API host "
                 "is configured)");
    cli.add_flag("--fast,--virtual-clock", options.virtualClock,
                 "advance exactly 1/60 s per frame, as fast as frames run");
    cli.add_option("--frames", options.frames, "stop after this many frames");
    cli.add_option("--config", options.configFile, "a settings file that overrides config/*.toml")
        ->check(CLI::ExistingFile);
    cli.add_flag("--headless", options.headless, "draw off-screen even when a display is available");
    cli.add_option("--screenshots", options.screenshots,
                   "folder for screenshots (default: the data folder's screenshots/)");
    cli.add_option("--script", options.script, "run the automation script in FILE, then quit");
    cli.add_option("--autoplay", options.autoplay, "play N boxes through the real screens, then quit")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--report-main-screen", options.reportMainScreen,
                 "print the frame, the seconds since launch and the resident memory (VmRSS, VmHWM) when the "
                 "main screen is first drawn");
    CLI11_PARSE(cli, argc, argv);
    return KestroCat::App::ClientProgram(options).Run();
}
