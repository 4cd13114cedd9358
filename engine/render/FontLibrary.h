#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens fonts once per (file, pixel size, outline, bold) and keeps them for the process. The
// default font is the one setting KESTROCAT_FONT or SetDefaultPath names, else the first of a fixed
// list of places the Chinese-capable font is installed. Main thread.
class FontLibrary {
public:
    FontLibrary() = delete;

    // Throws FontError naming what was looked for when there is none, or naming the file when
    // KESTROCAT_FONT gives one that does not exist.
    static std::filesystem::path DefaultPath();
    static void SetDefaultPath(std::filesystem::path path);
    // Throws FontError when the file cannot be opened.
    static TTF_Font* Get(const std::filesystem::path& path, int pixelSize, int outline, bool bold);
    static void Clear();
};

} // namespace Engine
