#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "framework/ui/BasePanel.h"
#include "game/features/boxclock/BoxClock.h"
#include "game/features/tasks/MainlineTaskUIData.h"
#include "game/model/Equipment.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Tween;
class Image;
class SceneObject;
class Slider;
class Text;
} // namespace Engine

namespace KestroCat::Model {
struct ErrorMsg;
struct FinishTask;
} // namespace KestroCat::Model

namespace KestroCat::Panel {

// The home screen: the player's top bar, the twelve worn slots and the ten attribute totals,
// the box and the entries to the other screens. It drives the core loop and redraws itself
// from the game's events. Main thread only.
class KestroCatMainPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(KestroCatMainPanel)

public:
    static constexpr int FirstAutoOpenTaskId = 48;
    // A currency counter that goes up counts from its old value for this long (motion on).
    static constexpr float CountUpSeconds = 0.5f;
    // Where a sale's "+gold" starts rising, from the box's centre (it ends just above the lid), and the
    // icon beside it.
    static constexpr Engine::Vector2 SaleGoldOffset{0, 40};
    static constexpr const char* SaleGoldIcon = "Common/RewardIcon4";

    // The device store's keys of the box clock's memory.
    static constexpr const char* BoxCountKey = "BOX_CLOCK_COUNT";
    static constexpr const char* NextBoxKey = "BOX_CLOCK_NEXT_AT";
    static constexpr const char* WhileAwayTerm = "Boxes/WhileAway";
    static constexpr const char* NextBoxTerm = "Boxes/NextIn";

    void Awake() override;
    void OnInit() override;
    void OnEnter() override;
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
    // A number on screen that counts up to a higher value while motion is on.
    struct Counter {
        Engine::Text* text = nullptr;
        int64_t target = -1;
        double shown = 0;
        std::shared_ptr<Engine::Tween> tween;
    };
    void ShowCount(Counter& counter, int64_t value);
    static void WriteCount(Counter& counter, double value);
    // Feedback of what just happened, drawn over the screen.
    void PlayLevelUp(int32_t level);
    void PlaySaleGold(int64_t gold);
    void PlayTaskReward(const std::optional<Model::FinishTask>& finished);
    void PlayNewPiece();

    // The box clock sees the stock of the server's record; the first time in a run it tells what came
    // back while the game was closed.
    void ObserveBoxes(int32_t count);
    // The countdown under the box count, written when its second changes.
    void RefreshBoxTime();
    void Update() override;

    void AttachButtons();
    // From the first start to the screen's destruction.
    void ListenToTheGame();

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
    // Bound by the template.
    Engine::Button* _avatarBtn = nullptr;
    Engine::Text* _nameText = nullptr;
    Engine::Text* _levelText = nullptr;
    Engine::Button* _coinBtn = nullptr;
    Engine::Text* _coinText = nullptr;
    Engine::Button* _gemBtn = nullptr;
    Engine::Text* _gemText = nullptr;
    Engine::Slider* _progressSlider = nullptr;
    Engine::Text* _progressText = nullptr;
    // The ten attribute totals, row by row.
    std::vector<Engine::Text*> _attributeTexts;
    Engine::SceneObject* _equipGrid = nullptr;
    Engine::Button* _infoBtn = nullptr;
    Engine::Button* _moreEquipBtn = nullptr;
    Engine::Button* _shopBtn = nullptr;
    Engine::Button* _giftBtn = nullptr;
    Engine::Button* _taskButton = nullptr;
    Engine::Text* _taskDescText = nullptr;
    Engine::Image* _taskLight = nullptr;
    // "Tap to claim", shown with the glow.
    Engine::SceneObject* _taskClaimText = nullptr;
    Engine::Image* _taskAwardImage = nullptr;
    Engine::Text* _taskCountText = nullptr;
    Engine::Button* _boxButton = nullptr;
    Engine::Button* _boxOpenButton = nullptr;
    Engine::Image* _boxOpenIcon = nullptr;
    Engine::Text* _boxCountText = nullptr;
    Engine::Text* _boxTimeText = nullptr;
    Engine::Button* _boxLevelBtn = nullptr;
    Engine::Text* _boxLevelText = nullptr;
    Engine::SceneObject* _boxLevelRedPoint = nullptr;
    Engine::Button* _autoOpenBtn = nullptr;
    Engine::Button* _exploreBtn = nullptr;
    Engine::Button* _settingsBtn = nullptr;
    std::vector<Engine::Subscription> _subscriptions;

    Counter _coinCount;
    Counter _gemCount;
    // The level last drawn (0 before the first draw), to notice a level-up.
    int32_t _shownLevel = 0;
    // The reward the task button shows, for its flight to its counter when it is claimed.
    std::string _taskRewardSprite;
    bool _taskRewardIsBox = false;
    std::optional<Manager::BoxClock> _boxClock;
    std::optional<int64_t> _shownBoxSeconds;
    bool _boxTimeDrawn = false;
};

} // namespace KestroCat::Panel
