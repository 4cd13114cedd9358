#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace NetFaultTest {

using Clock = std::chrono::steady_clock;

// One line a child wrote (stdout and stderr together), with the moment the harness read it.
struct OutputLine {
    Clock::time_point at;
    std::string text;
};

// Runs `argv` to its end with `input` on its standard input; returns the exit code (-1 when it
// could not run or was killed) and puts what it wrote into `output`.
int RunCommand(const std::vector<std::string>& argv, std::string* output = nullptr,
               const std::string& input = {});

// A program started in the background with its own environment additions. A reader thread
// keeps every line it writes, time-stamped, so a test can wait for a line and tell when it
// came. The destructor kills a child that is still running and reaps it; the system kills it
// too when the thread that started it ends.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {},
                 const std::vector<std::string>& unsetEnv = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return _pid; }
    // The first line from `from` on for which `match` holds, waiting up to `timeout`.
    std::optional<OutputLine> WaitForLine(const std::function<bool(const std::string&)>& match,
                                          std::chrono::milliseconds timeout, Clock::time_point from = {});
    std::optional<OutputLine> WaitForText(const std::string& part, std::chrono::milliseconds timeout,
                                          Clock::time_point from = {});
    std::vector<OutputLine> Lines() const;
    std::string Output() const;

    void Signal(int signal);
    // Waits for the child to end (up to `timeout`, then kills it); the exit code, or -1 when a
    // signal ended it.
    int Wait(std::chrono::milliseconds timeout);
    bool Running() const;

private:
    void Read(int fd);

    pid_t _pid = -1;
    std::thread _reader;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<OutputLine> _lines;
    bool _closed = false;
    std::optional<int> _status;
};

} // namespace NetFaultTest
