#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace KestroCat::Model {

// Number texts shared by the equipment presentation and the screens' counters.
class NumberText {
public:
    NumberText() = delete;

    // Widest count text drawn in full on the counters; wider ones take the short form.
    static constexpr size_t CountWidth = 6;

    // Digit groups of three joined by commas: "0", "999", "12,345", "-1,000".
    static std::string Grouped(int64_t value);
    // A gold, diamond or box count in the given language ("en", "zh-CN", ...): grouped digits when
    // they fit in maxChars, otherwise three significant digits, cut (never rounded up, so it
    // never shows more than there is), with the language's unit: "123K", "4.56M", "2.14B" in
    // English; "12.3万", "21.4亿" in Chinese.
    static std::string Count(int64_t value, std::string_view language, size_t maxChars = CountWidth);
    // A level, of the player, a box or a piece, written one way everywhere: "Lv.12".
    static std::string Level(int64_t level);
    // A share (0.25 = 25%) with exactly `decimals` decimals, so figures side by side line up.
    static std::string Percent(double fraction, int decimals);

    // The shortest text that reads back as the same float, without exponent ("3.06", "3", "-0.5").
    static std::string General(float value);
};

} // namespace KestroCat::Model
