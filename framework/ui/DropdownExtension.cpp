#include "framework/ui/DropdownExtension.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"

namespace KorvFramework {

void DropdownExtension::Awake() {
    _dropdown = GetSceneObject()->GetComponent<Engine::Dropdown>();
    _arrow = GetSceneObject()->Find(ArrowName);
}

void DropdownExtension::Update() {
    Engine::Dropdown* dropdown = _dropdown.Get();
    Engine::SceneObject* arrow = _arrow.Get();
    if (dropdown == nullptr || arrow == nullptr) {
        return;
    }
    _showDropdownList = dropdown->IsExpanded();
    arrow->GetRectTransform().SetLocalRotation(_showDropdownList ? _rot.z : 0);
}

KC_COMPONENT_FIELDS(DropdownExtension) {}

} // namespace KorvFramework
