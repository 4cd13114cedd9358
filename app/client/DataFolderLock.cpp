/*
 * Holds an exclusive flock on a file in the data folder for as long as its descriptor stays open.
 * The constructor writes its process id after it has the lock, so a client that is turned away can
 * still read the holder's id. The destructor clears that id and closes the descriptor, which frees
 * the lock.
 */
#include "app/client/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KestroCat::App {

namespace {

// Turns "4711\n" into " (process 4711)". An unreadable or still empty file gives an empty string,
// and the message then goes without the process.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t read = ::pread(fd, text, sizeof(text) - 1, 0);
    std::string pid = read > 0 ? std::string(text, static_cast<size_t>(read)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
        pid.pop_back();
    }
    return pid.empty() ? std::string() : fmt::format(" (process {})", pid);
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw DataFolderError(
                fmt::format("the data folder {} cannot be created: {}", folder.string(), error.message()));
        }
        // Applies to a folder created just now; one that already existed keeps its permissions.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    }
    const std::filesystem::path file = folder / FileName;
    // There is no O_TRUNC because it would wipe the holder's id before the lock is decided.
    // O_CLOEXEC keeps a program started from this process from inheriting the descriptor and
    // holding the lock after the client has ended.
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_fd < 0) {
        throw DataFolderError(
            fmt::format("the data folder {} cannot be written: {}", folder.string(), std::strerror(errno)));
    }
    // Like every file of the folder, the owner's alone, also when an older one was not.
    struct stat status {};
    if (::fstat(_fd, &status) == 0 && (status.st_mode & 077) != 0) {
        ::fchmod(_fd, status.st_mode & 0700);
    }
    if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because HolderOf and close may change errno.
        const int lockError = errno;
        const std::string holder = HolderOf(_fd);
        ::close(_fd);
        _fd = -1;
        if (lockError == EWOULDBLOCK) {
            throw DataFolderError(fmt::format("the data folder {} is in use by another kestrocat{}; quit it "
                                              "first, or give this one another folder (client.data_dir or "
                                              "KESTROCAT_DATA_DIR)",
                                              folder.string(), holder));
        }
        throw DataFolderError(fmt::format("the data folder {} cannot be locked: {}", folder.string(),
                                          std::strerror(lockError)));
    }
    // The process id is only for the message above: a full disk that refuses it changes nothing.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Without this, a short id would leave the tail of a longer one: "99\n" over "12345\n" would
    // read "99\n45\n".
    if (::ftruncate(_fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(_fd, pid.data(), pid.size(), 0);
    }
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) {
        // Empty first, so a folder whose lock is free never names a process.
        [[maybe_unused]] const int truncated = ::ftruncate(_fd, 0);
        ::close(_fd);
    }
}

} // namespace KestroCat::App
