#pragma once

#include "app/client/ProcessMemory.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KestroCat::App {

// Notices the first frame on which the main screen was drawn, for the launch-time report of
// `kestrocat --report-main-screen` and the launch benchmarks. Main thread.
class MainScreenWatch {
public:
    using Clock = std::chrono::steady_clock;

    struct Sighting {
        uint64_t frame = 0;
        // From the launch (the program's start, the local server's start included).
        double launchSeconds = 0;
        // From the client's start (after the local server was up).
        double clientSeconds = 0;
    };

    static constexpr std::string_view ReportPrefix = "KestroCat: main screen drawn at frame ";

    MainScreenWatch(Clock::time_point launch, Clock::time_point clientStart)
        : _launch(launch), _clientStart(clientStart) {}

    // The main scene is current and its main panel is active.
    static bool Showing();
    // Call once the frame has been drawn: the sighting on the first frame the main screen
    // shows, none before and after.
    std::optional<Sighting> AfterDraw();
    const std::optional<Sighting>& First() const { return _first; }

    // One line, with the memory when known.
    static std::string FormatReport(const Sighting& sighting, const std::optional<ProcessMemory>& memory);
    // The sighting of a line FormatReport wrote; none for any other line.
    static std::optional<Sighting> ParseReport(std::string_view line);

private:
    Clock::time_point _launch;
    Clock::time_point _clientStart;
    std::optional<Sighting> _first;
};

} // namespace KestroCat::App
