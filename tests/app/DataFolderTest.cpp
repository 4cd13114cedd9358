// The data folder and what the client and its embedded server keep in it are its owner's alone.
#include "app/client/LocalServer.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/KeyValueStore.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "tests/support/TempPath.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace KestroCatAppTest {
namespace {

namespace fs = std::filesystem;

// Mask for the bits that must be clear. Mode 0644 leaves 0044 under it and fails, while 0600
// leaves nothing.
constexpr fs::perms GroupAndOthers = fs::perms::group_all | fs::perms::others_all;

class DataFolderTest : public ::testing::Test {
protected:
    // The folder is only named here, not created, so a test can leave its creation to the code it
    // checks.
    void SetUp() override { Engine::DataDirectory::SetOverride(dir); }
    void TearDown() override {
        // The override outlives the test object, so it is reset before the folder it points to is
        // removed.
        Engine::DataDirectory::SetOverride({});
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // Everything the client and the local server write there in one short session.
    void Play() {
        KestroCat::App::LocalServer server(fs::path(KESTROCAT_SOURCE_ROOT) / "config",
                                           Engine::DataDirectory::Get(), "[server]\nlog_level = \"warn\"\n");
        server.Start();
        // A failed ASSERT returns only from this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(KestroCat::Analytics::AnalyticsEventLog::Instance().Append("test", "event"));
        Engine::KeyValueStore::Instance().SetString("key", "value");
        ASSERT_TRUE(Engine::KeyValueStore::Instance().Save());
        server.Stop();
    }
    void ExpectOwnerOnly() const {
        EXPECT_EQ(fs::status(dir).permissions() & GroupAndOthers, fs::perms::none) << "the folder";
        // Counted so that an empty folder cannot pass the loop without a single check.
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.is_regular_file()) {
                ++files;
                EXPECT_EQ(entry.status().permissions() & GroupAndOthers, fs::perms::none) << entry.path();
            }
        }
        // Secrets, database, analytics log and the per-device store at least.
        EXPECT_GE(files, 4);
    }
    const fs::path dir = TestSupport::UniqueTempPath("kc-data-folder");
};

TEST_F(DataFolderTest, ANewFolderAndEveryFileInItAreTheOwnersAlone) {
    // Were the folder already there, its permissions would say nothing about how the program
    // creates it.
    ASSERT_FALSE(fs::exists(dir));
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(fs::exists(dir / KestroCat::Analytics::AnalyticsEventLog::FileName));
    ASSERT_TRUE(fs::exists(dir / "kestrocat-server.db"));
    ExpectOwnerOnly();
}

TEST_F(DataFolderTest, FilesOthersCouldReadAreMadeTheOwnersAlone) {
    fs::create_directories(dir);
    for (const char* name : {"analytics-events.jsonl", "kestrocat-server.db"}) {
        std::ofstream(dir / name).close();
        // Sets mode 0644 explicitly, because the process umask may already have withheld the group
        // and other bits when the file was created.
        fs::permissions(dir / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::others_read);
    }
    ASSERT_NO_FATAL_FAILURE(Play());
    // Looks at files only: this test made the folder itself, so the folder's mode is left out.
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.status().permissions() & GroupAndOthers, fs::perms::none) << entry.path();
        }
    }
}

} // namespace
} // namespace KestroCatAppTest
