#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fmt/format.h>
#include <sys/wait.h>

namespace KestroCatAppTest {

// Runs the built client, `kestrocat --headless ARGUMENTS`, as a player's shell would, without a
// display: its settings folder is `dir`, its data folder `data`, and what it prints goes to
// dir/out.txt (ClientOutput). `environment` are NAME=value words set for it. Paths are put in
// single quotes. Returns the exit code, or -1 when the program did not exit by itself.
inline int RunClient(const std::filesystem::path& dir, const std::filesystem::path& data,
                     const std::string& arguments, const std::string& environment = "") {
    const std::string command = fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY KESTROCAT_DATA_DIR='{1}' XDG_CONFIG_HOME='{0}' {2} '{3}' "
        "--headless {4} > '{0}/out.txt' 2>&1",
        dir.string(), data.string(), environment, KESTROCAT_CLIENT_BINARY, arguments);
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the last RunClient in `dir` printed.
inline std::string ClientOutput(const std::filesystem::path& dir) {
    std::ifstream in(dir / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace KestroCatAppTest
