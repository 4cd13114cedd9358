#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// libpq stays out of this header.
struct pg_conn;
struct pg_result;

namespace KestroCatServer::Postgres {

// A failed PostgreSQL call: the server's SQLSTATE (empty when the connection itself failed)
// and its message, which never holds a password.
class PgError : public std::runtime_error {
public:
    PgError(std::string sqlState, const std::string& message)
        : std::runtime_error(message), _sqlState(std::move(sqlState)) {}
    const std::string& SqlState() const { return _sqlState; }
    // A conflict with another transaction (deadlock, serialisation failure): running the
    // transaction again can succeed.
    bool Retryable() const { return _sqlState == "40001" || _sqlState == "40P01"; }

private:
    std::string _sqlState;
};

// The rows of one statement, as text.
class PgResult {
public:
    explicit PgResult(pg_result* result) noexcept : _result(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : _result(other._result) { other._result = nullptr; }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult& operator=(PgResult&&) = delete;

    int Rows() const;
    // The number of rows an INSERT, UPDATE or DELETE touched.
    int64_t Affected() const;
    std::string Text(int row, int column) const;
    int Int(int row, int column) const;
    int64_t Int64(int row, int column) const;

private:
    pg_result* _result;
};

// Parameters of one statement, all sent as text.
class PgParams {
public:
    PgParams& Add(std::string value) {
        _values.push_back(std::move(value));
        return *this;
    }
    PgParams& Add(int64_t value) { return Add(std::to_string(value)); }
    PgParams& Add(int value) { return Add(std::to_string(value)); }
    const std::vector<std::string>& Values() const { return _values; }
    bool Empty() const { return _values.empty(); }

private:
    std::vector<std::string> _values;
};

// One statement of a pipeline: with parameters it is prepared once per connection, like
// Run's; without, it is sent as it is (BEGIN, SAVEPOINT, COMMIT).
struct PgStatement {
    std::string sql;
    PgParams params;
};

// One libpq connection, used by one thread at a time. Statements run with parameters are
// prepared once per connection and kept by their text. Every call throws PgError.
class PgConnection {
public:
    // `uri` is a postgresql:// connection URI; `password`, when given, is passed beside it
    // (libpq also reads PGPASSWORD and PGPASSFILE itself).
    PgConnection(std::string uri, std::optional<std::string> password);
    ~PgConnection();

    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Plain SQL, possibly several statements, no parameters.
    void Exec(std::string_view sql);
    PgResult Query(std::string_view sql);
    // One statement with $1.. parameters.
    PgResult Run(const std::string& sql, const PgParams& params = {});
    // Sends every statement at once and then reads their results, in order: one round trip
    // for all of them (libpq's pipeline mode). Once one fails the rest do not run, and that
    // first failure is thrown, after the connection is ready for the next call again (unless
    // it broke). Inside a transaction block a failure leaves the block failed, as Run does.
    std::vector<PgResult> RunPipeline(const std::vector<PgStatement>& statements);

    // False once the connection broke; Reconnect then opens it again (prepared statements
    // are made again as they are used).
    bool Ok() const;
    void Reconnect();
    // Inside a transaction block (also a failed one).
    bool InTransaction() const;

    // Waits up to `timeoutMs` for notifications of the channels this connection listens to
    // and returns their payloads (none on timeout). Throws PgError when the connection broke.
    std::vector<std::string> WaitNotifications(int timeoutMs);

    // "host/database" for the log.
    std::string Describe() const;

private:
    void Connect();
    PgResult Check(pg_result* result, std::string_view what);
    // The name the statement is prepared under; `fresh` tells that it must be prepared first.
    const std::string& StatementName(const std::string& sql, bool& fresh);

    std::string _uri;
    std::optional<std::string> _password;
    pg_conn* _conn = nullptr;
    std::unordered_map<std::string, std::string> _prepared; // SQL text -> statement name
    uint64_t _lastName = 0;                                 // names are never reused on a connection
};

// Whether `text` reads as a PostgreSQL connection URI (postgresql:// or postgres://).
bool IsPostgresUri(std::string_view text);
// Why `uri` cannot be used as the database setting, or nullopt when it can: it must parse,
// and it must not carry a password (the message never repeats the URI).
std::optional<std::string> CheckUri(const std::string& uri);

} // namespace KestroCatServer::Postgres
