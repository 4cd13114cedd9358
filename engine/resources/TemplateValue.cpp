/*
 * Gives field setters read access to a JSON value through a pointer, without copying the value.
 * Elements and members are handed out as further views into the same tree.
 */
#include "engine/resources/TemplateValue.h"

#include <nlohmann/json.hpp>

namespace Engine {

bool TemplateValue::IsNull() const {
    return _json->is_null();
}

bool TemplateValue::IsArray() const {
    return _json->is_array();
}

bool TemplateValue::IsObject() const {
    return _json->is_object();
}

std::size_t TemplateValue::Size() const {
    // The JSON library reports size 1 for a plain number or string, so the type is tested first to
    // give 0 there.
    return _json->is_array() || _json->is_object() ? _json->size() : 0;
}

TemplateValue TemplateValue::operator[](std::size_t index) const {
    return TemplateValue((*_json)[index]);
}

std::vector<TemplateValue> TemplateValue::Elements() const {
    std::vector<TemplateValue> out;
    if (_json->is_array()) {
        out.reserve(_json->size());
        for (const auto& item : *_json) {
            out.emplace_back(item);
        }
    }
    return out;
}

// Keys are copied into the result, while the values still point into the template.
std::vector<std::pair<std::string, TemplateValue>> TemplateValue::Members() const {
    std::vector<std::pair<std::string, TemplateValue>> out;
    if (_json->is_object()) {
        out.reserve(_json->size());
        for (const auto& [key, value] : _json->items()) {
            out.emplace_back(key, TemplateValue(value));
        }
    }
    return out;
}

std::string TemplateValue::Dump() const {
    return _json->dump();
}

} // namespace Engine
