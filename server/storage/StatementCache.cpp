#include "server/storage/StatementCache.h"

#include <stdexcept>

namespace KestroCatServer {

namespace {

thread_local StatementCache* CurrentCache = nullptr;

} // namespace

StatementCache::StatementCache(SQLite::Database& db, size_t capacity)
    : _db(db), _capacity(capacity == 0 ? 1 : capacity), _owner(std::this_thread::get_id()),
      _outer(CurrentCache) {
    _entries.reserve(_capacity);
    CurrentCache = this;
}

StatementCache::~StatementCache() {
    // Caches of one thread end in reverse order of creation (they are scoped or owned by
    // scoped objects), so the outer one becomes current again.
    if (CurrentCache == this) {
        CurrentCache = _outer;
    }
}

CachedStatement StatementCache::Take(std::string_view sql) {
    if (std::this_thread::get_id() != _owner) {
        throw std::logic_error("statement cache used off the thread that owns its connection");
    }
    const uint64_t use = ++_uses;
    auto found = _entries.find(sql);
    if (found != _entries.end()) {
        Entry& entry = found->second;
        if (entry.inUse) {
            return CachedStatement(std::make_unique<SQLite::Statement>(_db, std::string(sql)));
        }
        entry.lastUse = use;
        return CachedStatement(*entry.statement, entry.inUse);
    }
    // Prepared before it is stored, so SQL that does not prepare leaves the cache as it was.
    auto statement = std::make_unique<SQLite::Statement>(_db, std::string(sql));
    if (_entries.size() >= _capacity && !EvictLeastRecentlyUsed()) {
        return CachedStatement(std::move(statement));
    }
    Entry& entry = _entries.emplace(std::string(sql), Entry{std::move(statement), false, use}).first->second;
    return CachedStatement(*entry.statement, entry.inUse);
}

CachedStatement StatementCache::Prepare(SQLite::Database& db, std::string_view sql) {
    if (CurrentCache != nullptr && &CurrentCache->_db == &db) {
        return CurrentCache->Take(sql);
    }
    return CachedStatement(std::make_unique<SQLite::Statement>(db, std::string(sql)));
}

bool StatementCache::EvictLeastRecentlyUsed() {
    auto oldest = _entries.end();
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (!it->second.inUse && (oldest == _entries.end() || it->second.lastUse < oldest->second.lastUse)) {
            oldest = it;
        }
    }
    if (oldest == _entries.end()) {
        return false;
    }
    _entries.erase(oldest);
    return true;
}

} // namespace KestroCatServer
