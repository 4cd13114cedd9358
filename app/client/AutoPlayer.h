#pragma once

#include "game/model/Equipment.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace Engine {
class AutomationDriver;
}

namespace KestroCat::App {

// Plays boxes through the real screens and taps: open, compare, wear a stronger candidate,
// otherwise sell (confirming when asked), and claim the task when it is complete. Prints a
// progress bar, a screenshot of each screen the first time it shows, and a summary.
class AutoPlayer {
public:
    // The tap guards go by the wall clock; a pause above the longest keeps every tap heard.
    static constexpr int64_t TapPauseMs = 750;
    static constexpr int64_t StuckMs = 30000;

    AutoPlayer(int boxes, Engine::AutomationDriver& driver, std::filesystem::path screenshots,
               std::FILE* out = stdout);

    // One frame's work; false once finished (all boxes played, none left, or stuck).
    bool Step(int64_t wallMs);
    int ExitCode() const { return _stuck ? 1 : 0; }
    int Played() const { return _played; }

    // Strength of a piece: speed, attack and defence count fully, health a fifth.
    static double Strength(const Model::Equipment& piece);

private:
    bool Act();
    bool Active(const char* path) const;
    void Tap(const char* path);
    void ShotOnce(const std::string& name);
    void Progress();
    void Summary();

    int _boxes;
    Engine::AutomationDriver& _driver;
    std::filesystem::path _screenshots;
    std::FILE* _out;
    int _played = 0;
    int _worn = 0;
    int _sold = 0;
    int64_t _lastActionMs = 0;
    int64_t _lastProgressMs = 0;
    bool _stuck = false;
    bool _done = false;
    std::set<std::string> _shots;
};

} // namespace KestroCat::App
