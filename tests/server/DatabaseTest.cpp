#include "server/storage/Database.h"

#include "tests/server/TestPeer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

namespace KestroCatServerTest::DatabaseTests {

using KestroCatServer::Database;

namespace {

void AddToken(SQLite::Database& db, const std::string& token) {
    SQLite::Statement insert(db, "INSERT INTO request_tokens (token, issued_ms) VALUES (?, 0)");
    insert.bind(1, token);
    insert.exec();
}

int Tokens(Database& database) {
    return database.Transaction(
        [](SQLite::Database& db) { return db.execAndGet("SELECT COUNT(*) FROM request_tokens").getInt(); });
}

// Work queued behind a busy writer shares one commit; a piece that throws loses only its
// own changes and the others are still committed and reported done.
TEST(ServerDatabase, FailingWorkInABatchUndoesOnlyItself) {
    TempDir dir;
    Database database(dir.Path() / "game.db", false);
    std::promise<void> release;
    auto released = release.get_future().share();
    database.Submit([released](SQLite::Database&) { released.wait(); }, nullptr);

    std::vector<std::promise<std::exception_ptr>> done(3);
    const std::pair<const char*, bool> work[] = {{"a", false}, {"b", true}, {"c", false}};
    for (size_t i = 0; i < 3; ++i) {
        const auto [token, fails] = work[i];
        database.Submit(
            [token = std::string(token), fails = fails](SQLite::Database& db) {
                AddToken(db, token);
                if (fails) {
                    throw std::runtime_error("refused");
                }
            },
            [&done, i](std::exception_ptr error) { done[i].set_value(error); });
    }
    release.set_value();
    EXPECT_FALSE(done[0].get_future().get());
    EXPECT_TRUE(done[1].get_future().get());
    EXPECT_FALSE(done[2].get_future().get());
    EXPECT_EQ(Tokens(database), 2);
    EXPECT_THROW(database.Transaction([](SQLite::Database& db) { AddToken(db, "a"); }), SQLite::Exception);
}

TEST(ServerDatabase, CommittedWorkSurvivesReopenAndStopRunsWhatIsQueued) {
    TempDir dir;
    {
        Database database(dir.Path() / "game.db", false);
        for (int i = 0; i < 50; ++i) {
            database.Submit([i](SQLite::Database& db) { AddToken(db, "t" + std::to_string(i)); }, nullptr);
        }
        database.Stop();
        EXPECT_THROW(database.Submit([](SQLite::Database&) {}, nullptr), std::runtime_error);
    }
    Database reopened(dir.Path() / "game.db", false);
    EXPECT_EQ(Tokens(reopened), 50);
}

// Commits reach the database file itself while the server runs (not only at close): the
// checkpoints run beside the writer.
TEST(ServerDatabase, CheckpointsCopyTheLogIntoTheFileWhileRunning) {
    TempDir dir;
    Database database(dir.Path() / "game.db", false);
    // Rows larger than a page, so the log passes the checkpoint's threshold.
    const std::string filler(3000, 'x');
    for (int i = 0; i < Database::CheckpointFrames; ++i) {
        database.Submit([i, &filler](SQLite::Database& db) { AddToken(db, filler + std::to_string(i)); },
                        nullptr);
    }
    ASSERT_EQ(Tokens(database), Database::CheckpointFrames);
    // The file alone, without its log, as a copy: it holds the rows once a checkpoint ran.
    int inFile = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (inFile < Database::CheckpointFrames / 2 && std::chrono::steady_clock::now() < deadline) {
        const auto copy = dir.Path() / "copy.db";
        std::error_code ignored;
        for (const char* side : {"-wal", "-shm"}) {
            std::filesystem::remove(copy.string() + side, ignored);
        }
        std::filesystem::copy_file(dir.Path() / "game.db", copy,
                                   std::filesystem::copy_options::overwrite_existing);
        try {
            SQLite::Database file(copy.string(), SQLite::OPEN_READWRITE);
            inFile = file.execAndGet("SELECT COUNT(*) FROM request_tokens").getInt();
        } catch (const SQLite::Exception&) {
            inFile = 0; // copied in the middle of a checkpoint
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(inFile, Database::CheckpointFrames / 2);
}

// The log's checkpoint sequence number (its header's bytes 12-15, big-endian): it counts the
// times the log started over. 0 while the file has no header yet.
uint32_t LogSequence(const std::filesystem::path& log) {
    std::ifstream in(log, std::ios::binary);
    unsigned char header[16] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return 0;
    }
    return (uint32_t{header[12]} << 24) | (uint32_t{header[13]} << 16) | (uint32_t{header[14]} << 8) |
           header[15];
}

// A writer that never pauses keeps a passive checkpoint from ever reaching the end of the
// log, and the log would grow with every commit; it must still start over now and then, and
// nothing committed meanwhile may be lost.
TEST(ServerDatabase, LogStartsOverUnderContinuousWrites) {
    TempDir dir;
    const auto file = dir.Path() / "game.db";
    const auto log = file.string() + "-wal";
    constexpr int Rows = 32;  // each a page of its own, all updated by every piece
    constexpr int Queued = 4; // pieces waiting at any time: each completion queues the next
    constexpr uintmax_t GaveUpBytes = 64 << 20;
    const Database::CheckpointLimits limits{.wakeFrames = 16, .restartFrames = 64, .hardFrames = 256};

    struct Feed {
        std::mutex mutex;
        std::condition_variable over;
        uint32_t firstSequence = 0;
        int submitted = 0;
        int last = -1; // the last piece committed
        bool stopped = false;
        bool restarted = false;
    } feed;
    const std::string filler(3000, 'x');
    {
        Database database(file, false, 1, limits);
        database.Transaction([](SQLite::Database& db) {
            db.exec("CREATE TABLE pages (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
            for (int i = 0; i < Rows; ++i) {
                db.exec("INSERT INTO pages (id, body) VALUES (" + std::to_string(i) + ", '')");
            }
        });
        feed.firstSequence = LogSequence(log);
        // Submitted from the completions, on the writer: the queue is never empty, so the
        // writer goes from one commit to the next without a gap until the feed stops.
        std::function<void()> submit = [&] {
            const int i = feed.submitted++;
            database.Submit(
                [i, &filler](SQLite::Database& db) {
                    SQLite::Statement update(db, "UPDATE pages SET body = ?");
                    update.bind(1, filler + std::to_string(i));
                    update.exec();
                },
                [&, i](std::exception_ptr error) {
                    std::error_code ignored;
                    const auto size = std::filesystem::file_size(log, ignored);
                    std::lock_guard lock(feed.mutex);
                    if (!error) {
                        feed.last = std::max(feed.last, i);
                    }
                    if (feed.stopped) {
                        return;
                    }
                    feed.restarted = LogSequence(log) >= feed.firstSequence + 2;
                    if (feed.restarted || error || (!ignored && size > GaveUpBytes)) {
                        feed.stopped = true;
                        feed.over.notify_one();
                        return;
                    }
                    submit();
                });
        };
        {
            std::lock_guard lock(feed.mutex);
            for (int i = 0; i < Queued; ++i) {
                submit();
            }
        }
        std::unique_lock lock(feed.mutex);
        feed.over.wait(lock, [&] { return feed.stopped; });
        lock.unlock();
        database.Stop();
    }
    EXPECT_TRUE(feed.restarted) << "the log grew past " << GaveUpBytes << " bytes without starting over";
    // Every row holds the last piece committed.
    Database reopened(file, false);
    EXPECT_EQ(reopened.Transaction([](SQLite::Database& db) {
        return db.execAndGet("SELECT COUNT(DISTINCT body) FROM pages").getInt();
    }),
              1);
    EXPECT_EQ(reopened.Transaction([](SQLite::Database& db) {
        return db.execAndGet("SELECT body FROM pages WHERE id = 0").getString();
    }),
              filler + std::to_string(feed.last));
}

TEST(ServerDatabase, WaitingFromInsideWorkIsRefused) {
    TempDir dir;
    Database database(dir.Path() / "game.db", false);
    std::promise<bool> refused;
    database.Submit(
        [&](SQLite::Database&) {
            try {
                database.Transaction([](SQLite::Database&) {});
                refused.set_value(false);
            } catch (const std::logic_error&) {
                refused.set_value(true);
            }
        },
        nullptr);
    EXPECT_TRUE(refused.get_future().get());
}

} // namespace

} // namespace KestroCatServerTest::DatabaseTests
