/*
 * Runs other programs in two ways and merges their standard output and error. RunCommand blocks
 * until the program ends and hands back its text and exit code. ChildProcess keeps a program
 * running while a reader thread splits its output into timestamped lines. Those lines and the
 * closed flag are shared under _mutex, and _changed wakes the callers waiting for a line. The
 * child's exit status is stored once by Wait, and Signal and Running depend on it.
 */
#include "tests/netfault/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace NetFaultTest {

namespace {

// The pointers borrow the strings' memory, so argv must outlive the result and stay unchanged.
// exec needs the closing null pointer.
std::vector<char*> Pointers(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const auto& a : argv) {
        out.push_back(const_cast<char*>(a.c_str()));
    }
    out.push_back(nullptr);
    return out;
}

// Gives -1 for a child ended by a signal, so it cannot be confused with a real exit code, which
// lies between 0 and 255.
int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Returns -1 if a pipe or the fork fails, and 127 if the program cannot be executed. output may be
// null; otherwise it is replaced, not appended to.
int RunCommand(const std::vector<std::string>& argv, std::string* output, const std::string& input) {
    int in[2];
    int out[2];
    // Close-on-exec keeps the child from inheriting the write end of its own input, which would
    // stop it from ever seeing end of file. The copies made by dup2 do not carry the flag and stay
    // open.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        return -1;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return -1;
    }
    auto args = Pointers(argv);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (pid < 0) {
        ::close(in[1]);
        ::close(out[0]);
        return -1;
    }
    // Small inputs only (an nft rule set): the pipe holds them before the child reads.
    size_t written = 0;
    while (written < input.size()) {
        const ssize_t n = ::write(in[1], input.data() + written, input.size() - written);
        if (n <= 0 && errno != EINTR) {
            break;
        }
        // A partial write moves on by what was taken: with 10 bytes of input and 6 accepted, the
        // next write sends the last 4. An interrupted write adds 0 and is tried again.
        written += n > 0 ? static_cast<size_t>(n) : 0;
    }
    ::close(in[1]);
    std::string text;
    char buffer[4096];
    // Reads to end of file before waiting for the child, since a child blocked on a full output
    // pipe would never exit.
    while (true) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (output != nullptr) {
        *output = std::move(text);
    }
    return ExitCode(status);
}

// The child gets the inherited environment without the unsetEnv names, plus env. A name in both
// lists ends up with its value from env.
ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& env,
                           const std::vector<std::string>& unsetEnv) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    auto args = Pointers(argv);
    // The environment is made here: between fork and exec of a process with other threads
    // only async-signal-safe calls are allowed.
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        // Leaves out an inherited value that env replaces, so no name appears twice: an inherited
        // A=1 with env A=2 yields only A=2.
        bool drop = env.count(name) > 0;
        for (const auto& unset : unsetEnv) {
            drop = drop || unset == name;
        }
        if (!drop) {
            entries.push_back(entry);
        }
    }
    for (const auto& [name, value] : env) {
        entries.push_back(name + "=" + value);
    }
    auto envp = Pointers(entries);
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    _pid = ::fork();
    if (_pid == 0) {
        // Ends with the thread that started it, so a harness that dies leaves no server or
        // client running in a namespace nobody removes.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::execvpe(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(devNull);
    ::close(out[1]);
    if (_pid < 0) {
        ::close(out[0]);
        throw std::runtime_error("fork failed");
    }
    // The reader thread owns the read end from here on and closes it when it finishes.
    _reader = std::thread([this, fd = out[0]] { Read(fd); });
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        Signal(SIGKILL);
    }
    // The child is reaped before the join, because the reader ends only when the write end of the
    // pipe is closed.
    Wait(std::chrono::milliseconds(5000));
    if (_reader.joinable()) {
        _reader.join();
    }
}

void ChildProcess::Read(int fd) {
    std::string pending;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        // Taken once per read, so all lines completed by the same chunk carry the same time.
        const auto now = Clock::now();
        pending.append(buffer, static_cast<size_t>(n));
        size_t end = 0;
        std::lock_guard lock(_mutex);
        // Only complete lines are published: after "ab\ncd", "ab" is stored and "cd" waits for its
        // newline or the end of the output.
        while ((end = pending.find('\n')) != std::string::npos) {
            _lines.push_back({now, pending.substr(0, end)});
            pending.erase(0, end + 1);
        }
        _changed.notify_all();
    }
    ::close(fd);
    std::lock_guard lock(_mutex);
    if (!pending.empty()) {
        _lines.push_back({Clock::now(), pending});
    }
    // Lets waiters give up at once instead of sitting out their timeout, as no more lines can
    // come.
    _closed = true;
    _changed.notify_all();
}

// match runs with _mutex held, so it must not call Lines() or Output(), which lock it too. Lines
// stamped before from are skipped.
std::optional<OutputLine> ChildProcess::WaitForLine(const std::function<bool(const std::string&)>& match,
                                                    std::chrono::milliseconds timeout,
                                                    Clock::time_point from) {
    const auto deadline = Clock::now() + timeout;
    std::unique_lock lock(_mutex);
    // An index stays valid when the vector grows, and kept across wake-ups it has each line
    // examined only once.
    size_t seen = 0;
    while (true) {
        for (; seen < _lines.size(); ++seen) {
            if (_lines[seen].at >= from && match(_lines[seen].text)) {
                return _lines[seen];
            }
        }
        // Checked after the scan, so lines already stored are still found with a zero timeout or
        // after the output has closed.
        if (_closed || Clock::now() >= deadline) {
            return std::nullopt;
        }
        _changed.wait_until(lock, deadline);
    }
}

std::optional<OutputLine> ChildProcess::WaitForText(const std::string& part,
                                                    std::chrono::milliseconds timeout,
                                                    Clock::time_point from) {
    return WaitForLine([&](const std::string& line) { return line.find(part) != std::string::npos; }, timeout,
                       from);
}

std::vector<OutputLine> ChildProcess::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::string ChildProcess::Output() const {
    std::string text;
    for (const auto& line : Lines()) {
        text += line.text;
        text += '\n';
    }
    return text;
}

void ChildProcess::Signal(int signal) {
    // Once the child is reaped its process id may be reused, so nothing is sent after _status is
    // set.
    if (_pid > 0 && !_status) {
        ::kill(_pid, signal);
    }
}

bool ChildProcess::Running() const {
    // Changes only through Wait: a child that has exited still counts as running until it is
    // reaped there.
    return _pid > 0 && !_status;
}

// Polls every 10 ms and kills the child at the deadline, which normally gives -1. Later calls
// return the stored result without waiting.
int ChildProcess::Wait(std::chrono::milliseconds timeout) {
    if (_pid <= 0) {
        return -1;
    }
    const auto deadline = Clock::now() + timeout;
    while (!_status) {
        int status = 0;
        const pid_t done = ::waitpid(_pid, &status, WNOHANG);
        if (done == _pid) {
            _status = status;
            break;
        }
        if (done < 0 && errno != EINTR) {
            _status = 0;
            break;
        }
        if (Clock::now() >= deadline) {
            ::kill(_pid, SIGKILL);
            while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
            }
            _status = status;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ExitCode(*_status);
}

} // namespace NetFaultTest
