/*
 * Reads typed values out of parsed JSON and turns each mismatch into a ModelDecodeError that
 * carries the key. A record first checks that it holds an object, then reads its keys one by one
 * into fields that already have defaults. A field is written only after its value has passed the
 * checks, so a failed read leaves it unchanged.
 */
#include "game/model/JsonFields.h"

#include <limits>

namespace KestroCat::Model {

namespace {

const char* KindName(const nlohmann::json& value) {
    return value.type_name();
}

} // namespace

nlohmann::json JsonFields::Parse(std::string_view text) {
    // Without exceptions, a syntax error yields a discarded value instead of a parse_error.
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        throw ModelDecodeError("", "not valid JSON");
    }
    return value;
}

// Must run before the reads: find() on a non-object just returns end(), so an array would
// otherwise decode as a record of defaults.
void JsonFields::RequireObject(const nlohmann::json& value, std::string_view what) {
    if (!value.is_object()) {
        throw ModelDecodeError("", std::string(what) + " must be an object, got " + KindName(value));
    }
}

void JsonFields::ReadInt(const nlohmann::json& object, const char* key, int32_t& field) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return;
    }
    // Unsigned values are tested first because is_number_integer() is true for them too. Read as
    // int64, 18446744073709551615 would wrap to -1 and pass the range check below.
    if (found->is_number_unsigned()) {
        const auto value = found->get<uint64_t>();
        if (value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            field = static_cast<int32_t>(value);
            return;
        }
        throw ModelDecodeError(key, "integer out of range");
    }
    if (found->is_number_integer()) {
        const auto value = found->get<int64_t>();
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            field = static_cast<int32_t>(value);
            return;
        }
        throw ModelDecodeError(key, "integer out of range");
    }
    // Floating-point numbers end here as well, so 3.0 is rejected rather than truncated.
    throw ModelDecodeError(key, std::string("expected an integer, got ") + KindName(*found));
}

void JsonFields::ReadString(const nlohmann::json& object, const char* key, std::string& field) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return;
    }
    if (!found->is_string()) {
        throw ModelDecodeError(key, std::string("expected a string, got ") + KindName(*found));
    }
    field = found->get_ref<const std::string&>();
}

void JsonFields::ReadStringList(const nlohmann::json& object, const char* key,
                                std::vector<std::string>& field) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return;
    }
    if (!found->is_array()) {
        throw ModelDecodeError(key, std::string("expected an array, got ") + KindName(*found));
    }
    // Filled aside and moved in at the end, so a bad item halfway through does not leave a partial
    // list in the field.
    std::vector<std::string> items;
    items.reserve(found->size());
    for (size_t i = 0; i < found->size(); ++i) {
        const auto& item = (*found)[i];
        if (!item.is_string()) {
            throw ModelDecodeError(std::string(key) + "[" + std::to_string(i) + "]",
                                   std::string("expected a string, got ") + KindName(item));
        }
        items.push_back(item.get_ref<const std::string&>());
    }
    field = std::move(items);
}

} // namespace KestroCat::Model
