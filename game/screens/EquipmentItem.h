#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "game/model/Equipment.h"

#include <functional>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::UI {

// One cell of the worn-equipment grid: the slot's placeholder or the worn piece with its level.
class EquipmentItem : public Engine::Component {
    KC_COMPONENT(EquipmentItem)

public:
    using ClickAction = std::function<void(const Model::EquipmentPtr&)>;

    Engine::Button* actionBtn = nullptr;
    Engine::Image* bg = nullptr;
    // The placeholder's and the worn piece's groups, each an icon and a line.
    Engine::SceneObject* notGO = nullptr;
    Engine::Image* notIcon = nullptr;
    Engine::Text* notDesc = nullptr;
    Engine::SceneObject* haveGO = nullptr;
    Engine::Image* haveIcon = nullptr;
    Engine::Text* haveDesc = nullptr;

    void Awake() override;
    void SetData(Model::EquipmentPtr equipment);
    void SetAction(ClickAction clickAction) { _clickAction = std::move(clickAction); }
    bool IsLevel0() const { return !_equipment || _equipment->Level() <= 0; }
    const Model::EquipmentPtr& Equipment() const { return _equipment; }

private:
    Model::EquipmentPtr _equipment;
    ClickAction _clickAction;
};

} // namespace KestroCat::UI
