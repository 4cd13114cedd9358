/*
 * Turns each analytics call into one JSON line and appends it to a file that is opened and closed
 * for every write. Append checks the fields and builds the line; Write then takes the lock, opens
 * the file, moves it aside if the line would make it too long, and writes. The lock covers the
 * size check, the rename and the write together, so two threads cannot both rotate.
 */
#include "store/analytics/AnalyticsEventLog.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DataDirectory.h"

#include <cerrno>
#include <nlohmann/json.hpp>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KestroCat::Analytics {

namespace {

// Opens the file for appending so that only its owner may read it: a new file is made so, and one
// that others could read (left by an earlier version) is made so before anything more goes in.
// -1 when it cannot; otherwise `size` is the file's length, taken from the same status check.
int OpenOwnerOnly(const std::filesystem::path& path, std::uint64_t& size) {
    // The mode given here applies only when the file is created, which is why the status of an
    // existing one is checked next.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    struct stat status {};
    // The mask 077 picks the group and other bits: 0644 leaves 044 and is changed, 0600 leaves 0
    // and needs no call.
    if (::fstat(fd, &status) != 0 || ((status.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(status.st_size);
    return fd;
}

// Writes the whole text and closes the file.
bool WriteAllAndClose(int fd, std::string_view text) {
    bool ok = true;
    while (ok && !text.empty()) {
        // One write may take only part of the text, so the rest is sent in the next round. A
        // result of 0 counts as failure, which keeps the loop from running forever.
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        ok = written > 0;
        if (ok) {
            text.remove_prefix(static_cast<size_t>(written));
        }
    }
    // Closing comes first in the condition so that the descriptor is released even after a failed
    // write.
    return ::close(fd) == 0 && ok;
}

} // namespace

std::filesystem::path AnalyticsEventLog::Path() {
    return Engine::DataDirectory::Get() / FileName;
}

std::filesystem::path AnalyticsEventLog::RotatedPath() {
    return Engine::DataDirectory::Get() / RotatedFileName;
}

void AnalyticsEventLog::SetMaxBytes(std::uint64_t bytes) {
    std::lock_guard lock(_lock);
    _maxBytes = bytes;
}

bool AnalyticsEventLog::Append(std::string_view service, std::string_view event) {
    return Append(service, event, nlohmann::ordered_json::object());
}

bool AnalyticsEventLog::Append(std::string_view service, std::string_view event,
                               const nlohmann::ordered_json& fields) {
    // The loop below assigns by key, so a field with one of these names would overwrite the line's
    // own value.
    if (!fields.is_object() || fields.contains("time") || fields.contains("service") ||
        fields.contains("event")) {
        Engine::Log::Error("analytics event log: the fields of {} {} are not a record of their own", service,
                           event);
        return false;
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = Engine::WallClock::NowMilliseconds();
    line["service"] = service;
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    // Without an indent, dump puts no line breaks in its output and escapes those inside texts, so
    // a record stays on one line.
    return Write(line.dump() + "\n");
}

bool AnalyticsEventLog::Write(const std::string& text) {
    std::lock_guard lock(_lock);
    const std::filesystem::path path = Path();
    std::uint64_t size = 0;
    int fd = OpenOwnerOnly(path, size);
    // With a limit of 1048576 and a file of 1048500 bytes, a line of 76 still fits and one of 77
    // moves the file aside. An empty file is never moved, so a single line longer than the limit
    // is still written.
    if (fd >= 0 && _maxBytes > 0 && size > 0 && size + text.size() > _maxBytes) {
        std::error_code error;
        std::filesystem::rename(path, RotatedPath(), error);
        if (error) {
            Engine::Log::Warning("analytics event log could not be moved aside: {}", error.message());
        } else {
            ::close(fd);
            // The old descriptor follows the renamed file, so the path must be opened again. If
            // the rename failed, the line goes into the old file, past the limit.
            fd = OpenOwnerOnly(path, size);
        }
    }
    if (fd < 0 || !WriteAllAndClose(fd, text)) {
        if (!_reportedFailure) {
            _reportedFailure = true;
            Engine::Log::Warning("analytics event log not writable: {}", path.string());
        }
        return false;
    }
    return true;
}

} // namespace KestroCat::Analytics
