#pragma once

#include "server/storage/CachedStatement.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// Prepared statements of one connection, kept by SQL text, so repeated work skips
// sqlite3_prepare. It belongs to the thread that created it, and while it lives it is the
// cache that Prepare uses on that thread for its connection. It must end before the
// connection closes (a connection with unfinalized statements cannot close).
class StatementCache {
public:
    static constexpr size_t DefaultCapacity = 64;

    explicit StatementCache(SQLite::Database& db, size_t capacity = DefaultCapacity);
    ~StatementCache();

    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A reset statement without bindings for `sql` on this cache's connection. When the
    // same text is already lent out (two uses at once) or every slot is lent out, the
    // statement is prepared for this use only. Throws std::logic_error off the owner thread.
    CachedStatement Take(std::string_view sql);

    // The statement for `sql` from the calling thread's cache when that cache is `db`'s,
    // else one prepared for this use only; either way a fresh, unbound statement.
    static CachedStatement Prepare(SQLite::Database& db, std::string_view sql);

    size_t Size() const { return _entries.size(); }
    size_t Capacity() const { return _capacity; }

private:
    struct Entry {
        std::unique_ptr<SQLite::Statement> statement;
        bool inUse = false;
        uint64_t lastUse = 0;
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };

    bool EvictLeastRecentlyUsed();

    SQLite::Database& _db;
    const size_t _capacity;
    const std::thread::id _owner;
    StatementCache* const _outer; // the thread's cache before this one, current again after it
    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> _entries;
    uint64_t _uses = 0;
};

} // namespace KestroCatServer
