#pragma once

#include "engine/input/Key.h"

#include <optional>
#include <string_view>

namespace Engine {

// The written names of keys ("Escape", "Back", "Left", "Space"), as scripts spell them.
struct KeyNames {
    KeyNames() = delete;

    static std::string_view Name(Key key);
    // Exact, case-sensitive; none for a name that is not a key.
    static std::optional<Key> FromName(std::string_view name);
};

} // namespace Engine
