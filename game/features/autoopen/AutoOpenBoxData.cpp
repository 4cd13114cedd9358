/*
 * Turns the automatic-opening settings into a log line and into JSON text, and reads that text
 * back. Reading parses without exceptions, then passes each field through one typed helper that
 * fills it, leaves its default or ends the whole read with a reason. Writer and reader agree only
 * through the member names, so a name changed on one side alone makes the reader quietly keep the
 * default.
 */
#include "game/features/autoopen/AutoOpenBoxData.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace KestroCat::Model {

namespace {

// T selects the check at compile time: bool accepts only JSON true or false, and the other branch
// reads an int. An absent member counts as success, so text lacking a field still loads.
template <class T>
bool ReadMember(const nlohmann::json& object, const char* name, T& field, std::string* why) {
    const auto found = object.find(name);
    if (found == object.end()) {
        return true;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!found->is_boolean()) {
            if (why) {
                *why = fmt::format("{} is not true or false", name);
            }
            return false;
        }
        field = found->get<bool>();
    } else {
        // The value is examined as 64 bits before narrowing, so 3000000000 is refused instead of
        // wrapping. 3.0 is refused too, because the parser stores it as floating point.
        if (!found->is_number_integer() || found->get<int64_t>() < INT32_MIN ||
            found->get<int64_t>() > INT32_MAX) {
            if (why) {
                *why = fmt::format("{} is not a whole number", name);
            }
            return false;
        }
        field = static_cast<int>(found->get<int64_t>());
    }
    return true;
}

} // namespace

std::string AutoOpenBoxData::ToString() const {
    return fmt::format("EquipRarityValue:{0} EquipPropertiesFilter0Value:{1} ", EquipRarityValue,
                       EquipPropertiesFilter0Value) +
           fmt::format("EquipPropertiesFilter1Value:{0} Filter1Toggle:{1} EquipPropertiesFilter2Value:{2}",
                       EquipPropertiesFilter1Value, Filter1Toggle, EquipPropertiesFilter2Value) +
           fmt::format(
               "EquipPropertiesFilter3Value:{0} Filter2Toggle:{1} Filter3Toggle:{2} OpenBoxCount:{3} ;",
               EquipPropertiesFilter3Value, Filter2Toggle, Filter3Toggle, OpenBoxCount);
}

std::string AutoOpenBoxData::ToJson() const {
    nlohmann::ordered_json object;
    object["EquipRarityValue"] = EquipRarityValue;
    object["EquipPropertiesFilter0Value"] = EquipPropertiesFilter0Value;
    object["EquipPropertiesFilter1Value"] = EquipPropertiesFilter1Value;
    object["Filter1Toggle"] = Filter1Toggle;
    object["EquipPropertiesFilter2Value"] = EquipPropertiesFilter2Value;
    object["EquipPropertiesFilter3Value"] = EquipPropertiesFilter3Value;
    object["Filter2Toggle"] = Filter2Toggle;
    object["Filter3Toggle"] = Filter3Toggle;
    object["OpenBoxCount"] = OpenBoxCount;
    return object.dump();
}

std::optional<AutoOpenBoxData> AutoOpenBoxData::FromJson(std::string_view text, std::string* why) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object,
    // so the check below catches both bad syntax and valid JSON such as [1].
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) {
        if (why) {
            *why = "not a JSON object";
        }
        return std::nullopt;
    }
    AutoOpenBoxData data;
    // The chain stops at the first bad member, so `why` names that one. Fields already read sit in
    // the local `data` and are dropped with it.
    const bool read =
        ReadMember(object, "EquipRarityValue", data.EquipRarityValue, why) &&
        ReadMember(object, "EquipPropertiesFilter0Value", data.EquipPropertiesFilter0Value, why) &&
        ReadMember(object, "EquipPropertiesFilter1Value", data.EquipPropertiesFilter1Value, why) &&
        ReadMember(object, "Filter1Toggle", data.Filter1Toggle, why) &&
        ReadMember(object, "EquipPropertiesFilter2Value", data.EquipPropertiesFilter2Value, why) &&
        ReadMember(object, "EquipPropertiesFilter3Value", data.EquipPropertiesFilter3Value, why) &&
        ReadMember(object, "Filter2Toggle", data.Filter2Toggle, why) &&
        ReadMember(object, "Filter3Toggle", data.Filter3Toggle, why) &&
        ReadMember(object, "OpenBoxCount", data.OpenBoxCount, why);
    if (!read) {
        return std::nullopt;
    }
    return data;
}

} // namespace KestroCat::Model
