#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine {

class SceneObject;

// A screen template: a JSON tree of objects, each with a name, an active flag, a rectangle,
// components by type name with their fields, and children. Fields that refer to objects of the
// template hold {"ref": "path/below/the/root"}. Loading checks the whole tree (JSON, types,
// field names, references); building sets every field before any component's Awake.
//
//   {"name": "Panel", "active": true,
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
//             "sizeDelta": [0, 0], "offsetMin": [0, 0], "offsetMax": [0, 0], "scale": [1, 1], "rotation": 0},
//    "components": [{"type": "Image", "color": "#2E3160"}],
//    "children": [ ... ]}
class Template {
public:
    // Both throw TemplateError naming the file.
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string fileName);
    static std::shared_ptr<const Template> LoadFile(const std::filesystem::path& path);

    const std::string& Name() const { return _name; }
    const std::string& FileName() const { return _fileName; }

    // A new tree under parent (a root of the current scene when null). Throws TemplateError when a
    // field value is wrong; nothing of the tree is left behind then.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;

    ~Template();

private:
    Template(nlohmann::ordered_json root, std::string fileName);
    void Validate() const;

    std::unique_ptr<const nlohmann::ordered_json> _root;
    std::string _fileName;
    std::string _name;
};

} // namespace Engine
