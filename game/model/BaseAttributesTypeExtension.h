#pragma once

#include "game/model/BaseAttributeType.h"

#include <string>
#include <string_view>

namespace KestroCat::Model {

// Presentation of a base stat. Values outside 1..4 fall back to the "Unknown" term.
class BaseAttributesTypeExtension {
public:
    BaseAttributesTypeExtension() = delete;

    static std::string_view GetNameTerm(BaseAttributeType type);
    static std::string GetName(BaseAttributeType type);
};

} // namespace KestroCat::Model
