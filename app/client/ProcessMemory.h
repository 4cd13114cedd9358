#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace KestroCat::App {

// A process's resident memory as the kernel reports it in /proc/<pid>/status, in kB.
struct ProcessMemory {
    // VmRSS: resident now.
    uint64_t residentKb = 0;
    // VmHWM: the highest resident figure so far.
    uint64_t peakResidentKb = 0;

    // None unless both lines are there with a number in kB.
    static std::optional<ProcessMemory> Parse(std::string_view statusText);
    // None when the file cannot be read (no /proc, the process is gone) or lacks the lines.
    static std::optional<ProcessMemory> Read(const std::filesystem::path& statusFile);
    static std::optional<ProcessMemory> OfSelf() { return Read("/proc/self/status"); }
    static std::optional<ProcessMemory> OfProcess(int pid);

    static double ToMegabytes(uint64_t kb) { return static_cast<double>(kb) / 1024.0; }
};

} // namespace KestroCat::App
