/*
 * Drives tweens from an application frame hook that is installed when a tween is added. Update and
 * the kill functions walk a copy of the list, because tween callbacks can call back into the
 * manager and change it. Inactive tweens may stay listed until the next clean-up, so the queries
 * test IsActive too.
 */
#include "engine/tween/TweenManager.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

TweenManager& TweenManager::Instance() {
    static TweenManager* manager = new TweenManager();
    return *manager;
}

void TweenManager::EnsureInstalled() {
    Application& app = Application::Instance();
    if (_hook != 0 && app.HasFrameHook(FramePhase::EarlyUpdate, _hook)) {
        return;
    }
    // A fresh hook means the application was reset: tweens of the old run are gone too.
    _tweens.clear();
    // The manager is never deleted, so the captured this stays valid for as long as the hook
    // exists.
    _hook = app.AddFrameHook(FramePhase::EarlyUpdate, [this] { Update(Time::DeltaTime()); });
}

std::shared_ptr<Tween> TweenManager::Add(std::shared_ptr<Tween> tween) {
    EnsureInstalled();
    // A tween listed twice would advance twice per frame; a null one is handed back without being
    // stored.
    if (tween && std::find(_tweens.begin(), _tweens.end(), tween) == _tweens.end()) {
        _tweens.push_back(tween);
    }
    return tween;
}

void TweenManager::Remove(const Tween& tween) {
    // Matches by address and ignores a tween that is not held. Called during Update, it leaves the
    // snapshot alone, so the tween may still be stepped in that frame.
    std::erase_if(_tweens, [&](const auto& t) { return t.get() == &tween; });
}

void TweenManager::Update(double delta) {
    // Callbacks may add or kill tweens: step a snapshot, then drop what finished.
    _stepping = _tweens;
    for (const auto& tween : _stepping) {
        // The callback of an earlier tween in this pass may have ended this one.
        if (tween->IsActive()) {
            tween->Advance(delta);
        }
    }
    _stepping.clear();
    std::erase_if(_tweens, [](const auto& t) { return !t->IsActive(); });
}

std::size_t TweenManager::Kill(std::string_view id, bool complete) {
    std::size_t count = 0;
    for (const auto& tween : std::vector<std::shared_ptr<Tween>>(_tweens)) {
        // Completing one tween runs its callbacks, which may end a later match; that one is then
        // not counted.
        if (tween->IsActive() && tween->Id() == id) {
            tween->Kill(complete);
            ++count;
        }
    }
    std::erase_if(_tweens, [](const auto& t) { return !t->IsActive(); });
    return count;
}

void TweenManager::KillAll(bool complete) {
    for (const auto& tween : std::vector<std::shared_ptr<Tween>>(_tweens)) {
        tween->Kill(complete);
    }
    _tweens.clear();
}

std::size_t TweenManager::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->IsActive(); }));
}

bool TweenManager::IsPlaying(std::string_view id) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& t) { return t->IsActive() && t->Id() == id; });
}

} // namespace Engine
