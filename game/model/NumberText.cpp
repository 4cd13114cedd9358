#include "game/model/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace KestroCat::Model {

std::string NumberText::General(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // A float in fixed notation needs at most 39 integer digits plus sign and fraction.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (text == "-0") {
        text = "0";
    }
    return text;
}

} // namespace KestroCat::Model
