#include "game/model/BaseAttributesTypeExtension.h"

#include "game/model/TermLocalizer.h"

#include <array>
#include <cstdint>

namespace KestroCat::Model {

namespace {

// The defence term is spelled with "c", unlike the member.
constexpr std::array<std::string_view, 5> Terms{
    "Unknown", "Attribute/Speed", "Attribute/Health", "Attribute/Attack", "Attribute/Defence",
};

} // namespace

std::string_view BaseAttributesTypeExtension::GetNameTerm(BaseAttributeType type) {
    const auto value = static_cast<int32_t>(type);
    return (value >= 1 && value <= 4) ? Terms[static_cast<size_t>(value)] : Terms[0];
}

std::string BaseAttributesTypeExtension::GetName(BaseAttributeType type) {
    return TermLocalizer::Localize(GetNameTerm(type));
}

} // namespace KestroCat::Model
