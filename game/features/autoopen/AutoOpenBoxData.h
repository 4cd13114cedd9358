#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KestroCat::Model {

// The player's automatic-opening settings. The rarity and condition values are option
// indices (see AutoOpenBoxMgr's condition lists); the threshold rarity is EquipRarityValue + 2.
struct AutoOpenBoxData {
    int EquipRarityValue = 0;
    int EquipPropertiesFilter0Value = 0;
    int EquipPropertiesFilter1Value = 0;
    bool Filter1Toggle = false;
    int EquipPropertiesFilter2Value = 0;
    int EquipPropertiesFilter3Value = 0;
    bool Filter2Toggle = false;
    bool Filter3Toggle = true;
    int OpenBoxCount = 0;

    // The one-line log form.
    std::string ToString() const;
    // A JSON object with one member per field, named as the field.
    std::string ToJson() const;
    // Reads ToJson's form; a missing member keeps its default. Empty when the text is not a JSON
    // object or a member has the wrong type; `why` then says what was wrong.
    static std::optional<AutoOpenBoxData> FromJson(std::string_view text, std::string* why = nullptr);

    bool operator==(const AutoOpenBoxData&) const = default;
};

} // namespace KestroCat::Model
