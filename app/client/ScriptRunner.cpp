/*
 * Turns script text into commands and plays them through the automation driver, frame by frame.
 * Parse refuses unknown verbs, bad arguments and unknown keys with an exception before anything
 * runs, and Run relies on that. Step calls Run on the command at _next and goes on within the same
 * frame until one has to wait. Pass and Fail report to _out; Fail also sets _failed, on which Step
 * ends the script.
 */
#include "app/client/ScriptRunner.h"

#include "engine/automation/AutomationDriver.h"
#include "engine/input/KeyInput.h"
#include "engine/input/KeyNames.h"
#include "engine/scene/SceneObject.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace KestroCat::App {

namespace {

// Also strips the carriage return that getline leaves on lines with Windows line ends. Text of
// blanks alone becomes an empty string.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// std::stod stops quietly at the first character it cannot use, so the used length is compared
// too: "30s" gives used 2 against a size of 3 and is refused. The throw in the try block lands in
// the handler below, as do the exceptions of stod itself, so each failure comes out as the same
// message with the line number.
double ReadSeconds(const std::string& text, int line) {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size() || value < 0) {
            throw std::invalid_argument(text);
        }
        return value;
    } catch (const std::exception&) {
        throw std::runtime_error(fmt::format("line {}: \"{}\" is not a number of seconds", line, text));
    }
}

// The first argument and what follows it (one blank after the argument is not part of the rest).
// A first argument in double quotes may hold blanks ("Canvas/List/infoItem (0)"); inside them \"
// is a quote and \\ a backslash.
std::pair<std::string, std::string> SplitFirst(const std::string& args, int line) {
    if (args.empty() || args[0] != '"') {
        const size_t space = args.find(' ');
        // Without a blank, space is npos, and substr(0, npos) takes the whole text as the first
        // argument.
        return {args.substr(0, space), space == std::string::npos ? "" : args.substr(space + 1)};
    }
    std::string first;
    for (size_t i = 1; i < args.size(); ++i) {
        const char c = args[i];
        // Tested before the closing quote, or an escaped quote would end the path. A backslash
        // before any other character is kept as it is.
        if (c == '\\' && i + 1 < args.size() && (args[i + 1] == '"' || args[i + 1] == '\\')) {
            first += args[++i];
        } else if (c == '"') {
            if (i + 1 < args.size() && args[i + 1] != ' ') {
                throw std::runtime_error(fmt::format("line {}: a blank must follow the quoted path", line));
            }
            if (first.empty()) {
                throw std::runtime_error(fmt::format("line {}: the quoted path is empty", line));
            }
            // Skips the closing quote and the one blank after it. For "a b" in quotes followed by
            // 5, the quote is at index 4, the blank at 5, and the rest starts at 6. The blank was
            // checked above, so i + 2 is at most the size, which substr accepts.
            return {first, i + 1 < args.size() ? args.substr(i + 2) : ""};
        } else {
            first += c;
        }
    }
    throw std::runtime_error(fmt::format("line {}: the quoted path has no closing quote", line));
}

// The text of expect-text: \n is a line break, \\ a backslash; any other backslash stays.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Pairs are taken from left to right, so two backslashes followed by n give a backslash
        // and the letter n, not a line break.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Every key a script may name, for the error on one that is not.
std::string KeyList() {
    std::string list;
    for (int i = 0; i < Engine::kKeyCount; ++i) {
        if (i > 0) {
            list += ", ";
        }
        list += Engine::KeyNames::Name(static_cast<Engine::Key>(i));
    }
    return list;
}

} // namespace

std::vector<ScriptRunner::Command> ScriptRunner::Parse(const std::string& text) {
    std::vector<Command> commands;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank lines and comments are skipped, so messages carry the line number
        // an editor shows.
        ++number;
        const std::string line = Trim(raw);
        // A "#" counts only at the start of a line; later in a line it is part of the arguments.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Command command;
        command.line = number;
        const size_t space = line.find(' ');
        command.verb = line.substr(0, space);
        const std::string args = space == std::string::npos ? "" : Trim(line.substr(space + 1));
        // Must come before SplitFirst, which would throw on text that opens with a quote and never
        // closes it.
        if (command.verb == "type") {
            // The rest of the line as typed text, quotes and all; \n and \\ as in expect-text.
            if (args.empty()) {
                throw std::runtime_error(fmt::format("line {}: \"type\" needs TEXT", number));
            }
            // Cut from line rather than args, so extra blanks in front of the text are typed as
            // well. Blanks at the end are already gone, since line was trimmed.
            command.rest = Unescape(line.substr(space + 1));
            commands.push_back(std::move(command));
            continue;
        }
        const auto [first, rest] = SplitFirst(args, number);
        // Throws with the kind of argument the verb expects. Most callers pass a test that also
        // fails on surplus arguments, so "tap a b" gets the same message as "tap".
        const auto need = [&](bool ok) {
            if (!ok) {
                throw std::runtime_error(fmt::format("line {}: \"{}\" needs {}", number, command.verb,
                                                     command.verb == "wait" ? "SECONDS"
                                                     : command.verb == "press" || command.verb == "hold" ||
                                                             command.verb == "release"
                                                         ? "KEY"
                                                         : "PATH"));
            }
        };
        if (command.verb == "wait-for" || command.verb == "wait-for-inactive") {
            need(!first.empty());
            command.path = first;
            command.seconds = rest.empty() ? DefaultWaitSeconds : ReadSeconds(Trim(rest), number);
        } else if (command.verb == "tap" || command.verb == "expect-active" ||
                   command.verb == "expect-inactive" || command.verb == "print") {
            need(!first.empty() && rest.empty());
            command.path = first;
        } else if (command.verb == "wait-for-text") {
            // PATH SECONDS TEXT: the text is the rest of the line after the seconds.
            need(!first.empty());
            // For "wait-for-text a/b 5 Hi there", first is "a/b" and after is "5 Hi there", which
            // splits at the first blank into 5 seconds and the text "Hi there".
            const std::string after = Trim(rest);
            const size_t gap = after.find(' ');
            if (after.empty()) {
                throw std::runtime_error(
                    fmt::format("line {}: \"wait-for-text\" needs PATH SECONDS TEXT", number));
            }
            command.path = first;
            command.seconds = ReadSeconds(after.substr(0, gap), number);
            // With nothing after the seconds, the command waits for an empty text.
            command.rest = gap == std::string::npos ? "" : Unescape(after.substr(gap + 1));
        } else if (command.verb == "expect-text") {
            need(!first.empty());
            command.path = first;
            // The rest of the line, exactly as written but for its escapes.
            command.rest = Unescape(rest);
        } else if (command.verb == "press" || command.verb == "hold" || command.verb == "release") {
            need(!first.empty() && rest.empty());
            // Checked while parsing because Run dereferences the result of FromName without a
            // test.
            if (!Engine::KeyNames::FromName(first)) {
                throw std::runtime_error(
                    fmt::format("line {}: \"{}\" is not a key ({})", number, first, KeyList()));
            }
            command.path = first;
        } else if (command.verb == "wait") {
            need(!first.empty() && rest.empty());
            command.seconds = ReadSeconds(first, number);
        } else if (command.verb == "screenshot") {
            // The name becomes a file name in the screenshots folder, so a slash or two dots in a
            // row are refused.
            if (first.empty() || !rest.empty() || first.find('/') != std::string::npos ||
                first.find("..") != std::string::npos) {
                throw std::runtime_error(fmt::format("line {}: screenshot needs a plain NAME", number));
            }
            command.path = first;
        } else if (command.verb == "quit") {
            if (!args.empty()) {
                throw std::runtime_error(fmt::format("line {}: quit takes nothing", number));
            }
        } else {
            // With unknown verbs stopped here, quit is the only parsed verb left over at the end
            // of Run.
            throw std::runtime_error(fmt::format("line {}: unknown command \"{}\"", number, command.verb));
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

std::vector<ScriptRunner::Command> ScriptRunner::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(fmt::format("cannot read the script {}", file.string()));
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

// The driver is held by reference and the output as a bare pointer that this class does not close,
// so both must outlive the runner.
ScriptRunner::ScriptRunner(std::vector<Command> commands, Engine::AutomationDriver& driver,
                           std::filesystem::path screenshots, std::FILE* out)
    : _commands(std::move(commands)), _driver(driver), _screenshots(std::move(screenshots)), _out(out) {}

bool ScriptRunner::Step(double gameTime) {
    while (!_finished) {
        // An empty script ends here on the first step, with nothing failed and so exit code 0.
        if (_next >= _commands.size()) {
            _finished = true;
            break;
        }
        // Run returns true when a command is done, whether it passed or failed; false means only
        // that it needs another frame.
        if (!Run(_commands[_next], gameTime)) {
            // Waiting: the same command again next frame.
            return true;
        }
        // Both start times belong to a single command. If they were kept, the next wait would
        // count the time of the one before it.
        _startedAt.reset();
        _startedAtWall.reset();
        // After quit, _next already equals the number of commands and goes one past it here, which
        // is why the test above uses >=.
        ++_next;
        if (_failed) {
            _finished = true;
        }
    }
    return false;
}

// A path that is not found counts as not active, so wait-for-inactive and expect-inactive also
// pass for an object that does not exist.
bool ScriptRunner::IsActive(const std::string& path) const {
    Engine::SceneObject* object = _driver.Find(path);
    return object != nullptr && object->ActiveInHierarchy();
}

bool ScriptRunner::Run(const Command& command, double gameTime) {
    // Set on a command's first call only; the calls on later frames measure from the same start.
    if (!_startedAt) {
        _startedAt = gameTime;
        _startedAtWall = std::chrono::steady_clock::now();
    }
    const double waited = gameTime - *_startedAt;
    // With 1/60 s of game time per frame, a limit of 30 seconds is reached in game time after 1800
    // frames, but the wait goes on until 30 real seconds are over too.
    const auto gaveUp = [&] {
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - *_startedAtWall;
        return waited >= command.seconds && wall.count() >= command.seconds;
    };
    if (command.verb == "wait-for" || command.verb == "wait-for-inactive") {
        // Seen in the wanted state on two frames in a row. Active twice: a new screen has run its
        // first update (its first drawing) by then. Inactive twice: a screen that hides and shows
        // again within one frame does not count.
        const bool want = command.verb == "wait-for";
        if (IsActive(command.path) == want) {
            if (_seenWanted) {
                _seenWanted = false;
                Pass(command);
                return true;
            }
            // Returns without asking gaveUp, so a state first seen right at the time limit still
            // gets its second frame.
            _seenWanted = true;
            return false;
        }
        // A single frame in the other state starts the count of two again.
        _seenWanted = false;
        if (gaveUp()) {
            // A failed wait-for-inactive can only have found the object active, while a failed
            // wait-for tells an inactive object from one that is not there.
            Fail(command, !want ? "active" : _driver.Find(command.path) ? "inactive" : "missing");
            return true;
        }
        return false;
    }
    if (command.verb == "wait-for-text") {
        const auto text = _driver.ReadText(command.path);
        // An empty optional equals no string, so an object without text does not match even an
        // awaited empty text. The comparison comes before the time limit, so a text that arrives
        // late but on this frame still passes.
        if (text == command.rest) {
            Pass(command);
            return true;
        }
        if (gaveUp()) {
            Fail(command, text ? "\"" + *text + "\"" : "no text");
            return true;
        }
        return false;
    }
    if (command.verb == "wait") {
        // Unlike the waits for a state, this one goes by game time alone, so a fast virtual clock
        // shortens it in real time. "wait 0" passes at once.
        if (waited < command.seconds) {
            return false;
        }
        Pass(command);
        return true;
    }
    if (command.verb == "tap") {
        if (_driver.Tap(command.path)) {
            Pass(command);
        } else {
            Fail(command, _driver.LastError());
        }
        return true;
    }
    if (command.verb == "type") {
        // The road the window's typed and pasted text takes.
        Engine::KeyInput::Instance().Text(command.rest);
        Pass(command);
        return true;
    }
    if (command.verb == "press") {
        // Parse accepted only key names.
        _driver.PressKey(*Engine::KeyNames::FromName(command.path));
        Pass(command);
        return true;
    }
    if (command.verb == "hold" || command.verb == "release") {
        const Engine::Key key = *Engine::KeyNames::FromName(command.path);
        command.verb == "hold" ? _driver.HoldKey(key) : _driver.ReleaseKey(key);
        Pass(command);
        return true;
    }
    if (command.verb == "expect-text" || command.verb == "print") {
        const auto text = _driver.ReadText(command.path);
        // A successful print writes the path and the text in place of an "ok" line; only a missing
        // text goes through Fail.
        if (command.verb == "print") {
            if (text) {
                std::fprintf(_out, "%s: %s\n", command.path.c_str(), text->c_str());
            } else {
                Fail(command, "no text");
            }
        } else if (text == command.rest) {
            Pass(command);
        } else {
            Fail(command, text ? "\"" + *text + "\"" : "no text");
        }
        return true;
    }
    if (command.verb == "expect-active" || command.verb == "expect-inactive") {
        const bool wantActive = command.verb == "expect-active";
        if (IsActive(command.path) == wantActive) {
            Pass(command);
        } else {
            // "missing" can come up only for expect-active, because a missing object already
            // satisfies expect-inactive.
            Fail(command, _driver.Find(command.path) ? (wantActive ? "inactive" : "active") : "missing");
        }
        return true;
    }
    if (command.verb == "screenshot") {
        const auto file = _screenshots / (command.path + ".png");
        // An error while creating the folder is dropped; the result of Screenshot alone decides
        // whether the step passes.
        std::error_code ignored;
        std::filesystem::create_directories(_screenshots, ignored);
        if (_driver.Screenshot(file)) {
            Pass(command, file.string());
        } else {
            Fail(command, _driver.LastError());
        }
        return true;
    }
    // quit
    Pass(command);
    // Jumps over the remaining commands. _failed stays false, so a script that quits ends with
    // exit code 0.
    _next = _commands.size();
    return true;
}

void ScriptRunner::Pass(const Command& command, const std::string& detail) {
    // The joined strings are temporaries that live until the end of this whole statement, so their
    // c_str() pointers hold during the call. Moving them into pointer variables beforehand would
    // leave the pointers dangling.
    std::fprintf(_out, "ok %d: %s%s%s\n", command.line, command.verb.c_str(),
                 command.path.empty() ? "" : (" " + command.path).c_str(),
                 detail.empty() ? "" : (" -> " + detail).c_str());
    // Flushed per line, so a reader on a pipe sees each result as it happens and keeps it if the
    // program dies later.
    std::fflush(_out);
}

// Only records the failure. The script ends when Run has returned and Step sees _failed.
void ScriptRunner::Fail(const Command& command, const std::string& found) {
    std::fprintf(_out, "FAILED %d: %s %s: found %s\n", command.line, command.verb.c_str(),
                 command.path.c_str(), found.c_str());
    std::fflush(_out);
    _failed = true;
}

} // namespace KestroCat::App
