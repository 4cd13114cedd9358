// The PostgreSQL password of server.database_password_file: read from a file that only its
// owner may read, never shown.
#include "server/ServerSettings.h"
#include "server/storage/Storage.h"
#include "tests/server/TestPeer.h"

#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace KestroCatServerTest::DatabasePasswordTests {

namespace {

// The accepted rows of the table expect exactly this back, and the refusal text and the server's
// output are searched for it.
constexpr const char* Secret = "s3cret-pw";

// The stream is a temporary, so the content is written and the file closed before chmod runs; that
// is what lets a 0400 file be filled at all. Setting the mode afterwards also makes it exact,
// whatever the umask took away at creation.
std::filesystem::path PasswordFile(const TempDir& dir, const std::string& content, mode_t mode) {
    const auto file = dir.Path() / "db-password";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    ::chmod(file.c_str(), mode);
    return file;
}

TEST(DatabasePassword, ComesFromTheFirstLineOfAnOwnerOnlyFile) {
    const struct {
        const char* content;
        // Octal permission bits: 0640 adds reading for the group, 0604 for others, and 0666 gives
        // both reading and writing.
        mode_t mode;
        const char* password; // null: refused
        const char* message;  // part of the refusal
    } cases[] = {
        {"s3cret-pw\n", 0600, Secret, nullptr},
        {"s3cret-pw\r\nsecond line\n", 0600, Secret, nullptr},
        {"s3cret-pw", 0400, Secret, nullptr},
        {"s3cret-pw\n", 0640, nullptr, "must be readable by its owner only"},
        {"s3cret-pw\n", 0604, nullptr, "must be readable by its owner only"},
        {"s3cret-pw\n", 0666, nullptr, "must be readable by its owner only"},
        {"", 0600, nullptr, "cannot be read"},
    };
    for (const auto& c : cases) {
        // A new folder for each row: the file name is fixed, and an ordinary user could not reopen
        // a leftover 0400 file for writing.
        TempDir dir;
        KestroCatServer::ServerSettings settings;
        settings.databasePasswordFile = PasswordFile(dir, c.content, c.mode);
        // The mode prints in decimal, so 0600 shows up as 384 in a failure message.
        const std::string label = std::string("mode ") + std::to_string(c.mode) + ", \"" + c.content + "\"";
        if (c.password) {
            EXPECT_EQ(KestroCatServer::DatabasePassword(settings), std::optional<std::string>(c.password))
                << label;
            continue;
        }
        try {
            KestroCatServer::DatabasePassword(settings);
            // Reached only when no exception came. An exception of another type passes the catch
            // below and fails the test too.
            ADD_FAILURE() << label << " was accepted";
        } catch (const std::runtime_error& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("server.database_password_file"), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
            // The three rows refused for their mode do hold the secret, so a message quoting the
            // file's content would be caught here.
            EXPECT_EQ(text.find(Secret), std::string::npos) << "the refusal shows the password";
        }
    }
}

// No file configured is a valid state and gives nullopt, while a configured path that does not
// exist throws instead of falling back to it.
TEST(DatabasePassword, NoFileMeansLibpqsOwnSourcesAndAMissingFileIsRefused) {
    KestroCatServer::ServerSettings settings;
    EXPECT_EQ(KestroCatServer::DatabasePassword(settings), std::nullopt);
    TempDir dir;
    settings.databasePasswordFile = dir.Path() / "absent";
    EXPECT_THROW(KestroCatServer::DatabasePassword(settings), std::runtime_error);
}

TEST(DatabasePassword, TheServerWillNotStartOnAFileOthersCanRead) {
    TempDir dir;
    const auto password = PasswordFile(dir, std::string(Secret) + "\n", 0644);
    const auto config = dir.Path() / "server.toml";
    // The refusal comes before any connection: the database need not exist.
    std::ofstream(config) << "[server]\nhttp_listen = \"127.0.0.1:0\"\nsocket_listen = \"127.0.0.1:0\"\n"
                          << "admin_listen = \"\"\n"
                          << "database = \"postgresql://kestrocat@/none?host="
                          << (dir.Path() / "nowhere").string() << "\"\ndatabase_password_file = \""
                          << password.string() << "\"\n";
    const auto [code, output] = RunServer("--config '" + config.string() + "'");
    // RunServer's code -1 is taken as a server that had to be ended, which would mean it accepted
    // the file and went on running.
    ASSERT_NE(code, -1) << "the server did not exit by itself: " << output;
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("server.database_password_file must be readable by its owner only"),
              std::string::npos)
        << output;
    // A server that printed this would have finished starting before it looked at the password
    // file.
    EXPECT_EQ(output.find("ready"), std::string::npos) << output;
    EXPECT_EQ(output.find(Secret), std::string::npos) << "the password never reaches the output";
}

} // namespace

} // namespace KestroCatServerTest::DatabasePasswordTests
