#pragma once

// The contrast ratio of two sRGB colours, shared by the tests that read it from the templates'
// colours and from drawn pixels.
#include <algorithm>
#include <cmath>

namespace KestroCatScreensTest::ContrastRatio {

// An sRGB colour, each channel from 0 to 1.
struct UnitRgb {
    double r = 0, g = 0, b = 0;
};

// Relative luminance of an sRGB colour.
inline double Luminance(UnitRgb c) {
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// From 1 (the same luminance) to 21 (black on white); the order of the two does not matter.
inline double Contrast(UnitRgb a, UnitRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace KestroCatScreensTest::ContrastRatio
