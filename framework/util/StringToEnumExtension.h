/*
 * Turns text into a member of an enumeration by searching the member table in EnumNames, first by
 * name and, when no name fits, by number.
 */
#pragma once

#include "framework/util/EnumNames.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace KorvFramework::Extensions {

class StringToEnumExtension {
public:
    StringToEnumExtension() = delete;

    // The member named `value` (surrounding spaces ignored, case ignored), or the member
    // whose number `value` spells. Throws std::invalid_argument naming the enumeration
    // otherwise.
    template <Utility::NamedEnum T>
    static T ToEnum(std::string_view value) {
        const std::string_view name = Trim(value);
        for (const auto& member : Utility::EnumNames<T>::members) {
            if (EqualsIgnoreCase(member.name, name)) {
                return member.value;
            }
        }
        std::underlying_type_t<T> number{};
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
        // The whole text must be one number that fits the underlying type: "12x" stops before its
        // end, and "300" is out of range for an 8-bit type.
        if (error == std::errc() && end == name.data() + name.size() && !name.empty()) {
            // A number counts only if a listed member carries it, so the result always has a name.
            // When two members share a value, the one listed first is returned.
            for (const auto& member : Utility::EnumNames<T>::members) {
                if (static_cast<std::underlying_type_t<T>>(member.value) == number) {
                    return member.value;
                }
            }
        }
        throw std::invalid_argument("\"" + std::string(value) + "\" is not a member of " +
                                    std::string(Utility::EnumNames<T>::typeName));
    }

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

private:
    static std::string_view Trim(std::string_view s);
};

} // namespace KorvFramework::Extensions
