#include "game/protocol/RestFields.h"

#include <cmath>
#include <limits>

namespace KestroCat::Model {

namespace {

const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

} // namespace

void RestFields::Read(const nlohmann::json& object, const char* key, int64_t& field) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) {
        return;
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            throw ModelDecodeError(key, "integer out of range");
        }
        field = static_cast<int64_t>(number);
        return;
    }
    if (value->is_number_integer()) {
        field = value->get<int64_t>();
        return;
    }
    throw ModelDecodeError(key, std::string("expected an integer, got ") + value->type_name());
}

void RestFields::ReadCarriedText(const nlohmann::json& object, const char* key, std::string& field) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) {
        return;
    }
    if (value->is_string()) {
        field = value->get<std::string>();
        return;
    }
    if (value->is_number()) {
        field = value->dump();
        return;
    }
    throw ModelDecodeError(key, std::string("expected a text or a number, got ") + value->type_name());
}

void RestFields::Read(const nlohmann::json& object, const char* key, bool& field) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_boolean()) {
        throw ModelDecodeError(key, std::string("expected a boolean, got ") + value->type_name());
    }
    field = value->get<bool>();
}

void RestFields::Read(const nlohmann::json& object, const char* key, std::optional<int32_t>& field) {
    if (Find(object, key) == nullptr) {
        return;
    }
    int32_t number = 0;
    JsonFields::ReadInt(object, key, number);
    field = number;
}

void RestFields::Read(const nlohmann::json& object, const char* key, std::vector<double>& field) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_array()) {
        throw ModelDecodeError(key, std::string("expected an array, got ") + value->type_name());
    }
    std::vector<double> numbers;
    numbers.reserve(value->size());
    for (size_t i = 0; i < value->size(); ++i) {
        const auto& item = (*value)[i];
        if (!item.is_number()) {
            throw ModelDecodeError(std::string(key) + "[" + std::to_string(i) + "]",
                                   std::string("expected a number, got ") + item.type_name());
        }
        numbers.push_back(item.get<double>());
    }
    field = std::move(numbers);
}

} // namespace KestroCat::Model
