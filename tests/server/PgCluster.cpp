#include "tests/server/PgCluster.h"

#include "tests/support/TempPath.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace KestroCatServerTest {

namespace {

PgCluster* Shared = nullptr;

std::filesystem::path ServerBinaries() {
    std::vector<std::filesystem::path> found;
    std::error_code ignored;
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
        return std::stoi(a.parent_path().filename().string()) <
               std::stoi(b.parent_path().filename().string());
    });
    return found.back();
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string Output(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), read);
    }
    status = ::pclose(pipe);
    return output;
}

} // namespace

PgCluster* SharedCluster() {
    return Shared;
}

void SetSharedCluster(PgCluster* cluster) {
    Shared = cluster;
}

std::string TestDatabase(const std::filesystem::path& sqliteFile) {
    return Shared != nullptr ? Shared->CreateDatabase() : sqliteFile.string();
}

std::string PgCluster::AsOwner(const std::string& command) const {
    return ::geteuid() == 0 ? "runuser -u postgres -- " + command : command;
}

PgCluster::PgCluster() : _bin(ServerBinaries()), _dir(TestSupport::UniqueTempPath("kc-pg")) {
    std::filesystem::create_directories(_dir);
    std::filesystem::permissions(_dir, std::filesystem::perms::owner_all);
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
    if (std::system(initdb.c_str()) != 0) {
        throw std::runtime_error("initdb failed, see " + initLog);
    }
    // Only the socket in the folder; durability of the cluster itself does not matter here.
    const std::string options =
        "-k " + _dir.string() +
        " -c listen_addresses= -c fsync=off -c full_page_writes=off -c max_connections=300";
    const std::string start = AsOwner(Quoted((_bin / "pg_ctl").string()) + " -D " + Quoted(data) + " -l " +
                                      Quoted(log) + " -w -o " + Quoted(options) + " start > /dev/null 2>&1");
    if (std::system(start.c_str()) != 0) {
        throw std::runtime_error("PostgreSQL did not start, see " + log);
    }
    _started = true;
}

PgCluster::~PgCluster() {
    if (_started) {
        const std::string stop =
            AsOwner(Quoted((_bin / "pg_ctl").string()) + " -D " + Quoted((_dir / "data").string()) +
                    " -m immediate -w stop > /dev/null 2>&1");
        [[maybe_unused]] const int ignored = std::system(stop.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

std::string PgCluster::Uri(const std::string& database) const {
    return "postgresql://kestrocat@/" + database + "?host=" + _dir.string();
}

std::string PgCluster::Psql(const std::string& database, const std::string& sql) const {
    int status = 0;
    const std::string output =
        Output(Quoted((_bin / "psql").string()) + " -X -q -A -t -v ON_ERROR_STOP=1 -d " +
                   Quoted(Uri(database)) + " -c " + Quoted(sql) + " 2>&1",
               status);
    if (status != 0) {
        throw std::runtime_error("psql failed: " + output);
    }
    return output;
}

std::string PgCluster::CreateDatabase() {
    const std::string name = "t" + std::to_string(++_databases);
    Psql("postgres", "CREATE DATABASE " + name);
    return Uri(name);
}

} // namespace KestroCatServerTest
