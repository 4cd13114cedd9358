#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace KorvFramework::Utility {

template <class T>
struct EnumMember {
    T value;
    std::string_view name;
};

// C++ has no reflection: an enumeration that should be read from or written as text
// specialises this trait next to its declaration:
//
//   template <> struct KorvFramework::Utility::EnumNames<TCPState> {
//       static constexpr std::string_view typeName = "TCPState";
//       static constexpr std::array<EnumMember<TCPState>, 3> members{{
//           {TCPState::Connected, "Connected"}, {TCPState::Connecting, "Connecting"},
//           {TCPState::Disconnected, "Disconnected"}}};
//   };
template <class T>
struct EnumNames;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumNames<T>::members;
    EnumNames<T>::typeName;
};

template <NamedEnum T>
constexpr std::optional<std::string_view> EnumName(T value) {
    for (const auto& member : EnumNames<T>::members) {
        if (member.value == value) {
            return member.name;
        }
    }
    return std::nullopt;
}

} // namespace KorvFramework::Utility
