/*
 * Runs a throwaway PostgreSQL server for the tests, in a temporary folder named after the process
 * that made it. The constructor clears folders of dead processes, creates the cluster and starts
 * it on a Unix socket inside the folder; the destructor stops it and deletes the folder. If the
 * program dies before that, a detached shell does the cleanup, and failing that the next cluster's
 * sweep. Tests reach it through one shared pointer, and TestDatabase falls back to an SQLite file
 * while none is set.
 */
#include "tests/server/PgCluster.h"

#include "tests/server/TestPeer.h"
#include "tests/support/TempPath.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KestroCatServerTest {

namespace {

// Not owned here: whoever sets it keeps the cluster alive and should reset it before destroying
// the cluster.
PgCluster* Shared = nullptr;

std::filesystem::path ServerBinaries() {
    std::vector<std::filesystem::path> found;
    std::error_code ignored;
    // With the error code a missing folder is just an empty listing, so it ends in the explanation
    // below and not in a filesystem error.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) {
            found.push_back(entry.path() / "bin");
        }
    }
    if (found.empty()) {
        throw std::runtime_error(
            "no PostgreSQL server under /usr/lib/postgresql (scripts/bootstrap installs it)");
    }
    // The newest version installed.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Compared as numbers, because as text "9" would sort after "10". The version is the
        // folder above bin.
        return std::stoi(a.parent_path().filename().string()) <
               std::stoi(b.parent_path().filename().string());
    });
    return found.back();
}

// Makes one shell word of any text. A single quote cannot be escaped inside single quotes, so it
// closes them, adds \' and opens them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

constexpr std::string_view FolderPrefix = "kc-pg-";

// PostgreSQL refuses to run as root, so root hands the command to the postgres user. Redirections
// added after the command still belong to the calling shell.
std::string AsOwner(const std::string& command) {
    return ::geteuid() == 0 ? "runuser -u postgres -- " + command : command;
}

// The data is thrown away afterwards, so immediate mode skips the orderly shutdown. -w waits for
// the end, so the folder can be deleted next.
std::string StopCommand(const std::filesystem::path& bin, const std::filesystem::path& dir) {
    return AsOwner(Quoted((bin / "pg_ctl").string()) + " -D " + Quoted((dir / "data").string()) +
                   " -m immediate -w stop") +
           " > /dev/null 2>&1";
}

// The test program that made a cluster folder: its name is "kc-pg-<pid>-<random>".
pid_t OwnerOf(const std::string& name) {
    if (!name.starts_with(FolderPrefix)) {
        return 0;
    }
    try {
        // stol stops at the first character that is no digit: "kc-pg-1234-ab" leaves "1234-ab" and
        // gives 1234. Zero stands for a folder that is not a cluster's.
        return static_cast<pid_t>(std::stol(name.substr(FolderPrefix.size())));
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

PgCluster* SharedCluster() {
    return Shared;
}

void SetSharedCluster(PgCluster* cluster) {
    Shared = cluster;
}

// With a cluster, every call makes a new empty database and the path is ignored. To reopen the
// same data, keep the returned string.
std::string TestDatabase(const std::filesystem::path& sqliteFile) {
    return Shared != nullptr ? Shared->CreateDatabase() : sqliteFile.string();
}

int PgCluster::SweepStale() {
    const std::filesystem::path bin = ServerBinaries();
    int swept = 0;
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ignored)) {
        // Ids of zero or below are ruled out before kill, which would take them for groups of
        // processes.
        const pid_t owner = OwnerOf(entry.path().filename().string());
        // kill(pid, 0) fails with ESRCH only when no such process exists (EPERM: it does).
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        // The pid file means a server may still be running, and deleting its data would not end
        // it, so it is stopped first.
        if (std::filesystem::exists(entry.path() / "data" / "postmaster.pid", ignored)) {
            [[maybe_unused]] const int stopped = std::system(StopCommand(bin, entry.path()).c_str());
        }
        std::filesystem::remove_all(entry.path(), ignored);
        ++swept;
    }
    return swept;
}

PgCluster::PgCluster(bool watchdog)
    : _bin(ServerBinaries()),
      _dir(TestSupport::UniqueTempPath(FolderPrefix.substr(0, FolderPrefix.size() - 1))) {
    SweepStale();
    std::filesystem::create_directories(_dir);
    std::filesystem::permissions(_dir, std::filesystem::perms::owner_all);
    // Must come before initdb, which runs as postgres and creates its data folder inside this one.
    if (::geteuid() == 0 && std::system(("chown postgres: " + Quoted(_dir.string())).c_str()) != 0) {
        throw std::runtime_error("cannot hand " + _dir.string() + " to the postgres user");
    }
    const std::string data = (_dir / "data").string();
    // The shell that redirects runs as the caller; the server's own log is written by the owner.
    const std::string initLog = (_dir / "initdb.log").string();
    const std::string log = (_dir / "server.log").string();
    const std::string initdb = AsOwner(Quoted((_bin / "initdb").string()) + " -D " + Quoted(data) +
                                       " -U kestrocat -A trust -E UTF8 --no-sync") +
                               " > " + Quoted(initLog) + " 2>&1";
    // A throwing constructor runs no destructor, so the folder and the log named here stay
    // readable until a later program's sweep.
    if (std::system(initdb.c_str()) != 0) {
        throw std::runtime_error("initdb failed, see " + initLog);
    }
    // Only the socket in the folder; durability of the cluster itself does not matter here.
    const std::string options =
        "-k " + _dir.string() +
        " -c listen_addresses= -c fsync=off -c full_page_writes=off -c max_connections=300";
    // -w returns once the server accepts connections, so Psql can be called right after
    // construction.
    const std::string start = AsOwner(Quoted((_bin / "pg_ctl").string()) + " -D " + Quoted(data) + " -l " +
                                      Quoted(log) + " -w -o " + Quoted(options) + " start > /dev/null 2>&1");
    if (std::system(start.c_str()) != 0) {
        throw std::runtime_error("PostgreSQL did not start, see " + log);
    }
    _started = true;
    if (watchdog) {
        StartWatchdog();
    }
}

void PgCluster::StartWatchdog() {
    int ends[2];
    // Close-on-exec keeps the write end out of every program started from here, the watchdog's
    // shell included. A copy left open there would keep the shell's read from ending.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the cluster's watchdog");
    }
    // Everything the child needs is made before the fork.
    const std::string cleanup = "read _; " + StopCommand(_bin, _dir) + "; rm -rf " + Quoted(_dir.string());
    // The child has only the forking thread, so a lock another thread held, such as the
    // allocator's, would stay locked in it.
    const pid_t child = ::fork();
    if (child == 0) {
        // Forked twice and in a session of its own, the watchdog is outside the program's
        // process tree, so what ends the program and its children does not end it too.
        if (::fork() != 0) {
            ::_exit(0);
        }
        ::setsid();
        ::dup2(ends[0], STDIN_FILENO);
        // Holding on to the program's output would keep whoever reads it through a pipe waiting
        // for its end.
        const int nothing = ::open("/dev/null", O_WRONLY);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(nothing, STDERR_FILENO);
        // The shell's read ends when the last write end closes: when this program is gone.
        ::execl("/bin/sh", "sh", "-c", cleanup.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[0]);
    if (child < 0) {
        ::close(ends[1]);
        throw std::runtime_error("no watchdog for the cluster");
    }
    ::waitpid(child, nullptr, 0);
    // The one write end left, held for the cluster's lifetime; the system closes it however the
    // program ends.
    _watchdog = ends[1];
}

// The pipe closes last: closed sooner, it would set the watchdog stopping and deleting the same
// cluster at the same time.
PgCluster::~PgCluster() {
    if (_started) {
        [[maybe_unused]] const int ignored = std::system(StopCommand(_bin, _dir).c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
    if (_watchdog >= 0) {
        ::close(_watchdog); // the watchdog finds nothing left to do
    }
}

// The first line of the server's pid file is its process id. Zero means there is no file or no
// number in it.
int PgCluster::ServerPid() const {
    std::ifstream in(_dir / "data" / "postmaster.pid");
    int pid = 0;
    return in >> pid ? pid : 0;
}

std::string PgCluster::Uri(const std::string& database) const {
    // The host is left empty before the slash and given as a folder, which libpq takes as the
    // place of the Unix socket; it must match the -k option of the start.
    return "postgresql://kestrocat@/" + database + "?host=" + _dir.string();
}

// The options ignore the user's psqlrc and print bare values, so the result can be compared
// directly, apart from its final newline. Errors go to the same output and end up in the
// exception.
std::string PgCluster::Psql(const std::string& database, const std::string& sql) const {
    auto run = Output(Quoted((_bin / "psql").string()) + " -X -q -A -t -v ON_ERROR_STOP=1 -d " +
                      Quoted(Uri(database)) + " -c " + Quoted(sql) + " 2>&1");
    if (run.exitCode != 0) {
        throw std::runtime_error("psql failed: " + run.output);
    }
    // A member of a local is not moved by a plain return, so the move is spelled out.
    return std::move(run.output);
}

std::string PgCluster::CreateDatabase() {
    // Numbered t1, t2 and so on within this cluster, so the name needs no quoting in the SQL.
    const std::string name = "t" + std::to_string(++_databases);
    Psql("postgres", "CREATE DATABASE " + name);
    return Uri(name);
}

} // namespace KestroCatServerTest
