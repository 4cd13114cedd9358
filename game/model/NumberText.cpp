/*
 * Formats integers, shares and floats as display text without using the system locale. A count is
 * first written with grouped digits and, if that is too wide, handed to the shortener with the
 * unit table of its language. The shortener falls back to grouped digits when the value is smaller
 * than its smallest unit.
 */
#include "game/model/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace KestroCat::Model {
namespace {

struct Unit {
    int64_t size;
    std::string_view suffix;
};

// Largest first.
constexpr std::array kEnglishUnits{Unit{1'000'000'000'000, "T"}, Unit{1'000'000'000, "B"},
                                   Unit{1'000'000, "M"}, Unit{1'000, "K"}};
constexpr std::array kChineseUnits{Unit{1'000'000'000'000, "万亿"}, Unit{100'000'000, "亿"},
                                   Unit{10'000, "万"}};

// Takes the first unit that fits, so the table must run from largest to smallest. The whole part
// is not limited to three digits at the largest unit: 1234 trillion gives "1234T".
template <size_t N>
std::string Shortened(int64_t value, const std::array<Unit, N>& units) {
    // In unsigned arithmetic, so the lowest int64 has a magnitude too.
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    for (const Unit& unit : units) {
        const auto size = static_cast<uint64_t>(unit.size);
        if (magnitude < size) {
            continue;
        }
        const uint64_t whole = magnitude / size;
        // Three significant digits in all: as many decimals as the whole part leaves.
        const int decimals = whole >= 100 ? 0 : whole >= 10 ? 1 : 2;
        uint64_t scale = 1;
        for (int k = 0; k < decimals; ++k) {
            scale *= 10;
        }
        // For 4,567,890 with unit M, whole is 4 and scale 100, so 567,890 / 10,000 gives 56 and
        // the text is "4.56M". The division is exact for size / scale because units are at least
        // 1,000 and scale at most 100.
        const uint64_t fraction = (magnitude % size) / (size / scale);
        std::string text = std::to_string(whole);
        if (decimals > 0) {
            // Padding keeps leading zeros: 1,050,000 has fraction 5, written "05", which gives
            // "1.05M" and not "1.5M".
            std::string digits = fmt::format("{:0{}}", fraction, decimals);
            while (!digits.empty() && digits.back() == '0') {
                digits.pop_back();
            }
            if (!digits.empty()) {
                text += '.';
                text += digits;
            }
        }
        return (negative ? "-" : "") + text + std::string(unit.suffix);
    }
    return NumberText::Grouped(value);
}

} // namespace

std::string NumberText::Grouped(int64_t value) {
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) {
        text += '-';
    }
    for (size_t k = 0; k < digits.size(); ++k) {
        // A comma goes where a multiple of three digits remains: in "12345" that is k = 2. The k >
        // 0 test stops "123" from starting with one.
        if (k > 0 && (digits.size() - k) % 3 == 0) {
            text += ',';
        }
        text += digits[k];
    }
    return text;
}

std::string NumberText::Count(int64_t value, std::string_view language, size_t maxChars) {
    std::string grouped = Grouped(value);
    // Signs and commas count towards the width: with the default of 6, "99,999" stays whole while
    // "100,000" becomes "100K" in English.
    if (grouped.size() <= maxChars) {
        return grouped;
    }
    if (language.starts_with("zh")) {
        return Shortened(value, kChineseUnits);
    }
    return Shortened(value, kEnglishUnits);
}

std::string NumberText::Level(int64_t level) {
    return "Lv." + std::to_string(level);
}

std::string NumberText::Percent(double fraction, int decimals) {
    std::string text = fmt::format("{:.{}f}", fraction * 100.0, decimals < 0 ? 0 : decimals);
    // A share that rounds to nothing reads as 0, not as -0.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text + "%";
}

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
    // Negative zero comes out of to_chars as "-0".
    if (text == "-0") {
        text = "0";
    }
    return text;
}

} // namespace KestroCat::Model
