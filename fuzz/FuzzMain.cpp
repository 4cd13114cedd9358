// Replay driver for fuzz targets when the compiler has no libFuzzer (g++).
// Runs every file of the given corpus folders, then a fixed number of
// deterministic pseudo-random inputs, through LLVMFuzzerTestOneInput.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

// Defined by the fuzz target that is linked with this driver.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr int RandomRuns = 20000;
constexpr size_t MaxRandomSize = 512;

// Reads the file in binary mode so the target gets its exact bytes. The extra parentheses around
// the first iterator keep the line from being parsed as a function declaration.
void RunFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

} // namespace

// An argument that is neither a file nor a folder is skipped. The target's return value is
// ignored: a finding shows itself by ending the process, so the last line is printed only if no
// input did that.
int main(int argc, char** argv) {
    size_t files = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path root(argv[i]);
        if (std::filesystem::is_regular_file(root)) {
            RunFile(root);
            ++files;
        } else if (std::filesystem::is_directory(root)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
                if (entry.is_regular_file()) {
                    RunFile(entry.path());
                    ++files;
                }
            }
        }
    }
    // The fixed seed gives the same inputs on every run with the same standard library. Sizes run
    // from 0 to 512, both included.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<size_t> sizeDist(0, MaxRandomSize);
    std::uniform_int_distribution<int> byteDist(0, 255);
    std::vector<uint8_t> buffer;
    for (int run = 0; run < RandomRuns; ++run) {
        buffer.resize(sizeDist(rng));
        for (auto& b : buffer) {
            b = static_cast<uint8_t>(byteDist(rng));
        }
        LLVMFuzzerTestOneInput(buffer.data(), buffer.size());
    }
    std::printf("replayed %zu corpus files and %d random inputs\n", files, RandomRuns);
    return 0;
}
