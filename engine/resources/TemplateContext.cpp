/*
 * Helps field setters while a template is built: it turns reference values into objects of the new
 * tree and raises errors that say where the build stands. The location used in messages is
 * whatever was set last, so it has to be updated before the setters of the next component run.
 */
#include "engine/resources/TemplateContext.h"

#include "engine/resources/TemplateError.h"
#include "engine/resources/TemplateValue.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace Engine {

SceneObject* TemplateContext::ResolveObject(const TemplateValue& field) const {
    const nlohmann::ordered_json& value = field.Json();
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
        Fail("expected a reference {\"ref\": \"path/below/the/root\"}");
    }
    const std::string path = value["ref"].get<std::string>();
    if (path.empty()) {
        return &_root;
    }
    SceneObject* found = _root.Find(path);
    if (found == nullptr) {
        Fail("the reference '" + path + "' names no object of the template");
    }
    return found;
}

// Reads "ref" without testing for it, so call this only after ResolveObject has returned an object
// for the same value.
void TemplateContext::FailMissingComponent(const TemplateValue& reference) const {
    Fail("the reference '" + reference.Json()["ref"].get<std::string>() +
         "' has no component of the expected type");
}

// With both parts set, the text reads "a.json: message at 'Panel/Title' in Image"; an empty part
// is left out.
void TemplateContext::Fail(const std::string& message) const {
    std::string where = _objectPath.empty() ? std::string() : " at '" + _objectPath + "'";
    if (!_component.empty()) {
        where += " in " + _component;
    }
    throw TemplateError(_fileName + ": " + message + where);
}

} // namespace Engine
