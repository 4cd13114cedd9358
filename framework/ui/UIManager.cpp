#include "framework/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateError.h"
#include "engine/ui/Canvas.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/ui/FrameworkComponents.h"

#include <algorithm>
#include <vector>

namespace KorvFramework {

UIManager::UIManager(UIPanelTemplateResourceManager& resourceManager) : _resourceManager(resourceManager) {
    RegisterFrameworkComponents();
}

namespace {

constexpr std::string_view kRootName = "Canvas";

void LogMissingPanel(std::string_view panelName) {
    Engine::Log::Error("找不到脚本: {}", panelName);
}

} // namespace

std::string_view UIManager::SimpleName(std::string_view typeName) {
    const size_t colon = typeName.rfind("::");
    if (colon != std::string_view::npos) {
        typeName.remove_prefix(colon + 2);
    }
    const size_t dot = typeName.rfind('.');
    if (dot != std::string_view::npos) {
        typeName.remove_prefix(dot + 1);
    }
    return typeName;
}

Engine::SceneObject* UIManager::GetCachedTransform() {
    if (Engine::SceneObject* cached = _cachedTransform.Get(); cached != nullptr && !cached->IsDestroying()) {
        return cached;
    }
    Engine::SceneObject* found = Extensions::SceneObjectExtension::FindActive(kRootName);
    if (found == nullptr) {
        Engine::Log::Error("Cannot find Canvas");
        return nullptr;
    }
    if (found->GetComponent<Engine::Canvas>() == nullptr) {
        Engine::Log::Error("Cannot Canvas Component");
        return nullptr;
    }
    Engine::Log::Warning("[UIManager] the interface root was looked up by name: {}", found->Path());
    _cachedTransform = found;
    return found;
}

bool UIManager::IsGone(const Engine::WeakPtr<BasePanel>& panel) {
    const BasePanel* live = panel.Get();
    return live == nullptr || live->IsDestroying() || live->GetSceneObject()->IsDestroying();
}

BasePanel* UIManager::FindPanel(std::string_view panelName) const {
    auto it = _panelDict.find(panelName);
    return it == _panelDict.end() || IsGone(it->second) ? nullptr : it->second.Get();
}

void UIManager::PlaceOnTop(Engine::SceneObject& object, Engine::SceneObject& parent) {
    // The panel keeps its local layout, not its place on screen, and fills its new parent.
    object.SetParent(&parent);
    Engine::RectTransform& rect = object.GetRectTransform();
    rect.SetAsLastSibling();
    rect.SetLocalPosition(Engine::Vector2::Zero());
    rect.SetLocalScale(Engine::Vector2::One());
    rect.SetOffsetMin(Engine::Vector2::Zero());
    rect.SetOffsetMax(Engine::Vector2::Zero());
}

Engine::SceneObject* UIManager::Instantiate(std::string_view name, std::string_view pathName,
                                            Engine::SceneObject& parent) {
    std::shared_ptr<const Engine::Template> panelTemplate = _resourceManager.Get(name, pathName);
    if (!panelTemplate) {
        return nullptr;
    }
    try {
        return panelTemplate->Instantiate(&parent);
    } catch (const Engine::TemplateError& e) {
        Engine::Log::Error("{}", e.what());
        return nullptr;
    }
}

BasePanel* UIManager::ShowPanel(std::string_view panelName, Engine::SceneObject* parentTransform,
                                std::string_view pathName, BasePanel* (*takePanel)(Engine::SceneObject&)) {
    KC_VERIFY_MAIN_THREAD("UIManager::ShowPanel");
    Engine::SceneObject* root = GetCachedTransform();
    if (root == nullptr) {
        return nullptr;
    }
    Engine::SceneObject* parent = parentTransform != nullptr ? parentTransform : root;
    auto it = _panelDict.find(panelName);
    if (it != _panelDict.end() && IsGone(it->second)) {
        _panelDict.erase(it);
        it = _panelDict.end();
    }
    BasePanel* panel = it != _panelDict.end() ? it->second.Get() : nullptr;
    if (panel == nullptr) {
        Engine::SceneObject* object = Instantiate(panelName, pathName, *parent);
        if (object == nullptr) {
            return nullptr;
        }
        panel = takePanel(*object);
        if (panel == nullptr) {
            // Nothing would ever track or show this object again.
            Engine::SceneObject::Destroy(object);
        } else {
            _panelDict.emplace(std::string(panelName), panel);
        }
    }
    if (panel == nullptr) {
        LogMissingPanel(panelName);
        return nullptr;
    }
    PlaceOnTop(*panel->GetSceneObject(), *parent);
    panel->OnEnter();
    return panel;
}

void UIManager::HidePanel(std::string_view panelName) {
    KC_VERIFY_MAIN_THREAD("UIManager::HidePanel");
    if (BasePanel* panel = FindPanel(panelName)) {
        panel->OnExit();
        return;
    }
    LogMissingPanel(panelName);
}

void UIManager::HideAllPanels() {
    KC_VERIFY_MAIN_THREAD("UIManager::HideAllPanels");
    // A panel's OnExit may show or close others; work on a snapshot.
    std::vector<Engine::WeakPtr<BasePanel>> panels;
    for (auto it = _panelDict.begin(); it != _panelDict.end();) {
        if (IsGone(it->second)) {
            it = _panelDict.erase(it);
        } else {
            panels.push_back(it->second);
            ++it;
        }
    }
    for (const auto& panel : panels) {
        if (!IsGone(panel)) {
            panel->OnExit();
        }
    }
}

void UIManager::ClosePanel(std::string_view panelName, bool destroy) {
    KC_VERIFY_MAIN_THREAD("UIManager::ClosePanel");
    auto it = _panelDict.find(panelName);
    if (it == _panelDict.end()) {
        return;
    }
    if (IsGone(it->second)) {
        _panelDict.erase(it);
        return;
    }
    Engine::WeakPtr<BasePanel> panel = it->second;
    panel->OnExit();
    if (!destroy) {
        return;
    }
    if (auto again = _panelDict.find(panelName); again != _panelDict.end() && again->second == panel) {
        _panelDict.erase(again);
    }
    if (!IsGone(panel)) {
        panel->DestroyPanel();
    }
}

Engine::SceneObject* UIManager::ShowUI(std::string_view name, std::string_view pathName) {
    KC_VERIFY_MAIN_THREAD("UIManager::ShowUI");
    Engine::SceneObject* root = GetCachedTransform();
    if (root == nullptr) {
        return nullptr;
    }
    Engine::SceneObject* object = Instantiate(name, pathName, *root);
    if (object != nullptr) {
        PlaceOnTop(*object, *root);
        std::erase_if(_uiObjects, [](const Engine::WeakPtr<Engine::SceneObject>& o) {
            return o.Get() == nullptr || o->IsDestroying();
        });
        _uiObjects.emplace_back(object);
    }
    return object;
}

std::vector<std::size_t> UIManager::DrawOrder(const Engine::SceneObject& object,
                                              const Engine::SceneObject& root) {
    std::vector<std::size_t> order;
    const Engine::SceneObject* p = &object;
    for (; p != nullptr && p != &root; p = p->Parent()) {
        order.push_back(p->SiblingIndex());
    }
    if (p == nullptr) {
        return {};
    }
    std::reverse(order.begin(), order.end());
    return order;
}

BasePanel* UIManager::TopPanel() const {
    const Engine::SceneObject* root = _cachedTransform.Get();
    if (root == nullptr || root->IsDestroying()) {
        return nullptr;
    }
    BasePanel* top = nullptr;
    std::vector<std::size_t> topOrder;
    for (const auto& [name, handle] : _panelDict) {
        if (IsGone(handle) || !handle->IsShowing() || !handle->GetSceneObject()->ActiveInHierarchy()) {
            continue;
        }
        std::vector<std::size_t> order = DrawOrder(*handle->GetSceneObject(), *root);
        if (!order.empty() && (top == nullptr || topOrder < order)) {
            top = handle.Get();
            topOrder = std::move(order);
        }
    }
    return top;
}

bool UIManager::Back() {
    KC_VERIFY_MAIN_THREAD("UIManager::Back");
    BasePanel* top = TopPanel();
    if (top == nullptr) {
        return false;
    }
    const std::vector<std::size_t> topOrder = DrawOrder(*top->GetSceneObject(), *_cachedTransform.Get());
    for (const auto& handle : _uiObjects) {
        const Engine::SceneObject* object = handle.Get();
        if (object != nullptr && !object->IsDestroying() && object->ActiveInHierarchy() &&
            topOrder < DrawOrder(*object, *_cachedTransform.Get())) {
            return false;
        }
    }
    top->OnBack();
    return true;
}

} // namespace KorvFramework
