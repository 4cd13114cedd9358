#include "server/storage/CachedStatement.h"

#include <utility>

namespace KestroCatServer {

CachedStatement::CachedStatement(SQLite::Statement& lent, bool& inUse) noexcept
    : _statement(&lent), _inUse(&inUse) {
    inUse = true;
}

CachedStatement::CachedStatement(std::unique_ptr<SQLite::Statement> owned) noexcept
    : _statement(owned.get()), _owned(std::move(owned)) {}

CachedStatement::CachedStatement(CachedStatement&& other) noexcept
    : _statement(std::exchange(other._statement, nullptr)), _owned(std::move(other._owned)),
      _inUse(std::exchange(other._inUse, nullptr)) {}

CachedStatement::~CachedStatement() {
    if (_inUse == nullptr) {
        return; // owned (finalized with _owned) or moved from
    }
    // The result of a reset after a failed step repeats that step's error, which was
    // already thrown to the work; the statement itself is reusable either way.
    _statement->tryReset();
    try {
        _statement->clearBindings();
    } catch (...) {
        // sqlite3_clear_bindings cannot fail on a valid statement; nothing to undo.
    }
    *_inUse = false;
}

} // namespace KestroCatServer
