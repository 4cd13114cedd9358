#include "engine/input/KeyNames.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

constexpr std::array<std::pair<Key, std::string_view>, 3> kNames{
    {{Key::Escape, "Escape"}, {Key::Back, "Back"}, {Key::Backspace, "Backspace"}}};

} // namespace

std::string_view KeyNames::Name(Key key) {
    for (const auto& [k, name] : kNames) {
        if (k == key) {
            return name;
        }
    }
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
