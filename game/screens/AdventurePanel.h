#pragma once

#include "framework/ui/BasePanel.h"
#include "game/model/RewardInfo.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Manager {
class AdventurePanelManager;
}

namespace KestroCat::Panel {

// The adventure screen: the shown chapter with its claimable reward, the level to attack with its
// rewards and, once a level is passed, the sweep offer for it; results appear in the success or
// failure view over it. All data and requests are the manager's. The screen exists only while
// the manager's data is loaded: it is opened after a successful load and destroyed on close,
// when the manager forgets the data. Main thread only.
class AdventurePanel : public KorvFramework::BasePanel {
    KC_COMPONENT(AdventurePanel)

public:
    // Loads the adventure, then opens the screen; nothing opens when the load fails.
    static void StartPanel();

    static Manager::AdventurePanelManager& Manager();

    void OnInit() override;
    void OnEnter() override;
    // Closes the screen as its close button does.
    void OnBack() override;

    void RefreshUI();
    void RefreshChapterUI();
    void RefreshAttackBtn();
    void RefreshSweepBtn();
    // Empties the list container (its template row at index 0 stays) and adds one row per reward.
    static void RefreshRewards(Engine::SceneObject* container, const std::vector<Model::RewardInfo>& list);

    void OnAttack(bool passed, const std::vector<Model::RewardInfo>& rewards);
    void OnSweep(bool passed, const std::vector<Model::RewardInfo>& rewards);
    void ShowSuccess(const std::vector<Model::RewardInfo>& rewards, const std::string& title);
    void ShowFail(const std::string& title);

private:
    void InitUI();
    static void OnCloseAction();

    // Bound by the template.
    Engine::Button* _closeBtn = nullptr;
    Engine::Button* _success = nullptr;
    Engine::Button* _fail = nullptr;
    Engine::Button* _failBtn = nullptr;
    Engine::Text* _chapterDesc = nullptr;
    Engine::Button* _claimBtn = nullptr;
    Engine::SceneObject* _chapterRewards = nullptr;
    Engine::Text* _levelTitle = nullptr;
    Engine::SceneObject* _levelRewards = nullptr;
    Engine::Button* _attackBtn = nullptr;
    Engine::Button* _sweepBtn = nullptr;
    Engine::Button* _attackLevelBtn = nullptr;
    Engine::Text* _attackLevelText = nullptr;
    Engine::Text* _sweepText = nullptr;
    Engine::Text* _sweepReward = nullptr;
    Engine::Text* _sweepPrice = nullptr;
    Engine::Text* _sweepLeft = nullptr;
    Engine::SceneObject* _successRewards = nullptr;
    Engine::Text* _successTitle = nullptr;
    Engine::Text* _failTitle = nullptr;
};

} // namespace KestroCat::Panel
