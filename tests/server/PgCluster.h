#pragma once

#include <filesystem>
#include <string>

namespace KestroCatServerTest {

// A throw-away PostgreSQL cluster in a fresh temporary folder, made from the Debian server
// binaries (/usr/lib/postgresql/<version>/bin) and reachable only through a Unix socket in
// that folder. initdb refuses to run as root, so under root the cluster belongs to the
// `postgres` system user and its programs run through runuser. Stopped and removed with the
// object. Throws std::runtime_error when the binaries are missing or the cluster does not
// start (the message names the log file).
//
// The server runs detached from the test program, so a program that is killed cannot stop it
// itself: a watchdog process, outside the program's process tree, waits for the program to
// go away (however it ends) and then stops the cluster and removes its folder. A cluster
// left behind anyway (its watchdog killed too) is found by the next program's first cluster:
// each folder names the program that made it, and the folders of programs that are gone are
// stopped and removed first.
class PgCluster {
public:
    // `watchdog` false only for the test of what a cluster without one leaves behind.
    explicit PgCluster(bool watchdog = true);
    ~PgCluster();

    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // A new, empty database; returns its connection URI (no password: trust on the socket).
    std::string CreateDatabase();
    std::string Uri(const std::string& database) const;

    // Runs SQL on `database` through psql and returns its unaligned, tuples-only output.
    std::string Psql(const std::string& database, const std::string& sql) const;

    const std::filesystem::path& Directory() const { return _dir; }
    // The process id of the cluster's server (its postmaster.pid), 0 when unknown.
    int ServerPid() const;

    // Stops and removes the clusters in the temporary folder whose test program is gone;
    // returns how many. Clusters of running programs are left alone.
    static int SweepStale();

private:
    void StartWatchdog();

    std::filesystem::path _bin;
    std::filesystem::path _dir;
    bool _started = false;
    int _databases = 0;
    int _watchdog = -1; // write end of the watchdog's pipe: it acts when this closes
};

// The cluster the whole test program shares, or null when it runs without one (the SQLite
// program). Set by the PostgreSQL test program's environment.
PgCluster* SharedCluster();
void SetSharedCluster(PgCluster* cluster);

// Where a test server keeps its rows: a new database on the shared cluster when there is
// one, else `sqliteFile`.
std::string TestDatabase(const std::filesystem::path& sqliteFile);

} // namespace KestroCatServerTest
