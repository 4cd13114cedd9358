#pragma once

#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/platform/TimerService.h"
#include "framework/ui/BasePanel.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Model {
struct BoxLevelUIData;
}

namespace KestroCat::Panel {

// The box level screen: the current and next level with their rarity odds, and one of three
// states (buying steps, the running countdown with its diamond and advert speed-ups, the top
// level), with the advert and diamond speed-up pages over it. All rules are BoxLevelMgr's; the
// screen draws its view model. Closing only hides the screen, so its one-second timer (made at
// the first countdown, stopped when the screen is destroyed) keeps counting while it is hidden
// and finishes the level-up through the manager. The timer's worker thread only queues work;
// everything else runs on the main thread.
class BoxLevelPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(BoxLevelPanel)

public:
    static constexpr Engine::Color _transparent{1, 1, 1, 0};
    static constexpr Engine::Color _redTextColor{1, 65.0f / 255, 63.0f / 255, 1};
    static constexpr int32_t StepSlots = 5;
    // Seconds of countdown one diamond buys, as the diamond page tells the player.
    static constexpr int32_t SecondsPerDiamond = 360;
    // The countdown's tick; tests that drive the ticks themselves lengthen it.
    inline static std::chrono::milliseconds TickPeriod{1000};

    // A screen torn down without its OnDestroy still stops its timer.
    ~BoxLevelPanel() override;

    // Opens (or shows again) the screen under the interface root; null without an interface.
    static BoxLevelPanel* StartPanel();

    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;
    void OnBack() override { OnClickClose(); }

    void RefreshUI(const std::string& str = {});
    void OnRefreshUI(Model::BoxLevelUIData& data);
    // The main-thread half of a timer tick.
    void OnMainEvent();
    // One second of the countdown: counted, drawn, finished at 0.
    void RefreshCountdonwn();
    void ShowADSpeedupPage();
    void ShowDiamondSpeedupPage();
    void OnClickAddBtn();
    void OnClickSubBtn();
    void OnClickClose();

    bool TimerRunning() const { return _upgradeTimer != 0; }
    int32_t CurCostDiamond() const { return _curCostDiamond; }

    // The drawing rules, on their own.
    // The step price is white only while the gold is above it.
    static Engine::Color PriceColor(int32_t price, int64_t gold);
    struct SlotLook {
        bool visible = false;
        bool opaque = false;
        bool operator==(const SlotLook&) const = default;
    };
    static SlotLook StepSlot(int32_t slot, int32_t reqProgress, int32_t curProgress);
    // Seconds left of the advert's cool-down, elapsedMs after the last advert (0..60).
    static int64_t ADCooldownSeconds(int64_t elapsedMs);
    // The diamond page's amount after "AddBtn" (up to the proposal) and "SubBtn" (down to 5).
    static int32_t AddAmount(int32_t amount, int32_t proposal);
    static int32_t SubAmount(int32_t amount);
    // "{0}%" of a probability.
    static std::string OddsText(float probability);

private:
    // Which of the upgrade state's roots show; the full-level icon goes with its root.
    struct StateRoots {
        bool upgrade = false;
        bool quicken = false;
        bool fullLevel = false;
        bool info = false;
    };

    void InitUI();
    void ShowStateRoots(StateRoots shown);
    void StartTimer();
    void StopTimer();
    void OnCountdownEnd();
    void RefreshADButton();
    void RefreshDiamondPage(int32_t proposal);
    void OnClickUpgradeBtn();
    void OnClickBuyBtn();
    void OnClickNormalQuickenBtn();
    void OnClickADQuickenBtn();
    void OnClickGemSpeedupBtn();
    void OnClickADSpeedupBtn();
    void OnClickDiamondSpeedupBtn();
    void HideADSpeedupPage();
    void HideDiamondSpeedupPage();

    Model::BoxLevelUIData* _boxLevelUIData = nullptr;
    int32_t _curCostDiamond = 0;
    Engine::TimerId _upgradeTimer = 0;
    // Ends with the screen; the timer's queued ticks check it on the main thread.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Engine::Subscription _refreshSubscription;
    bool _bound = false;
    // Set on the hidden-to-shown edge: the first showing enters twice.
    bool _refreshPending = true;

    // Bound by the template.
    Engine::Text* _curLevelText = nullptr;
    Engine::Text* _nextLevelText = nullptr;
    // Current and next odds of each rarity in turn.
    std::vector<Engine::Text*> _rarityTexts;
    std::vector<Engine::Text*> _fullLevelTexts;
    Engine::Text* _stateTitle = nullptr;
    Engine::SceneObject* _upgradeRoot = nullptr;
    Engine::SceneObject* _quickenRoot = nullptr;
    Engine::SceneObject* _fullLevelRoot = nullptr;
    Engine::SceneObject* _fullLevelIcon = nullptr;
    Engine::SceneObject* _infoRoot = nullptr;
    Engine::Text* _upgradeTimeText = nullptr;
    Engine::Text* _priceText = nullptr;
    std::vector<Engine::SceneObject*> _slotBgs;
    std::vector<Engine::Image*> _slotStages;
    Engine::Text* _countdownText = nullptr;
    Engine::Button* _closeBtn = nullptr;
    Engine::Button* _maskBtn = nullptr;
    Engine::Button* _upgradeBtn = nullptr;
    Engine::Button* _buyBtn = nullptr;
    Engine::SceneObject* _buyRedPoint = nullptr;
    Engine::Button* _normalQuickenBtn = nullptr;
    Engine::Button* _adQuickenBtn = nullptr;
    Engine::Text* _adProgressText = nullptr;
    Engine::Text* _adTimeText = nullptr;
    Engine::SceneObject* _speedupPage = nullptr;
    Engine::Button* _speedupMask = nullptr;
    Engine::Button* _speedupClose = nullptr;
    Engine::Button* _gemSpeedupBtn = nullptr;
    Engine::Text* _gemSpeedupValue = nullptr;
    Engine::Button* _adSpeedupBtn = nullptr;
    Engine::SceneObject* _diamondPage = nullptr;
    Engine::Text* _diamondAmountText = nullptr;
    Engine::Text* _diamondTimeText = nullptr;
    Engine::Button* _diamondMask = nullptr;
    Engine::Button* _diamondClose = nullptr;
    Engine::Button* _addBtn = nullptr;
    Engine::Button* _subBtn = nullptr;
    Engine::Button* _diamondConfirm = nullptr;
};

} // namespace KestroCat::Panel
