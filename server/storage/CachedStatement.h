#pragma once

#include <memory>

#include <SQLiteCpp/Statement.h>

namespace KestroCatServer {

// One use of a prepared statement. A statement lent by a StatementCache goes back to it
// reset and with its bindings cleared when this ends, also when the work using it threw
// halfway through a step; a statement prepared just for this use is finalized instead.
class CachedStatement {
public:
    // Lent by a cache: `inUse` is the cache's mark for this statement, cleared on return.
    CachedStatement(SQLite::Statement& lent, bool& inUse) noexcept;
    explicit CachedStatement(std::unique_ptr<SQLite::Statement> owned) noexcept;
    ~CachedStatement();

    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    CachedStatement(CachedStatement&& other) noexcept;
    CachedStatement& operator=(CachedStatement&&) = delete;

    SQLite::Statement* operator->() const noexcept { return _statement; }
    SQLite::Statement& operator*() const noexcept { return *_statement; }

    // False when the statement was prepared for this use only (the cache was full or it
    // was already lent out).
    bool IsLent() const noexcept { return _inUse != nullptr; }

private:
    SQLite::Statement* _statement = nullptr;
    std::unique_ptr<SQLite::Statement> _owned;
    bool* _inUse = nullptr;
};

} // namespace KestroCatServer
