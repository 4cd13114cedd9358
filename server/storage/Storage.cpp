/*
 * Chooses the back end from the settings, fetches the password it may need, and spreads the
 * failure of a batch over its pieces. DatabasePassword comes first, since its answer is an
 * argument of OpenStorage, which passes it on only when a database URI is set. No password file
 * configured is a valid answer (nullopt), while a configured one that cannot be used ends in
 * std::runtime_error.
 */
#include "server/storage/Storage.h"

#include "server/ServerSettings.h"
#include "server/storage/SqliteStorage.h"
#include "server/storage/postgres/PostgresStorage.h"

#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>
#include <sys/stat.h>

namespace KestroCatServer {

namespace {

// The password of server.database_password_file: its first line. The file must be the
// owner's alone (as libpq asks of a password file); its text is never logged.
std::string ReadPasswordFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        throw std::runtime_error("server.database_password_file cannot be read");
    }
    // Masks the group and other bits: 0640 & 077 leaves 040 and is refused, 0600 leaves 0 and
    // passes.
    if ((status.st_mode & 077) != 0) {
        throw std::runtime_error(
            "server.database_password_file must be readable by its owner only (chmod 600)");
    }
    std::ifstream in(file);
    std::string password;
    // A file without a single character fails here, but one holding just a newline gives an empty
    // password.
    if (!in || !std::getline(in, password)) {
        throw std::runtime_error("server.database_password_file cannot be read");
    }
    // getline strips only '\n', so a file with CRLF line ends would otherwise add '\r' to the
    // password.
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    return password;
}

} // namespace

void FailUncommittedBatch(std::vector<std::exception_ptr>& errors, const std::exception_ptr& batchError) {
    try {
        std::rethrow_exception(batchError);
    } catch (const std::exception& e) {
        spdlog::error("database batch of {} not committed: {}", errors.size(), e.what());
    } catch (...) {
        spdlog::error("database batch of {} not committed", errors.size());
    }
    for (auto& error : errors) {
        // A piece that failed by itself keeps its own, more precise error.
        if (!error) {
            error = batchError;
        }
    }
}

std::optional<std::string> DatabasePassword(const ServerSettings& settings) {
    if (settings.databasePasswordFile.empty()) {
        return std::nullopt;
    }
    return ReadPasswordFile(settings.databasePasswordFile);
}

std::unique_ptr<Storage> OpenStorage(const ServerSettings& settings, std::optional<std::string> password) {
    if (settings.databaseUri.empty()) {
        return std::make_unique<SqliteStorage>(settings.database, settings.synchronousFull,
                                               static_cast<size_t>(settings.databaseCachedPlayers));
    }
    Postgres::PostgresStorage::Options options;
    options.uri = settings.databaseUri;
    options.password = std::move(password);
    options.connections = settings.databaseConnections;
    return std::make_unique<Postgres::PostgresStorage>(std::move(options));
}

} // namespace KestroCatServer
