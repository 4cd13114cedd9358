/*
 * Catches the first drawn frame on which the main panel is up, and turns that moment into one line
 * of text and back. AfterDraw asks Showing until it succeeds once, then keeps the frame number and
 * two elapsed times in _first, which also ends the search. FormatReport and ParseReport must agree
 * on ReportPrefix and on the wording after it, so a change to one needs the same change in the
 * other.
 */
#include "app/client/MainScreenWatch.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/core/startup/KestroCatScenes.h"

#include <cstdio>

#include <fmt/format.h>

namespace KestroCat::App {

bool MainScreenWatch::Showing() {
    if (Engine::SceneManager::CurrentName() != Define::KestroCatScenes::Main) {
        return false;
    }
    const Engine::SceneObject* panel = Engine::SceneManager::Current().Find("Canvas/KestroCatMainPanel");
    return panel != nullptr && panel->ActiveInHierarchy();
}

std::optional<MainScreenWatch::Sighting> MainScreenWatch::AfterDraw() {
    // Once _first is set, the scene is no longer searched, so later frames cost next to nothing.
    if (_first || !Showing()) {
        return std::nullopt;
    }
    // One clock reading serves both durations, so they differ by just the gap between _clientStart
    // and _launch.
    const auto now = Clock::now();
    _first = Sighting{.frame = Engine::Time::FrameCount(),
                      .launchSeconds = std::chrono::duration<double>(now - _launch).count(),
                      .clientSeconds = std::chrono::duration<double>(now - _clientStart).count()};
    return _first;
}

std::string MainScreenWatch::FormatReport(const Sighting& sighting,
                                          const std::optional<ProcessMemory>& memory) {
    std::string line =
        fmt::format("{}{}, {:.3f} s after launch, {:.3f} s after the client started", ReportPrefix,
                    sighting.frame, sighting.launchSeconds, sighting.clientSeconds);
    if (memory) {
        line += fmt::format("; VmRSS {} kB, VmHWM {} kB", memory->residentKb, memory->peakResidentKb);
    } else {
        line += "; memory unknown";
    }
    return line;
}

std::optional<MainScreenWatch::Sighting> MainScreenWatch::ParseReport(std::string_view line) {
    if (line.substr(0, ReportPrefix.size()) != ReportPrefix) {
        return std::nullopt;
    }
    // sscanf needs a terminated string; the line is short.
    const std::string rest(line.substr(ReportPrefix.size()));
    unsigned long long frame = 0;
    double launch = 0;
    double client = 0;
    int consumed = 0;
    // %n is not counted in the result and is stored only when the text before it matched. "12,
    // 1.500 s after launch, 0.900 s" yields 3 numbers but leaves consumed at 0, so it is refused.
    // What follows is not looked at, which lets the memory part through.
    if (std::sscanf(rest.c_str(), "%llu, %lf s after launch, %lf s after the client started%n", &frame,
                    &launch, &client, &consumed) != 3 ||
        consumed == 0) {
        return std::nullopt;
    }
    return Sighting{.frame = frame, .launchSeconds = launch, .clientSeconds = client};
}

} // namespace KestroCat::App
