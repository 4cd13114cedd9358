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
    return text != nullptr && *text != '\0' ? std::stoll(text) : 0;
}

std::string PgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(_result, row, column),
                       static_cast<size_t>(PQgetlength(_result, row, column)));
}

int PgResult::Int(int row, int column) const {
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
    if (!_password) {
        keywords[1] = "fallback_application_name";
        values[1] = "kestrocat-server";
        keywords[2] = nullptr;
    }
    _conn = PQconnectdbParams(keywords, values, 1);
    if (_conn == nullptr || PQstatus(_conn) != CONNECTION_OK) {
        const std::string why = ErrorText(_conn);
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
    _prepared.clear();
    Connect();
}

bool PgConnection::InTransaction() const {
    if (_conn == nullptr) {
        return false;
    }
    const auto status = PQtransactionStatus(_conn);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

std::string PgConnection::Describe() const {
    if (_conn == nullptr) {
        return "postgresql (not connected)";
    }
    const char* host = PQhost(_conn);
    const char* port = PQport(_conn);
    const char* db = PQdb(_conn);
    return std::string("postgresql ") + (host ? host : "") + ":" + (port ? port : "") + "/" + (db ? db : "");
}

PgResult PgConnection::Check(PGresult* result, std::string_view what) {
    if (result == nullptr) {
        throw PgError("", std::string(what) + ": " + ErrorText(_conn));
    }
    const auto status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return PgResult(result);
    }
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
    return Check(PQexec(_conn, std::string(sql).c_str()), "PostgreSQL");
}

PgResult PgConnection::Run(const std::string& sql, const PgParams& params) {
    if (_conn == nullptr) {
        throw PgError("", "PostgreSQL connection is closed");
    }
    auto found = _prepared.find(sql);
    if (found == _prepared.end()) {
        std::string name = "kc" + std::to_string(_prepared.size() + 1);
        Check(PQprepare(_conn, name.c_str(), sql.c_str(), 0, nullptr), "PostgreSQL prepare");
        found = _prepared.emplace(sql, std::move(name)).first;
    }
    std::vector<const char*> values;
    values.reserve(params.Values().size());
    for (const auto& value : params.Values()) {
        values.push_back(value.c_str());
    }
    return Check(PQexecPrepared(_conn, found->second.c_str(), static_cast<int>(values.size()), values.data(),
                                nullptr, nullptr, 0),
                 "PostgreSQL");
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
    take();
    if (!payloads.empty()) {
        return payloads;
    }
    pollfd descriptor{PQsocket(_conn), POLLIN, 0};
    const int ready = ::poll(&descriptor, 1, timeoutMs);
    if (ready > 0) {
        if (PQconsumeInput(_conn) == 0 || PQstatus(_conn) != CONNECTION_OK) {
            throw PgError("", "PostgreSQL connection lost: " + ErrorText(_conn));
        }
        take();
    }
    return payloads;
}

std::string ArrayLiteral(const std::vector<std::string>& items) {
    std::string literal = "{";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            literal += ',';
        }
        literal += '"';
        for (const char c : items[i]) {
            if (c == '"' || c == '\\') {
                literal += '\\';
            }
            literal += c;
        }
        literal += '"';
    }
    literal += '}';
    return literal;
}

bool IsPostgresUri(std::string_view text) {
    return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

std::optional<std::string> CheckUri(const std::string& uri) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &error);
    if (options == nullptr) {
        if (error != nullptr) {
            PQfreemem(error);
        }
        return "is not a valid PostgreSQL connection URI";
    }
    bool hasPassword = false;
    for (auto* option = options; option->keyword != nullptr; ++option) {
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
