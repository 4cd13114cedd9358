#pragma once

#include "framework/ui/BasePanel.h"
#include "game/features/tasks/MainlineTaskUIData.h"
#include "game/model/Equipment.h"

#include <array>
#include <string>

namespace Engine {
class Image;
class SceneObject;
class Slider;
class Text;
} // namespace Engine

namespace KestroCat::Model {
struct ErrorMsg;
}

namespace KestroCat::Panel {

// The home screen: the player's top bar, the twelve worn slots and the ten attribute totals,
// the box and the entries to the other screens. It drives the core loop and redraws itself
// from the game's events. Main thread only.
class KestroCatMainPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(KestroCatMainPanel)

public:
    static constexpr double ShortToastSeconds = 1;
    static constexpr double UnlockToastSeconds = 3;
    static constexpr int FirstAutoOpenTaskId = 48;

    void Awake() override;
    void OnInit() override;
    void OnEnter() override;
    void OnDestroy() override;
    // The home screen stays: the back key never closes it.
    void OnBack() override {}

    void RefreshAll();
    void RefreshTopBar();
    void RefreshEquipmentGrid();
    void RefreshAttributes();
    void RefreshTaskButton(const Model::MainlineTaskUIData& data);
    void RefreshBoxState();

    // The text shown as the player's name for a union identifier.
    static std::string PlayerName(const std::string& unionId);

private:
    void Bind();
    void AttachButtons();
    void RegisterListeners();
    void UnregisterListeners();

    void OnBoxButton();
    void OnOpenedBoxButton();
    void OnAutoOpenButton();
    void OnSlotClicked(const Model::EquipmentPtr& equipment);
    void RefreshSlot(int index);

    void OnOpenBox(const Model::EquipmentPtr& equipment);
    void OnWear(const Model::EquipmentPtr& equipment);
    void OnBaseUserInfoChange(const std::string& payload);
    void OnError(const Model::ErrorMsg& error);

    Engine::SceneObject* _root = nullptr;
    Engine::Text* _nameText = nullptr;
    Engine::Text* _levelText = nullptr;
    Engine::Text* _coinText = nullptr;
    Engine::Text* _gemText = nullptr;
    Engine::Slider* _progressSlider = nullptr;
    Engine::Text* _progressText = nullptr;
    std::array<Engine::Text*, 10> _attributeTexts{};
    Engine::SceneObject* _equipGrid = nullptr;
    Engine::SceneObject* _shopBtn = nullptr;
    Engine::SceneObject* _taskButton = nullptr;
    Engine::SceneObject* _taskLight = nullptr;
    Engine::SceneObject* _boxButton = nullptr;
    Engine::SceneObject* _boxOpenButton = nullptr;
    Engine::Image* _boxOpenIcon = nullptr;
    Engine::Text* _boxCountText = nullptr;
    Engine::Text* _boxLevelText = nullptr;
    Engine::SceneObject* _boxLevelRedPoint = nullptr;
    Engine::SceneObject* _autoOpenBtn = nullptr;
    bool _listening = false;
};

} // namespace KestroCat::Panel
