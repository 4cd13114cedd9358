/*
 * Checks that stored values survive a restart, a damaged file and a killed process. A restart is
 * played by building another KeyValueStore on the same path. For the kill, a forked child writes
 * numbered values and reports each number through a pipe, and the parent compares the reloaded
 * file with the last number reported. Each test has its own directory, removed afterwards.
 */
#include "engine/platform/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"

#include <csignal>
#include <fstream>
#include <random>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using Engine::KeyValueStore;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running at the same time out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("kc_kvs_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / KeyValueStore::kFileName;
    }
    void TearDown() override {
        // A test's sink may capture its local variables, which are gone by now, so it must not
        // receive further lines.
        Engine::Log::ResetSink();
        Engine::DataDirectory::SetOverride({});
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::filesystem::path file;
};

// A value that carries its own check: "<n>:" then n-dependent filler of a fixed length.
std::string Payload(int n) {
    // For n = 1 this gives "1:" followed by "bcd...". The filler repeats every 26 numbers, but the
    // prefix still tells those values apart.
    std::string text = std::to_string(n) + ":";
    for (int i = 0; i < 2000; ++i) {
        text += static_cast<char>('a' + (n + i) % 26);
    }
    return text;
}

// Rebuilds the whole value from its prefix, so a text mixed from two writes or cut short yields
// -1.
int PayloadNumber(const std::string& text) {
    const int n = std::stoi(text.substr(0, text.find(':')));
    return Payload(n) == text ? n : -1;
}

} // namespace

TEST_F(KeyValueStoreTest, ValuesPersistAcrossInstances) {
    {
        KeyValueStore store(file);
        store.SetString("AUTOOPENBOXDATA", "{\"rarity\":3}");
        store.SetInt("FIRSTSTARGAME", 1);
        // Too large for 32 bits, so a narrowing anywhere on the way to the file and back would
        // show.
        store.SetInt("big", 1'700'000'000'000);
        store.SetString("gone", "x");
        store.DeleteKey("gone");
    }
    KeyValueStore store(file);
    EXPECT_EQ(store.GetString("AUTOOPENBOXDATA"), "{\"rarity\":3}");
    EXPECT_EQ(store.GetInt("FIRSTSTARGAME"), 1);
    EXPECT_EQ(store.GetInt("big"), 1'700'000'000'000);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("AUTOOPENBOXDATA", -5), -5) << "a string is not an integer";
    EXPECT_EQ(store.GetString("FIRSTSTARGAME", "none"), "none");
    store.DeleteAll();
    // The first store is still alive, so DeleteAll must have reached the file by itself and not
    // through the destructor.
    EXPECT_FALSE(KeyValueStore(file).HasKey("FIRSTSTARGAME"));
}

TEST_F(KeyValueStoreTest, CorruptOrMissingFileReadsAsEmptyAndIsLogged) {
    std::vector<std::string> errors;
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    EXPECT_FALSE(KeyValueStore(file).HasKey("any"));
    EXPECT_TRUE(errors.empty()) << "a missing file is a first start, not an error";

    const std::string broken[] = {"{\"a\": \"unterminated", "[1,2,3]", std::string("\0\0\xff", 3), ""};
    for (const std::string& content : broken) {
        // The temporary stream truncates the old content and closes at the end of this statement,
        // so the store opens a complete file.
        std::ofstream(file, std::ios::binary) << content;
        errors.clear();
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt")) << "the bad file is kept aside";
        // A store that started from a bad file must still accept and save values.
        store.SetInt("a", 2);
        EXPECT_EQ(KeyValueStore(file).GetInt("a"), 2);
    }
}

TEST_F(KeyValueStoreTest, InstanceFollowsTheDataDirectory) {
    Engine::DataDirectory::SetOverride(dir);
    KeyValueStore::Instance().SetString("k", "v");
    EXPECT_EQ(KeyValueStore::Instance().FilePath(), file);
    EXPECT_EQ(KeyValueStore(file).GetString("k"), "v");
}

TEST_F(KeyValueStoreTest, KillDuringWritesLeavesTheOldOrTheNewValue) {
    // The fixed seed repeats the acknowledgement counts and sleeps, though not the exact moment of
    // each kill.
    std::mt19937 random(12345);
    int lastSeen = 0;
    {
        KeyValueStore store(file);
        store.SetString("blob", Payload(0));
    }
    for (int round = 0; round < 6; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            KeyValueStore store(file);
            // The child never leaves this loop normally. Blob, counter, acknowledgement is the
            // order that the checks after the kill depend on.
            for (int n = lastSeen + 1;; ++n) {
                store.SetString("blob", Payload(n));
                store.SetInt("counter", n);
                // Acknowledge after both writes are durable.
                if (::write(pipeFds[1], &n, sizeof n) != sizeof n) {
                    ::_exit(1);
                }
            }
        }
        ::close(pipeFds[1]);
        int acknowledged = lastSeen;
        // Let some writes land, then kill at a random point between or inside writes.
        const int wantAcks = 3 + static_cast<int>(random() % 20);
        for (int got = 0; got < wantAcks;) {
            int n = 0;
            if (::read(pipeFds[0], &n, sizeof n) != sizeof n) {
                break;
            }
            acknowledged = n;
            ++got;
        }
        ::usleep(static_cast<useconds_t>(random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int n = 0;
        // Numbers sent before the kill may still sit in the pipe, and missing them would make
        // acknowledged too low. The read ends at end of file only because the parent closed its
        // own write end earlier.
        while (::read(pipeFds[0], &n, sizeof n) == sizeof n) {
            acknowledged = n;
        }
        ::close(pipeFds[0]);

        KeyValueStore store(file);
        ASSERT_TRUE(store.HasKey("blob")) << "round " << round;
        const int blob = PayloadNumber(store.GetString("blob"));
        const std::int64_t counter = store.GetInt("counter", lastSeen);
        ASSERT_GE(blob, 0) << "torn value in round " << round;
        // With 7 acknowledged, the kill fell somewhere in the work on 8, so blob is 7 or 8. If
        // blob is 8, counter is 7 when the kill came between the two writes, otherwise 8.
        EXPECT_TRUE(blob == acknowledged || blob == acknowledged + 1) << blob << " vs ack " << acknowledged;
        EXPECT_TRUE(counter == blob || counter == blob - 1) << counter << " vs blob " << blob;
        // The next child continues from the value that survived, so numbers keep rising across
        // rounds.
        lastSeen = blob;
    }
}
