#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// One field value of a screen template, as the template holds it. A view: it is valid only while
// the template it came from is alive, which covers every field setter. The JSON type stays out of
// the component headers; sources that need the raw value include nlohmann/json.hpp and use Json().
class TemplateValue {
public:
    explicit TemplateValue(const nlohmann::ordered_json& json) : _json(&json) {}

    bool IsNull() const;
    bool IsArray() const;
    bool IsObject() const;
    // Elements of an array, members of an object; 0 for anything else.
    std::size_t Size() const;
    // An element of an array; index must be below Size().
    TemplateValue operator[](std::size_t index) const;
    // The elements of an array in order; empty for anything else.
    std::vector<TemplateValue> Elements() const;
    // The members of an object in template order; empty for anything else.
    std::vector<std::pair<std::string, TemplateValue>> Members() const;
    // The value as compact JSON text, for error messages.
    std::string Dump() const;

    const nlohmann::ordered_json& Json() const { return *_json; }

private:
    const nlohmann::ordered_json* _json;
};

} // namespace Engine
