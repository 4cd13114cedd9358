#pragma once

#include <string>
#include <utility>

namespace Engine {

class SceneObject;
class TemplateValue;

// What a field setter needs while a template is built: the new tree, to resolve references to its
// objects, and where it is, to name it in errors.
class TemplateContext {
public:
    TemplateContext(std::string fileName, SceneObject& root) : _fileName(std::move(fileName)), _root(root) {}

    const std::string& FileName() const { return _fileName; }
    SceneObject& Root() const { return _root; }
    void SetLocation(std::string objectPath, std::string component) {
        _objectPath = std::move(objectPath);
        _component = std::move(component);
    }

    // {"ref": "A/B"} below the template's root ("" is the root); throws TemplateError if there is none.
    SceneObject* ResolveObject(const TemplateValue& value) const;
    // Throws TemplateError: the reference (ResolveObject found its object) lacks the wanted component.
    [[noreturn]] void FailMissingComponent(const TemplateValue& reference) const;
    // Throws TemplateError naming the file, object and component being built.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    std::string _fileName;
    SceneObject& _root;
    std::string _objectPath;
    std::string _component;
};

} // namespace Engine
