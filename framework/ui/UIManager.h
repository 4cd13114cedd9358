#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/scene/SceneObject.h"
#include "framework/resources/UIPanelTemplateResourceManager.h"
#include "framework/ui/BasePanel.h"

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace KorvFramework {

// Shows screens built from templates on the scene's interface root, one live instance per panel
// type, keyed by the type's simple name (also its template's name). A panel whose object was
// destroyed (a scene change, a close) is noticed and rebuilt by the next ShowPanel. Main thread.
class UIManager {
public:
    // Registers the framework's template-only widgets (RegisterFrameworkComponents), which every
    // screen's template may name.
    explicit UIManager(UIPanelTemplateResourceManager& resourceManager);

    void SetTransform(Engine::SceneObject* root) { _cachedTransform = root; }
    // The interface root: the one set, else the object named "Canvas" with a canvas; null (and an
    // error line) when there is none.
    Engine::SceneObject* GetCachedTransform();

    // Builds the panel on first use, puts it on top of its parent (the root when none is given),
    // filling it, and shows it. Null when there is no root or the template is missing or lacks T.
    template <class T>
    T* ShowPanel(Engine::SceneObject* parentTransform = nullptr, std::string_view pathName = "");
    template <class T>
    void HidePanel() {
        HidePanel(PanelName<T>());
    }
    void HideAllPanels();
    // Hides the panel; with destroy, also forgets and destroys it.
    template <class T>
    void ClosePanel(bool destroy) {
        ClosePanel(PanelName<T>(), destroy);
    }
    // A fresh object from the template named after T, on top of the root; not tracked, so every
    // call makes another one.
    template <class T>
    Engine::SceneObject* ShowUI(std::string_view pathName = "") {
        return ShowUI(PanelName<T>(), pathName);
    }

    // The simple name of a type: what follows the last "::" or ".".
    static std::string_view SimpleName(std::string_view typeName);
    template <class T>
    static std::string_view PanelName() {
        return SimpleName(T::kTypeName);
    }

    // By name, for the templates above.
    BasePanel* ShowPanel(std::string_view panelName, Engine::SceneObject* parentTransform,
                         std::string_view pathName, BasePanel* (*takePanel)(Engine::SceneObject&));
    void HidePanel(std::string_view panelName);
    void ClosePanel(std::string_view panelName, bool destroy);
    Engine::SceneObject* ShowUI(std::string_view name, std::string_view pathName);

    // The live panel of that name, or null.
    BasePanel* FindPanel(std::string_view panelName) const;

    // The shown panel drawn above every other shown panel under the root (a panel placed inside
    // another one is above it), or null.
    BasePanel* TopPanel() const;
    // Gives the top panel its back action (OnBack). False when no panel is shown, or when an object
    // from ShowUI (such as a loading overlay) is shown above it: what covers the screen is not a
    // panel, so nothing is closed under it.
    bool Back();

private:
    using PanelTable = std::map<std::string, Engine::WeakPtr<BasePanel>, std::less<>>;

    static bool IsGone(const Engine::WeakPtr<BasePanel>& panel);
    // Sibling indices from the root down to the object; a later key is drawn later (above). Empty
    // when the object is not below the root.
    static std::vector<std::size_t> DrawOrder(const Engine::SceneObject& object,
                                              const Engine::SceneObject& root);
    static void PlaceOnTop(Engine::SceneObject& object, Engine::SceneObject& parent);
    Engine::SceneObject* Instantiate(std::string_view name, std::string_view pathName,
                                     Engine::SceneObject& parent);

    UIPanelTemplateResourceManager& _resourceManager;
    Engine::WeakPtr<Engine::SceneObject> _cachedTransform;
    PanelTable _panelDict;
    // What ShowUI made, for Back to know what covers the panels.
    std::vector<Engine::WeakPtr<Engine::SceneObject>> _uiObjects;
};

template <class T>
T* UIManager::ShowPanel(Engine::SceneObject* parentTransform, std::string_view pathName) {
    static_assert(std::is_base_of_v<BasePanel, T>, "ShowPanel takes BasePanel types");
    BasePanel* panel =
        ShowPanel(PanelName<T>(), parentTransform, pathName,
                  [](Engine::SceneObject& object) -> BasePanel* { return object.GetComponent<T>(); });
    return dynamic_cast<T*>(panel);
}

} // namespace KorvFramework
