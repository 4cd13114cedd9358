/*
 * Translates keys to their script spelling and back through one table, which both lookups search
 * from the top. A name returned for a listed key therefore leads back to the same key.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

// The length is fixed to kKeyCount, so a new key needs its row here; more rows than that do not
// compile.
constexpr std::array<std::pair<Key, std::string_view>, kKeyCount> kNames{{{Key::Escape, "Escape"},
                                                                          {Key::Back, "Back"},
                                                                          {Key::Backspace, "Backspace"},
                                                                          {Key::Left, "Left"},
                                                                          {Key::Right, "Right"},
                                                                          {Key::Up, "Up"},
                                                                          {Key::Down, "Down"},
                                                                          {Key::Space, "Space"}}};

} // namespace

std::string_view KeyNames::Name(Key key) {
    for (const auto& [k, name] : kNames) {
        if (k == key) {
            return name;
        }
    }
    // A key without a row gets this placeholder, which FromName does not accept.
    return "?";
}

std::optional<Key> KeyNames::FromName(std::string_view name) {
    for (const auto& [k, written] : kNames) {
        if (written == name) {
            return k;
        }
    }
    return std::nullopt;
}

} // namespace Engine
