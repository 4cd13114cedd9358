#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AutomationDriver;
}

namespace KestroCat::App {

// Plays an automation script, one command a line ("#" starts a comment), through the driver:
// wait-for PATH [SECONDS], wait-for-inactive PATH [SECONDS], tap PATH, press KEY (Escape, Back (the
// phone's back key), Backspace, Left, Right, Up, Down or Space), hold KEY (down until its release),
// release KEY, type TEXT, wait SECONDS, expect-text PATH TEXT, wait-for-text PATH SECONDS TEXT,
// expect-active PATH, expect-inactive PATH, print PATH, screenshot NAME, quit. A PATH with blanks is
// written in double quotes ("a/infoItem (0)"); in TEXT, \n is a line break and \\ a backslash.
// Stepped once per frame; each step prints one line.
class ScriptRunner {
public:
    static constexpr double DefaultWaitSeconds = 30;

    struct Command {
        int line = 0;
        std::string verb;
        std::string path;
        std::string rest;
        double seconds = 0;
    };

    // Throws std::runtime_error naming the line for a script that cannot be read.
    static std::vector<Command> Parse(const std::string& text);
    static std::vector<Command> Load(const std::filesystem::path& file);

    ScriptRunner(std::vector<Command> commands, Engine::AutomationDriver& driver,
                 std::filesystem::path screenshots, std::FILE* out = stdout);

    // One frame's work; false once the script ended (passed, failed or quit).
    bool Step(double gameTime);
    bool Finished() const { return _finished; }
    // 0 when every step passed, 1 at the first failure.
    int ExitCode() const { return _failed ? 1 : 0; }

private:
    bool Run(const Command& command, double gameTime);
    bool IsActive(const std::string& path) const;
    void Pass(const Command& command, const std::string& detail = "");
    void Fail(const Command& command, const std::string& found);

    std::vector<Command> _commands;
    Engine::AutomationDriver& _driver;
    std::filesystem::path _screenshots;
    std::FILE* _out;
    size_t _next = 0;
    std::optional<double> _startedAt;
    // A wait for a state gives up only once its seconds have passed in game time and on the wall
    // clock both: under a virtual clock idle frames spend a minute of game time in a fraction of a
    // second, while a server or the disk answers in real time.
    std::optional<std::chrono::steady_clock::time_point> _startedAtWall;
    // The waited-for state seen on the previous frame (wait-for, wait-for-inactive).
    bool _seenWanted = false;
    bool _finished = false;
    bool _failed = false;
};

} // namespace KestroCat::App
