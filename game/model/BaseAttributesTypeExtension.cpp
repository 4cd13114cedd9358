/*
 * Turns a base stat into its localization term through a table indexed by the stat's number;
 * GetName hands that term to the localizer.
 */
#include "game/model/BaseAttributesTypeExtension.h"

#include "game/model/TermLocalizer.h"

#include <array>
#include <cstdint>

namespace KestroCat::Model {

namespace {

// The defence term is spelled with "c", unlike the member.
constexpr std::array<std::string_view, 5> BaseAttributeTerms{
    "Unknown", "Attribute/Speed", "Attribute/Health", "Attribute/Attack", "Attribute/Defence",
};

} // namespace

std::string_view BaseAttributesTypeExtension::GetNameTerm(BaseAttributeType type) {
    const auto value = static_cast<int32_t>(type);
    // The range is checked before indexing because the enum type can hold any int32_t: 7 gives
    // entry 0 instead of a read past the table.
    return (value >= 1 && value <= 4) ? BaseAttributeTerms[static_cast<size_t>(value)]
                                      : BaseAttributeTerms[0];
}

std::string BaseAttributesTypeExtension::GetName(BaseAttributeType type) {
    return TermLocalizer::Localize(GetNameTerm(type));
}

} // namespace KestroCat::Model
