/*
 * Flies a bird over the interface as an endless chain of tween sequences and opens the daily
 * reward offer when it is tapped. The show event enters at OnRefreshUI, which either hides the
 * bird or places it at a random point and starts the first leg. Each finished leg starts the next
 * through its completion callback, so _seq holds the one leg in progress and StopFly is what
 * breaks the chain.
 */
#include "game/screens/DailyRewardsBirdPanel.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/MulticastProxy.h"
#include "framework/util/RandomUtility.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/screens/DailyRewardsPanel.h"
#include "game/screens/ScreenUtil.h"

#include <algorithm>

namespace KestroCat::Panel {

namespace {

// Orders the bounds itself, so they may come in either order: -70 and 450 with t = 0.5 give -70 +
// 520 * 0.5 = 190.
float Between(float a, float b) {
    const auto t = static_cast<float>(KorvFramework::Utility::RandomUtility::NextUnit());
    return std::min(a, b) + (std::max(a, b) - std::min(a, b)) * t;
}

} // namespace

void DailyRewardsBirdPanel::Awake() {
    _showBirdSubscription = KorvFramework::MulticastProxy::Instance().Listen(
        Define::KestroCatNotifyConstants::ShowBirdUI, this, &DailyRewardsBirdPanel::OnRefreshUI);
    ScreenUtil::Attach(_birdBtn, [this] { OnClickBird(); });
}

void DailyRewardsBirdPanel::OnDestroy() {
    // The leg's completion callback captures this, so the sequence must end before the object
    // does.
    StopFly();
    _showBirdSubscription.Reset();
}

void DailyRewardsBirdPanel::OnRefreshUI(bool show) {
    if (_bird == nullptr) {
        return;
    }
    if (!show) {
        StopFly();
        ScreenUtil::SetActive(_bird, false);
        return;
    }
    // Needs both a live sequence and a visible bird; a bird hidden some other way counts as not
    // flying and is placed anew.
    if (Flying()) {
        Engine::Log::Info("鸟已在飞行");
        return;
    }
    Engine::Log::Info("展示鸟");
    ScreenUtil::SetActive(_bird, true);
    _bird->GetRectTransform().SetLocalPosition(GetNextPos());
    StartFly();
}

Engine::Vector2 DailyRewardsBirdPanel::GetNextPos() const {
    // x lies in -250 to 250 and y in -70 to 450; the y pair is stored upper bound first.
    return {Between(_flyArea[0], _flyArea[1]), Between(_flyArea[3], _flyArea[2])};
}

void DailyRewardsBirdPanel::StartFly() {
    if (_bird == nullptr) {
        return;
    }
    StopFly();
    auto sequence = Engine::Tweens::NewSequence();
    // The rest comes first, so a new bird waits where it appeared. The target is drawn now, before
    // the rest, and one leg lasts 3 + 3 = 6 seconds.
    sequence->AppendInterval(RestSeconds);
    sequence->Append(Engine::Tweens::Move(*_bird, GetNextPos(), MoveSeconds));
    sequence->SetEase(Engine::Ease::Linear);
    sequence->SetTarget(*_bird);
    sequence->OnComplete([this] { StartFly(); });
    _seq = sequence;
    Engine::TweenManager::Instance().Add(sequence);
}

void DailyRewardsBirdPanel::StopFly() {
    if (_seq) {
        // Only our own flight; other animations of the interface go on.
        std::exchange(_seq, nullptr)->Kill(false);
    }
}

bool DailyRewardsBirdPanel::Flying() const {
    return _seq && _seq->IsActive() && _bird != nullptr && _bird->ActiveSelf();
}

void DailyRewardsBirdPanel::OnClickBird() {
    Engine::Log::Info("点击鸟");
    DailyRewardsPanel::StartPanel();
}

void DailyRewardsBirdPanel::Close() {
    HideSelf();
}

KC_COMPONENT_FIELDS(DailyRewardsBirdPanel) {
    type.Field("bird", &DailyRewardsBirdPanel::_bird).Field("birdBtn", &DailyRewardsBirdPanel::_birdBtn);
}
KC_REGISTER_COMPONENT(DailyRewardsBirdPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
