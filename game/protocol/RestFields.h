#pragma once

#include "game/model/JsonFields.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// Field reads of the REST answer records, one overload per field kind, with the model's
// rules: a missing key or null leaves the field, another kind of value is a ModelDecodeError;
// and the writes the server's side of the records shares.
class RestFields {
public:
    RestFields() = delete;

    static void Read(const nlohmann::json& object, const char* key, int32_t& field) {
        JsonFields::ReadInt(object, key, field);
    }
    static void Read(const nlohmann::json& object, const char* key, std::string& field) {
        JsonFields::ReadString(object, key, field);
    }
    static void Read(const nlohmann::json& object, const char* key, std::vector<std::string>& field) {
        JsonFields::ReadStringList(object, key, field);
    }
    static void Read(const nlohmann::json& object, const char* key, int64_t& field);
    static void Read(const nlohmann::json& object, const char* key, bool& field);
    static void Read(const nlohmann::json& object, const char* key, std::optional<int32_t>& field);
    static void Read(const nlohmann::json& object, const char* key, std::vector<double>& field);
    // A value the client only carries (never computes with): a text, or a number kept as its
    // JSON text, since account services send some of them either way.
    static void ReadCarriedText(const nlohmann::json& object, const char* key, std::string& field);

    template <class Record>
    static void Read(const nlohmann::json& object, const char* key, Record& field) {
        JsonFields::ReadRecord(object, key, field);
    }
    template <class Record>
    static void Read(const nlohmann::json& object, const char* key, std::vector<Record>& field) {
        JsonFields::ReadRecordList(object, key, field);
    }
    template <class Record>
    static void Read(const nlohmann::json& object, const char* key, std::optional<Record>& field) {
        Record record;
        if (JsonFields::ReadRecord(object, key, record)) {
            field = std::move(record);
        }
    }

    // The JSON of a field as the records write it: a record through its ToJson, a list item
    // by item, anything else as itself.
    template <class Field>
    static nlohmann::json Value(const Field& field) {
        if constexpr (requires { field.ToJson(); }) {
            return field.ToJson();
        } else {
            return field;
        }
    }
    template <class Item>
    static nlohmann::json Value(const std::vector<Item>& list) {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& item : list) {
            array.push_back(Value(item));
        }
        return array;
    }
    // An absent optional leaves its key out of the answer, as the server never sends it as null.
    template <class Field>
    static void WriteIfSet(nlohmann::json& object, const char* key, const std::optional<Field>& field) {
        if (field) {
            object[key] = Value(*field);
        }
    }
};

} // namespace KestroCat::Model
