#pragma once

#include <filesystem>
#include <stdexcept>

namespace KestroCat::App {

// Why a data folder cannot be used; the text names the folder.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One client per data folder: the per-device store, the device identifier, the local secrets and
// the embedded server's database are each written by a single process that believes it owns them,
// so a second client on the same folder would overwrite the first one's store and race it on the
// database. The lock is an advisory lock on "<folder>/kestrocat.lock" (owner-only), held for the
// object's life and released by the system when the process ends in any way, a kill included.
// The file also holds the holder's process id, for the second client's message.
class DataFolderLock {
public:
    static constexpr const char* FileName = "kestrocat.lock";

    // Creates the folder when missing. Throws DataFolderError naming the folder when it cannot be
    // created or written (a read-only file system, say), or when another process holds the lock.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int _fd = -1;
};

} // namespace KestroCat::App
