/*
 * Holds colours in two forms, floats for calculation and bytes for pixels, and converts between
 * the two and from hexadecimal text. Parsing answers bad text with an empty optional, while
 * conversion to bytes clamps out-of-range channels instead of failing. The conversions are
 * constexpr, so colours can be compile-time constants.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// Linear RGBA in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Six or eight hexadecimal digits (RRGGBB or RRGGBBAA, either case, no '#'); six mean
    // opaque. None for any other text.
    static constexpr std::optional<Color> FromHexDigits(std::string_view digits) {
        if (digits.size() != 6 && digits.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts at 1 and is overwritten only when a fourth digit pair exists, so FF8000
        // gives 1, 128/255, 0 and alpha 1.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < digits.size() / 2; ++i) {
            const int high = Nibble(digits[i * 2]);
            const int low = Nibble(digits[i * 2 + 1]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }

private:
    // Returns -1 for a non-digit, which lets the caller tell it from the valid range 0 to 15.
    static constexpr int Nibble(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }
};

// 8-bit RGBA, the form pixels and vertex colours use.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

    static constexpr Color32 FromColor(const Color& c) {
        return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

private:
    static constexpr std::uint8_t ToByte(float v) {
        float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
        // Adding a half before the truncating cast rounds to nearest: 0.5 becomes 127.5, then 128,
        // and 1 stays 255.
        return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    }
};

} // namespace Engine
