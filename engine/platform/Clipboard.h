#pragma once

#include <string>

namespace Engine {

// The system clipboard when SDL's video subsystem is up, an in-process one otherwise.
class Clipboard {
public:
    Clipboard() = delete;

    static void SetText(std::string text);
    static std::string GetText();
};

} // namespace Engine
