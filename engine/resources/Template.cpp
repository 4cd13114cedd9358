/*
 * Checks a JSON tree once when a template is created, then builds scene objects from it as often
 * as asked. Parsing leads to the constructor, where the checker walks the tree and throws at the
 * first mistake, so a finished template has a known shape and the build code reads it without
 * testing again. Instantiating runs in three passes: create objects and components, set the
 * component fields, then complete Awake. Pending entries carry each component and its JSON from
 * the first pass to the later ones.
 */
#include "engine/resources/Template.h"

#include "engine/core/WeakPtr.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateError.h"
#include "engine/scene/SceneObject.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kNodeKeys[] = {"name", "active", "rect", "components", "children"};
constexpr std::string_view kRectKeys[] = {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta",
                                          "offsetMin", "offsetMax", "scale", "rotation"};

// Taking the array by reference lets N be deduced, so a key list can grow without a size to
// update.
template <std::size_t N>
bool Known(const std::string& key, const std::string_view (&keys)[N]) {
    for (std::string_view k : keys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

// Walks down from the root one name at a time; the root's own name is not part of the path. For
// "A/B" it finds child "A" of the root, cuts the path to "B", finds that below "A" and returns it.
// An empty path means the root itself.
const Json* FindNode(const Json& root, std::string_view path) {
    if (path.empty()) {
        return &root;
    }
    const Json* node = &root;
    while (true) {
        const std::size_t slash = path.find('/');
        // Without a slash the position is npos, and substr then takes the whole rest as the last
        // segment.
        const std::string_view segment = path.substr(0, slash);
        const Json* next = nullptr;
        if (node->contains("children")) {
            for (const Json& child : (*node)["children"]) {
                // The checker calls this while its own walk is still under way, so nodes further
                // on may be malformed; these tests skip them instead of throwing. Among siblings
                // with the same name the first one wins.
                if (child.is_object() && child.contains("name") && child["name"].is_string() &&
                    child["name"].get<std::string>() == segment) {
                    next = &child;
                    break;
                }
            }
        }
        // An empty segment, as in "A//B" or "A/", matches nothing.
        if (next == nullptr || segment.empty()) {
            return nullptr;
        }
        node = next;
        if (slash == std::string_view::npos) {
            return node;
        }
        path.remove_prefix(slash + 1);
    }
}

// A component that exists but has no fields set yet. The JSON pointer leads into the template's
// own tree, so an entry must not outlive the template. The object path starts below the root and
// is empty for the root.
struct PendingComponent {
    Component* component;
    const Json* json;
    std::string objectPath;
    std::string type;
};

// Walks the tree depth first and throws TemplateError at the first mistake. It keeps references to
// the root and the file name, so both must outlive it; Validate uses it as a temporary within one
// statement.
class Checker {
public:
    Checker(const Json& root, const std::string& file) : _root(root), _file(file) {}

    void Node(const Json& node, const std::string& path) {
        if (!node.is_object()) {
            Fail(path, "an object must be a JSON object");
        }
        // Unknown keys are errors, so a misspelt "childern" is reported instead of silently
        // ignored. A new key must be added to the list above as well as to the build code.
        for (const auto& [key, value] : node.items()) {
            if (!Known(key, kNodeKeys)) {
                Fail(path, "unknown key '" + key + "'");
            }
        }
        // The contains test has to come first: operator[] on a const JSON object requires that the
        // key exists.
        if (!node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty()) {
            Fail(path, "every object needs a non-empty \"name\"");
        }
        if (node.contains("active") && !node["active"].is_boolean()) {
            Fail(path, "\"active\" must be true or false");
        }
        if (node.contains("rect")) {
            const Json& rect = node["rect"];
            if (!rect.is_object()) {
                Fail(path, "\"rect\" must be an object");
            }
            for (const auto& [key, value] : rect.items()) {
                if (!Known(key, kRectKeys)) {
                    Fail(path, "unknown rectangle key '" + key + "'");
                }
                // "rotation" takes a single number; the other rectangle keys take exactly two,
                // which lets ReadPair index 0 and 1 unchecked.
                const bool ok = key == "rotation" ? value.is_number()
                                                  : value.is_array() && value.size() == 2 &&
                                                        value[0].is_number() && value[1].is_number();
                if (!ok) {
                    Fail(path, "rectangle key '" + key + "' must be " +
                                   (key == "rotation" ? "a number" : "[x, y]"));
                }
            }
        }
        if (node.contains("components")) {
            if (!node["components"].is_array()) {
                Fail(path, "\"components\" must be a list");
            }
            for (const Json& component : node["components"]) {
                Component(component, path);
            }
        }
        if (node.contains("children")) {
            if (!node["children"].is_array()) {
                Fail(path, "\"children\" must be a list");
            }
            for (const Json& child : node["children"]) {
                // The child has not been checked yet, so its name may be missing. "?" stands in
                // for it in the error path, and the call below then reports the actual mistake.
                const std::string name =
                    child.is_object() && child.contains("name") && child["name"].is_string()
                        ? child["name"].get<std::string>()
                        : "?";
                Node(child, path.empty() ? name : path + "/" + name);
            }
        }
    }

private:
    void Component(const Json& component, const std::string& path) {
        if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
            Fail(path, "every component needs a \"type\"");
        }
        const std::string type = component["type"].get<std::string>();
        const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type);
        if (info == nullptr) {
            Fail(path, "unknown component type '" + type + "'");
        }
        // A type can be registered without a create function; Build calls that function directly,
        // so such types must be stopped here.
        if (!info->create) {
            Fail(path, "component type '" + type + "' cannot be created on its own");
        }
        for (const auto& [key, value] : component.items()) {
            if (key == "type") {
                continue;
            }
            bool isReference = false;
            // Checks that the field exists and learns whether it holds references. Other values
            // are not checked here; their setters judge them during Instantiate.
            if (ComponentRegistry::Instance().FindField(type, key, &isReference) == nullptr) {
                Fail(path, "component type '" + type + "' has no field '" + key + "'");
            }
            if (isReference) {
                // A reference field may hold one reference or a list of them, and each list item
                // is checked by the same rule.
                if (value.is_array()) {
                    for (const Json& item : value) {
                        Reference(item, path, type, key);
                    }
                } else {
                    Reference(value, path, type, key);
                }
            }
        }
    }

    void Reference(const Json& value, const std::string& path, const std::string& type,
                   const std::string& field) {
        // Null is a valid reference to nothing, and ResolveObject returns a null pointer for it.
        if (value.is_null()) {
            return;
        }
        if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
            Fail(path, type + "." + field + " must be a reference {\"ref\": \"path\"}");
        }
        const std::string target = value["ref"].get<std::string>();
        // The search starts at the template's root, not at the object holding the field, so a
        // reference may point to a parent, a sibling or an object further down the file.
        if (FindNode(_root, target) == nullptr) {
            Fail(path,
                 type + "." + field + ": the reference '" + target + "' names no object of the template");
        }
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw TemplateError(_file + ": " + message +
                            (path.empty() ? " (at the root)" : " (at '" + path + "')"));
    }

    const Json& _root;
    const std::string& _file;
};

Vector2 ReadPair(const Json& v) {
    return {v[0].get<float>(), v[1].get<float>()};
}

// Applies just the keys present and leaves the rest of the rectangle as it was created. The
// setters run in the order written here, whatever the order in the file: if both are given,
// "sizeDelta" is applied before "offsetMin" and "offsetMax".
void ApplyRect(RectTransform& rect, const Json& r) {
    if (r.contains("anchorMin")) {
        rect.SetAnchorMin(ReadPair(r["anchorMin"]));
    }
    if (r.contains("anchorMax")) {
        rect.SetAnchorMax(ReadPair(r["anchorMax"]));
    }
    if (r.contains("pivot")) {
        rect.SetPivot(ReadPair(r["pivot"]));
    }
    if (r.contains("anchoredPosition")) {
        rect.SetAnchoredPosition(ReadPair(r["anchoredPosition"]));
    }
    if (r.contains("sizeDelta")) {
        rect.SetSizeDelta(ReadPair(r["sizeDelta"]));
    }
    if (r.contains("offsetMin")) {
        rect.SetOffsetMin(ReadPair(r["offsetMin"]));
    }
    if (r.contains("offsetMax")) {
        rect.SetOffsetMax(ReadPair(r["offsetMax"]));
    }
    if (r.contains("scale")) {
        rect.SetLocalScale(ReadPair(r["scale"]));
    }
    if (r.contains("rotation")) {
        rect.SetLocalRotation(r["rotation"].get<float>());
    }
}

// Creates the object, then its components, then its children, so pending entries list a parent's
// components before those of its children. It relies on the checker for names, value types and
// creatable component types.
SceneObject* Build(const Json& node, SceneObject* parent, const std::string& path,
                   std::vector<PendingComponent>& out) {
    SceneObject* object = SceneObject::Create(node["name"].get<std::string>(), parent);
    if (node.contains("active")) {
        object->SetActive(node["active"].get<bool>());
    }
    if (node.contains("rect")) {
        ApplyRect(object->GetRectTransform(), node["rect"]);
    }
    if (node.contains("components")) {
        for (const Json& component : node["components"]) {
            const std::string type = component["type"].get<std::string>();
            Component* created = ComponentRegistry::Instance().Find(type)->create(*object);
            // Fields wait until the whole tree exists, because a reference may name an object that
            // is built later.
            out.push_back({created, &component, path, type});
        }
    }
    if (node.contains("children")) {
        for (const Json& child : node["children"]) {
            const std::string name = child["name"].get<std::string>();
            Build(child, object, path.empty() ? name : path + "/" + name, out);
        }
    }
    return object;
}

} // namespace

// The tree and file name are stored first because Validate reads both. The name is taken after it,
// once "name" is known to be a non-empty string. If validation throws, no template comes into
// being.
Template::Template(nlohmann::ordered_json root, std::string fileName)
    : _root(std::make_unique<const Json>(std::move(root))), _fileName(std::move(fileName)) {
    Validate();
    _name = (*_root)["name"].get<std::string>();
}

// Defined here because the header merely forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
Template::~Template() = default;

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string fileName) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw TemplateError(fileName + ": invalid JSON: " + e.what());
    }
    // The constructor is private, so make_shared cannot call it.
    return std::shared_ptr<const Template>(new Template(std::move(root), std::move(fileName)));
}

std::shared_ptr<const Template> Template::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw TemplateError(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

void Template::Validate() const {
    Checker(*_root, _fileName).Node(*_root, "");
}

SceneObject* Template::Instantiate(SceneObject* parent) const {
    std::vector<PendingComponent> pending;
    SceneObject* root = Build(*_root, parent, "", pending);
    // The context resolves references against this new tree, so two instances of one template
    // refer to their own objects.
    TemplateContext context(_fileName, *root);
    try {
        for (const PendingComponent& p : pending) {
            // For a root named "Panel" and the path "Body/Title", errors name "Panel/Body/Title".
            context.SetLocation(p.objectPath.empty() ? root->Name() : root->Name() + "/" + p.objectPath,
                                p.type);
            // The ordered JSON type keeps keys as written, so setters run in file order. "type" is
            // skipped because it selects the component and is no field.
            for (const auto& [key, value] : p.json->items()) {
                if (key != "type") {
                    (*ComponentRegistry::Instance().FindField(p.type, key))(*p.component,
                                                                            TemplateValue(value), context);
                }
            }
        }
    } catch (...) {
        // A setter may throw halfway through, so the partly filled tree is removed before the
        // error goes on to the caller.
        SceneObject::DestroyImmediate(root);
        throw;
    }
    // Awake runs component code that may destroy objects of this tree. Weak pointers to the root
    // and the components are therefore taken before the first Awake, while the raw pointers are
    // still good.
    WeakPtr<SceneObject> alive(root);
    std::vector<WeakPtr<Component>> components;
    components.reserve(pending.size());
    for (const PendingComponent& p : pending) {
        components.emplace_back(p.component);
    }
    for (const WeakPtr<Component>& component : components) {
        if (Component* c = component.Get()) {
            SceneObject::CompleteAwake(*c);
        }
    }
    // Null if an Awake destroyed the root, so callers must be ready for that.
    return alive.Get();
}

} // namespace Engine
