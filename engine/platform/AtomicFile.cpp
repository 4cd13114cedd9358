/*
 * Replaces a file by filling a temp file beside it and renaming that over the target, with a sync
 * before and after the rename. Each failing step reports through Fail, and the steps up to the
 * rename also remove the temp file. Read loads a whole file into a string.
 */
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

// Reads errno, so it must run before close or unlink, which may overwrite it. Returns false for
// the caller to pass on.
bool Fail(std::string* error, const std::string& what) {
    if (error != nullptr) {
        *error = what + ": " + std::strerror(errno);
    }
    return false;
}

bool WriteAll(int fd, std::string_view content) {
    // write may take only a part: if 4 of 10 bytes go out, the view shrinks to the last 6 and the
    // loop continues.
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view content, std::string* error) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    // A per-process temp name, so two processes sharing the directory never write the same temp file.
    const std::filesystem::path temp = path.string() + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Fail(error, "open " + temp.string());
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
        const bool reported = Fail(error, "write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return reported;
    }
    if (::close(fd) != 0) {
        const bool reported = Fail(error, "close " + temp.string());
        ::unlink(temp.c_str());
        return reported;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const bool reported = Fail(error, "rename " + temp.string());
        ::unlink(temp.c_str());
        return reported;
    }
    // The rename is a change to the directory, which needs its own fsync to survive a power loss.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        return Fail(error, "open " + directory.string());
    }
    const bool synced = ::fsync(dirFd) == 0;
    ::close(dirFd);
    if (!synced) {
        return Fail(error, "fsync " + directory.string());
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file is no error here: it gives an empty string, not nullopt.
    if (in.bad()) {
        return std::nullopt;
    }
    return content.str();
}

} // namespace Engine
