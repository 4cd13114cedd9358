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
class PgCluster {
public:
    PgCluster();
    ~PgCluster();

    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // A new, empty database; returns its connection URI (no password: trust on the socket).
    std::string CreateDatabase();
    std::string Uri(const std::string& database) const;

    // Runs SQL on `database` through psql and returns its unaligned, tuples-only output.
    std::string Psql(const std::string& database, const std::string& sql) const;

private:
    std::string AsOwner(const std::string& command) const;

    std::filesystem::path _bin;
    std::filesystem::path _dir;
    bool _started = false;
    int _databases = 0;
};

// The cluster the whole test program shares, or null when it runs without one (the SQLite
// program). Set by the PostgreSQL test program's environment.
PgCluster* SharedCluster();
void SetSharedCluster(PgCluster* cluster);

// Where a test server keeps its rows: a new database on the shared cluster when there is
// one, else `sqliteFile`.
std::string TestDatabase(const std::filesystem::path& sqliteFile);

} // namespace KestroCatServerTest
