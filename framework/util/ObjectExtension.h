#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace KorvFramework::Extensions {

class ObjectExtension {
public:
    ObjectExtension() = delete;

    using Table = std::map<std::string, nlohmann::json>;

    // The object written as JSON (through its to_json) and read back as a table from key
    // to value. std::invalid_argument when it is not written as a JSON object.
    template <class T>
    static Table ModelToDic(const T& obj) {
        const nlohmann::json json = obj;
        if (json.is_null()) {
            return {};
        }
        if (!json.is_object()) {
            throw std::invalid_argument("ModelToDic: the value is not written as a JSON object");
        }
        return json.get<Table>();
    }

    // An empty table for no object.
    template <class T>
    static Table ModelToDic(const T* obj) {
        return obj == nullptr ? Table{} : ModelToDic(*obj);
    }
};

} // namespace KorvFramework::Extensions
