/*
 * Turns zero into false and every other integer, negatives included, into true.
 */
#pragma once

namespace KorvFramework::Extensions {

class IntExtension {
public:
    IntExtension() = delete;

    static constexpr bool ToBool(int value) { return value != 0; }
};

} // namespace KorvFramework::Extensions
