#pragma once

#include "game/model/ModelDecodeError.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace KestroCat::Model {

// Typed reads of one record's keys. A missing key or null leaves the field as it is; unknown keys
// are never looked at; a value of another kind throws ModelDecodeError naming the key.
class JsonFields {
public:
    JsonFields() = delete;

    // Parses JSON text without ever throwing nlohmann's own exceptions.
    static nlohmann::json Parse(std::string_view text);

    // Throws unless `value` is an object; `what` names the record in the message.
    static void RequireObject(const nlohmann::json& value, std::string_view what);

    static void ReadInt(const nlohmann::json& object, const char* key, int32_t& field);
    static void ReadString(const nlohmann::json& object, const char* key, std::string& field);
    static void ReadStringList(const nlohmann::json& object, const char* key,
                               std::vector<std::string>& field);

    // Reads a nested record through its FromJson, reporting errors under `key`.
    template <typename Record>
    static bool ReadRecord(const nlohmann::json& object, const char* key, Record& field) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) {
            return false;
        }
        try {
            field = Record::FromJson(*found);
        } catch (const ModelDecodeError& error) {
            throw error.Within(key);
        }
        return true;
    }

    // Reads an array of records, reporting errors as "key[i].inner".
    template <typename Record>
    static bool ReadRecordList(const nlohmann::json& object, const char* key, std::vector<Record>& field) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) {
            return false;
        }
        if (!found->is_array()) {
            throw ModelDecodeError(key, std::string("expected an array, got ") + found->type_name());
        }
        std::vector<Record> records;
        records.reserve(found->size());
        for (size_t i = 0; i < found->size(); ++i) {
            try {
                records.push_back(Record::FromJson((*found)[i]));
            } catch (const ModelDecodeError& error) {
                throw error.Within(std::string(key) + "[" + std::to_string(i) + "]");
            }
        }
        field = std::move(records);
        return true;
    }
};

} // namespace KestroCat::Model
