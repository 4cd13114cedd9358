/*
 * Shows the rewards of the latest request as a column of reusable rows and closes itself after a
 * wait. OnEnter takes the request number and rewards from DisplayRewardsMgr, RefreshUI fills the
 * rows, and the AutoClose coroutine then counts down. _shownRequest tells a repeated entry from a
 * new request, and _autoClose is the handle of the one countdown, which OnExit cancels.
 */
#include "game/screens/DisplayRewardsPanel.h"

#include "engine/core/Log.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/platform/Localization.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/KorvEntry.h"
#include "framework/resources/KorvResourceManager.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "game/model/NumberText.h"
#include "game/model/RewardsIconPath.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"

#include <exception>
#include <string>

#include <fmt/format.h>

namespace KestroCat::Panel {

namespace {

using Manager::DisplayRewardsMgr;

// A copy of the row template at the end of the container, named after the first row and its
// position ("RewardItem (1)" the second); null (and an error line) when the template cannot be built.
Engine::SceneObject* AddRow(Engine::SceneObject* container) {
    auto* resources = KorvFramework::KorvEntry::ResourceManager();
    const auto row =
        resources != nullptr ? resources->UITemplates().Get(DisplayRewardsPanel::RowTemplate) : nullptr;
    if (!row) {
        return nullptr;
    }
    try {
        // Taken before Instantiate adds the copy: with one row present the new one is number 1,
        // whereas afterwards the count would already be 2.
        const std::size_t index = container->ChildCount();
        Engine::SceneObject* item = row->Instantiate(container);
        item->SetName(fmt::format("RewardItem ({})", index));
        return item;
    } catch (const std::exception& e) {
        Engine::Log::Error("{}", e.what());
        return nullptr;
    }
}

} // namespace

DisplayRewardsPanel* DisplayRewardsPanel::StartPanel() {
    return PanelOpener<DisplayRewardsPanel>::Open();
}

void DisplayRewardsPanel::Awake() {
    InitUI();
}

void DisplayRewardsPanel::InitUI() {
    ScreenUtil::Attach(_mask, [this] { Close(); });
}

void DisplayRewardsPanel::OnEnter() {
    // Must be read before the base OnEnter, so that it describes the state before this entry.
    const bool wasShowing = IsShowing();
    BasePanel::OnEnter();
    const auto& manager = DisplayRewardsMgr::Instance();
    // The first showing is entered twice (at once and at the first start); only a new request
    // or a new showing draws and starts the wait.
    if (wasShowing && _shownRequest == manager.RequestCount()) {
        return;
    }
    _shownRequest = manager.RequestCount();
    // The panel keeps its own list, so RefreshUI draws the rewards taken at this entry even if the
    // manager moves on.
    _rewards = manager.CurDisplayRewardsData();
    RefreshUI();
    // The old countdown has to go first, or it would cut the new showing short: with requests at 0
    // and 6 seconds the panel closes at 16, not at 10.
    StopCoroutine(_autoClose);
    _autoClose = StartCoroutine(AutoClose());
}

void DisplayRewardsPanel::OnExit() {
    StopCoroutine(_autoClose);
    _autoClose = {};
    BasePanel::OnExit();
}

// Reuses the rows already in the container and adds only those that lack. With 3 rows, 2 rewards
// fill rows 0 and 1 and hide row 2, while 5 rewards add two rows.
void DisplayRewardsPanel::RefreshUI() {
    if (_rewardsContainer == nullptr) {
        return;
    }
    const std::size_t count = _rewards.size();
    for (std::size_t i = 0; i < count; ++i) {
        // ChildCount is read afresh on each pass, so a row added for one reward is counted when
        // the next is placed.
        Engine::SceneObject* item =
            i < _rewardsContainer->ChildCount() ? _rewardsContainer->Child(i) : AddRow(_rewardsContainer);
        if (item == nullptr) {
            // A row is added only once the existing ones are used up, so there are no leftovers to
            // hide when adding fails; the rows drawn so far stay.
            return;
        }
        RefreshItem(item, _rewards[i]);
    }
    for (std::size_t i = count; i < _rewardsContainer->ChildCount(); ++i) {
        ScreenUtil::SetActive(_rewardsContainer->Child(i), false);
    }
}

void DisplayRewardsPanel::RefreshItem(Engine::SceneObject* item, const Model::RewardData& data) {
    if (item == nullptr) {
        return;
    }
    // The children are found by name, so a row template must keep "Icon" and "CountText"; a
    // missing one is skipped and the rest of the row is still drawn.
    if (Engine::SceneObject* icon = item->Find("Icon")) {
        const auto path = Model::RewardsIconPath::Find(data.Type);
        if (!path) {
            Engine::Log::Error("no icon for the reward {}", data.ToString());
        }
        ScreenUtil::SetSprite(icon->GetComponent<Engine::Image>(), path ? std::string(*path) : std::string());
    }
    if (Engine::SceneObject* count = item->Find("CountText")) {
        ScreenUtil::SetText(count->GetComponent<Engine::Text>(),
                            Model::NumberText::Count(data.Count, Engine::Localization::CurrentLanguage()));
    }
    // Brings back a row that an earlier, shorter list had hidden.
    ScreenUtil::SetActive(item, true);
}

Engine::Routine DisplayRewardsPanel::AutoClose() {
    co_await Engine::WaitForSeconds{AutoCloseSeconds};
    // The handle is dropped before Close, because closing can lead to OnExit, which would
    // otherwise stop the very coroutine that is running.
    _autoClose = {};
    Close();
}

void DisplayRewardsPanel::Close() {
    if (KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager()) {
        uiManager->HidePanel<DisplayRewardsPanel>();
    } else {
        // With no UI manager to hide the panel, OnExit is called directly, which also ends the
        // countdown.
        OnExit();
    }
}

bool DisplayRewardsPanel::AutoClosePending() const {
    // A handle alone is not enough: the scheduler is asked too, since a handle can outlive its
    // coroutine.
    return _autoClose.IsValid() && Engine::CoroutineScheduler::Instance().IsRunning(_autoClose);
}

KC_COMPONENT_FIELDS(DisplayRewardsPanel) {
    type.Field("rewardsContainer", &DisplayRewardsPanel::_rewardsContainer)
        .Field("rewardsItem", &DisplayRewardsPanel::_rewardsItem)
        .Field("mask", &DisplayRewardsPanel::_mask);
}
KC_REGISTER_COMPONENT(DisplayRewardsPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
