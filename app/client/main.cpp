#include "app/client/ClientProgram.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    KestroCat::App::ClientOptions options;
    CLI::App cli{"KestroCat: open boxes, wear the best, sell the rest."};
    cli.add_flag("--local", options.local, "play against the reference server embedded on loopback (the default)");
    cli.add_flag("--virtual-clock", options.virtualClock, "advance exactly 1/60 s per frame, as fast as frames run");
    cli.add_option("--frames", options.frames, "stop after this many frames");
    cli.add_option("--config", options.configFile, "a settings file that overrides config/*.toml")->check(CLI::ExistingFile);
    cli.add_flag("--headless", options.headless, "draw off-screen even when a display is available");
    cli.add_option("--screenshots", options.screenshots, "folder for screenshots (default: the data folder's screenshots/)");
    CLI11_PARSE(cli, argc, argv);
    return KestroCat::App::ClientProgram(options).Run();
}
