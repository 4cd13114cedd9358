/*
 * Extracts two resident-memory figures from the text of a process status file. OfProcess builds
 * the path, Read loads the file, and Parse looks up each key with its own FieldKb scan from the
 * top of the text. A missing file, key, number or unit ends in an empty optional.
 */
#include "app/client/ProcessMemory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace KestroCat::App {

namespace {

// The number of a "Key:   123 kB" line; none when the key is absent or the line is malformed.
std::optional<uint64_t> FieldKb(std::string_view text, std::string_view key) {
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // Moved on before the checks, so the continue below cannot loop on one line. After a last
        // line without a line break it is one past the size, which ends the loop.
        lineStart = lineEnd + 1;
        // The length test must come first, as it keeps line[key.size()] in range. The colon stops
        // a key from matching a longer name that starts with it.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') {
            continue;
        }
        std::string_view rest = line.substr(key.size() + 1);
        const size_t digits = rest.find_first_not_of(" \t");
        if (digits == std::string_view::npos) {
            return std::nullopt;
        }
        rest.remove_prefix(digits);
        uint64_t value = 0;
        // For "VmRSS:  5120 kB" rest is "5120 kB" here: value becomes 5120 and end points at the
        // blank before the unit. A sign or a number beyond 64 bits is an error.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc() || end == rest.data()) {
            return std::nullopt;
        }
        std::string_view unit(end, static_cast<size_t>(rest.data() + rest.size() - end));
        const size_t unitStart = unit.find_first_not_of(" \t");
        if (unitStart == std::string_view::npos || unit.substr(unitStart, 2) != "kB") {
            return std::nullopt;
        }
        return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<ProcessMemory> ProcessMemory::Parse(std::string_view statusText) {
    const auto resident = FieldKb(statusText, "VmRSS");
    const auto peak = FieldKb(statusText, "VmHWM");
    if (!resident || !peak) {
        return std::nullopt;
    }
    return ProcessMemory{.residentKb = *resident, .peakResidentKb = *peak};
}

std::optional<ProcessMemory> ProcessMemory::Read(const std::filesystem::path& statusFile) {
    std::ifstream in(statusFile);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

std::optional<ProcessMemory> ProcessMemory::OfProcess(int pid) {
    return Read(std::filesystem::path("/proc") / std::to_string(pid) / "status");
}

} // namespace KestroCat::App
