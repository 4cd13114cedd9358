#include "engine/resources/TemplateContext.h"

#include "engine/resources/TemplateError.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

SceneObject* TemplateContext::ResolveObject(const nlohmann::ordered_json& value) const {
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

void TemplateContext::Fail(const std::string& message) const {
    std::string where = _objectPath.empty() ? std::string() : " at '" + _objectPath + "'";
    if (!_component.empty()) {
        where += " in " + _component;
    }
    throw TemplateError(_fileName + ": " + message + where);
}

} // namespace Engine
