#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace KestroCat::App {

// What the command line asked of the client.
struct ClientOptions {
    bool local = false;
    bool virtualClock = false;
    std::optional<uint64_t> frames;
    std::optional<std::filesystem::path> configFile;
    // Off-screen even when a display is there.
    bool headless = false;
    // Where screenshots go; the data directory's screenshots/ folder when not given.
    std::optional<std::filesystem::path> screenshots;
};

// Wires the layers together and runs the main loop until the player quits, a signal arrives
// or the requested number of frames has run.
class ClientProgram {
public:
    explicit ClientProgram(ClientOptions options) : _options(std::move(options)) {}

    int Run();

private:
    std::filesystem::path ScreenshotFolder() const;

    ClientOptions _options;
};

} // namespace KestroCat::App
