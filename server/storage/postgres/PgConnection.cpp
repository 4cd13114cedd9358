/*
 * Wraps one libpq connection, turning failed commands into PgError and freeing results through
 * PgResult. Exec and Query send plain SQL; Run and RunPipeline prepare a parameterised statement
 * at its first use and then call it by name. The map of those names must match what the server
 * session holds, so an entry is removed when its preparation fails and the whole map is cleared on
 * Reconnect. A pipeline that breaks midway closes the connection, after which calls throw until
 * Reconnect succeeds.
 */
#include "server/storage/postgres/PgConnection.h"

#include <libpq-fe.h>
#include <poll.h>

namespace KestroCatServer::Postgres {

namespace {

// libpq's messages end with a newline.
std::string TrimEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

std::string ErrorText(const PGconn* conn) {
    // libpq returns a null connection only when it could not allocate one.
    return TrimEnd(conn != nullptr ? PQerrorMessage(conn) : "out of memory");
}

} // namespace

PgResult::~PgResult() {
    if (_result != nullptr) {
        PQclear(_result);
    }
}

int PgResult::Rows() const {
    return PQntuples(_result);
}

int64_t PgResult::Affected() const {
    const char* text = PQcmdTuples(_result);
    // Commands that touch no rows, such as BEGIN, have an empty count, which std::stoll would
    // refuse.
    return text != nullptr && *text != '\0' ? std::stoll(text) : 0;
}

std::string PgResult::Text(int row, int column) const {
    // A SQL NULL comes out as an empty string, the same as an empty text.
    return std::string(PQgetvalue(_result, row, column),
                       static_cast<size_t>(PQgetlength(_result, row, column)));
}

int PgResult::Int(int row, int column) const {
    // A SQL NULL arrives as an empty text, for which std::stoi throws std::invalid_argument, so
    // the column must hold a number.
    return std::stoi(PQgetvalue(_result, row, column));
}

int64_t PgResult::Int64(int row, int column) const {
    return std::stoll(PQgetvalue(_result, row, column));
}

PgConnection::PgConnection(std::string uri, std::optional<std::string> password)
    : _uri(std::move(uri)), _password(std::move(password)) {
    Connect();
}

PgConnection::~PgConnection() {
    if (_conn != nullptr) {
        PQfinish(_conn);
    }
}

void PgConnection::Connect() {
    const char* keywords[] = {"dbname", "password", "fallback_application_name", nullptr};
    const char* values[] = {_uri.c_str(), _password ? _password->c_str() : nullptr, "kestrocat-server",
                            nullptr};
    // Without a password the application name moves into its place and the list ends one entry
    // earlier.
    if (!_password) {
        keywords[1] = "fallback_application_name";
        values[1] = "kestrocat-server";
        keywords[2] = nullptr;
    }
    // The last argument lets libpq expand the URI given under dbname; with 0 it would be taken for
    // a plain database name.
    _conn = PQconnectdbParams(keywords, values, 1);
    if (_conn == nullptr || PQstatus(_conn) != CONNECTION_OK) {
        const std::string why = ErrorText(_conn);
        // A failed attempt still leaves an object to free. When the constructor throws, the
        // destructor does not run, so it has to happen here, after the message was copied.
        if (_conn != nullptr) {
            PQfinish(_conn);
            _conn = nullptr;
        }
        throw PgError("", "cannot connect to PostgreSQL: " + why);
    }
    // Notices (for example "relation already exists, skipping") are not errors.
    PQsetNoticeProcessor(
        _conn, [](void*, const char*) {}, nullptr);
}

bool PgConnection::Ok() const {
    return _conn != nullptr && PQstatus(_conn) == CONNECTION_OK;
}

void PgConnection::Reconnect() {
    if (_conn != nullptr) {
        PQfinish(_conn);
        _conn = nullptr;
    }
    // Prepared statements end with their session. A name kept from the old one would be executed
    // without existing on the new one.
    _prepared.clear();
    _lastName = 0;
    Connect();
}

bool PgConnection::InTransaction() const {
    if (_conn == nullptr) {
        return false;
    }
    const auto status = PQtransactionStatus(_conn);
    // A failed block counts too, since it stays open until it is rolled back.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

std::string PgConnection::Describe() const {
    if (_conn == nullptr) {
        return "postgresql (not connected)";
    }
    const char* host = PQhost(_conn);
    const char* port = PQport(_conn);
    const char* db = PQdb(_conn);
    // Gives for example "postgresql localhost:5432/game".
    return std::string("postgresql ") + (host ? host : "") + ":" + (port ? port : "") + "/" + (db ? db : "");
}

// Takes over the result: it is either handed on in a PgResult or cleared before the throw.
PgResult PgConnection::Check(PGresult* result, std::string_view what) {
    if (result == nullptr) {
        throw PgError("", std::string(what) + ": " + ErrorText(_conn));
    }
    const auto status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return PgResult(result);
    }
    // Points into the result, so state and message are copied before PQclear.
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    std::string message = TrimEnd(PQresultErrorMessage(result));
    std::string sqlState = state != nullptr ? state : "";
    PQclear(result);
    throw PgError(std::move(sqlState), std::string(what) + ": " + message);
}

void PgConnection::Exec(std::string_view sql) {
    Query(sql);
}

PgResult PgConnection::Query(std::string_view sql) {
    if (_conn == nullptr) {
        throw PgError("", "PostgreSQL connection is closed");
    }
    // The copy supplies the terminating zero a string_view may lack. With several statements in
    // one text, PQexec returns the result of the last one run.
    return Check(PQexec(_conn, std::string(sql).c_str()), "PostgreSQL");
}

// Enters a new name before the server knows it, so a caller that gets `fresh` must prepare the
// statement, and erase the entry if that fails. The first new text becomes kc1, the next kc2. The
// reference stays valid when the map grows, but not after the erase.
const std::string& PgConnection::StatementName(const std::string& sql, bool& fresh) {
    auto found = _prepared.find(sql);
    fresh = found == _prepared.end();
    if (fresh) {
        found = _prepared.emplace(sql, "kc" + std::to_string(++_lastName)).first;
    }
    return found->second;
}

namespace {

// The pointers borrow the strings in `params`, which must outlive the send.
std::vector<const char*> ParamPointers(const PgParams& params) {
    std::vector<const char*> values;
    values.reserve(params.Values().size());
    for (const auto& value : params.Values()) {
        values.push_back(value.c_str());
    }
    return values;
}

} // namespace

PgResult PgConnection::Run(const std::string& sql, const PgParams& params) {
    if (_conn == nullptr) {
        throw PgError("", "PostgreSQL connection is closed");
    }
    bool fresh = false;
    const std::string& name = StatementName(sql, fresh);
    if (fresh) {
        try {
            // No parameter types are given, so the server infers them from the statement.
            Check(PQprepare(_conn, name.c_str(), sql.c_str(), 0, nullptr), "PostgreSQL prepare");
        } catch (...) {
            // If the entry stayed, the next Run of this text would skip preparing and execute an
            // unknown name.
            _prepared.erase(sql);
            throw;
        }
    }
    const auto values = ParamPointers(params);
    return Check(PQexecPrepared(_conn, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                nullptr, 0),
                 "PostgreSQL");
}

// Works in two passes: the first sends everything and notes in `expected` which answers will come,
// the second reads exactly those in the same order. Two statements sharing one new text give three
// entries (prepare, run, run) but two results, as answers to a prepare are checked and dropped.
std::vector<PgResult> PgConnection::RunPipeline(const std::vector<PgStatement>& statements) {
    if (_conn == nullptr) {
        throw PgError("", "PostgreSQL connection is closed");
    }
    if (PQenterPipelineMode(_conn) != 1) {
        throw PgError("", "PostgreSQL pipeline: " + ErrorText(_conn));
    }
    // What each result read back answers: a statement (its index) or the preparing of one.
    struct Expected {
        size_t statement;
        const std::string* prepared; // SQL text being prepared, else null
    };
    std::vector<Expected> expected;
    // Leaves room for a few prepares; more of them just make the vector grow.
    expected.reserve(statements.size() + 4);
    auto lost = [this](std::string_view what) {
        // The connection is unusable now; Reconnect starts afresh.
        const std::string why = ErrorText(_conn);
        PQfinish(_conn);
        _conn = nullptr;
        return PgError("", std::string("PostgreSQL pipeline ") + std::string(what) + ": " + why);
    };
    for (size_t i = 0; i < statements.size(); ++i) {
        const PgStatement& statement = statements[i];
        int sent = 0;
        // Pipeline mode works with the extended query protocol only, so even BEGIN is sent through
        // PQsendQueryParams, with zero parameters.
        if (statement.params.Empty()) {
            sent = PQsendQueryParams(_conn, statement.sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        } else {
            bool fresh = false;
            const std::string& name = StatementName(statement.sql, fresh);
            if (fresh) {
                if (PQsendPrepare(_conn, name.c_str(), statement.sql.c_str(), 0, nullptr) != 1) {
                    throw lost("send");
                }
                // The preparation is answered separately, so it needs its own entry ahead of the
                // statement's. The pointer is into `statements`, which outlives the reading.
                expected.push_back({i, &statement.sql});
            }
            const auto values = ParamPointers(statement.params);
            sent = PQsendQueryPrepared(_conn, name.c_str(), static_cast<int>(values.size()), values.data(),
                                       nullptr, nullptr, 0);
        }
        if (sent != 1) {
            throw lost("send");
        }
        expected.push_back({i, nullptr});
    }
    // Marks the end of the pipeline; after a failure the server skips everything up to this point
    // and then accepts commands again.
    if (PQpipelineSync(_conn) != 1) {
        throw lost("send");
    }
    std::vector<PgResult> results;
    results.reserve(statements.size());
    std::optional<PgError> failure;
    for (const Expected& item : expected) {
        PGresult* result = PQgetResult(_conn);
        if (result == nullptr) {
            throw lost("read");
        }
        // Each statement's results end with a null.
        while (PGresult* more = PQgetResult(_conn)) {
            PQclear(more);
        }
        // The server skipped this one because of an earlier failure. A skipped prepare created no
        // statement, so its name is forgotten.
        if (PQresultStatus(result) == PGRES_PIPELINE_ABORTED) {
            PQclear(result);
            if (item.prepared != nullptr) {
                _prepared.erase(*item.prepared);
            }
            continue;
        }
        try {
            PgResult checked = Check(result, item.prepared != nullptr ? "PostgreSQL prepare" : "PostgreSQL");
            if (item.prepared == nullptr) {
                results.push_back(std::move(checked));
            }
        } catch (const PgError& e) {
            if (item.prepared != nullptr) {
                _prepared.erase(*item.prepared);
            }
            // Keeps the first failure and reads on, because unread answers would keep the
            // connection from leaving pipeline mode. If the INSERT in BEGIN, INSERT, COMMIT fails,
            // the COMMIT is skipped and the block stays open as failed.
            if (!failure) {
                failure = e;
            }
        }
    }
    // The sync point has a single result of its own, with no null after it.
    PGresult* sync = PQgetResult(_conn);
    if (sync == nullptr || PQresultStatus(sync) != PGRES_PIPELINE_SYNC) {
        if (sync != nullptr) {
            PQclear(sync);
        }
        throw lost("read");
    }
    PQclear(sync);
    if (PQexitPipelineMode(_conn) != 1) {
        throw lost("end");
    }
    // Thrown only now, when the connection is out of pipeline mode and the caller can send a
    // ROLLBACK.
    if (failure) {
        throw *failure;
    }
    return results;
}

std::vector<std::string> PgConnection::WaitNotifications(int timeoutMs) {
    std::vector<std::string> payloads;
    if (!Ok()) {
        throw PgError("", "PostgreSQL connection is closed");
    }
    auto take = [&] {
        while (PGnotify* notify = PQnotifies(_conn)) {
            payloads.emplace_back(notify->extra != nullptr ? notify->extra : "");
            PQfreemem(notify);
        }
    };
    // Notifications may have been read along with the answer to an earlier command. The socket
    // would not become readable for those, so they are taken before waiting.
    take();
    if (!payloads.empty()) {
        return payloads;
    }
    pollfd descriptor{PQsocket(_conn), POLLIN, 0};
    const int ready = ::poll(&descriptor, 1, timeoutMs);
    // A timeout and an interrupted poll both end in an empty list. So can readable input that
    // holds no notification, before the time is up.
    if (ready > 0) {
        if (PQconsumeInput(_conn) == 0 || PQstatus(_conn) != CONNECTION_OK) {
            throw PgError("", "PostgreSQL connection lost: " + ErrorText(_conn));
        }
        take();
    }
    return payloads;
}

bool IsPostgresUri(std::string_view text) {
    return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

std::optional<std::string> CheckUri(const std::string& uri) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &error);
    if (options == nullptr) {
        if (error != nullptr) {
            // The parser's message is freed unused, as it may quote parts of the URI.
            PQfreemem(error);
        }
        return "is not a valid PostgreSQL connection URI";
    }
    bool hasPassword = false;
    for (auto* option = options; option->keyword != nullptr; ++option) {
        // An empty password counts as none.
        if (std::string_view(option->keyword) == "password" && option->val != nullptr &&
            *option->val != '\0') {
            hasPassword = true;
        }
    }
    PQconninfoFree(options);
    if (hasPassword) {
        return "must not hold a password (use PGPASSWORD, PGPASSFILE or server.database_password_file)";
    }
    return std::nullopt;
}

} // namespace KestroCatServer::Postgres
