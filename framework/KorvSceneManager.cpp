/*
 * Changes scenes by two coroutine routes. ChangeSceneByName fills a progress value, which Update
 * reports, and activates the scene once that value is full. ChangeScene lets the scene activate at
 * once, optionally between a fade in and a fade out of a loader object, and then hands the canvas
 * to the panel manager. Each route stops its own earlier routine before it starts another. When a
 * load fails, both log it and still run to their end.
 */
#include "framework/KorvSceneManager.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/WeakPtr.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/KorvEntry.h"

#include <algorithm>

namespace KorvFramework {

namespace {

// An object being destroyed counts as absent. One found in the current scene ends the search even
// then, without a look at the persistent scene.
Engine::SceneObject* FindRoot(std::string_view name) {
    if (Engine::SceneObject* found = Engine::SceneManager::Current().Find(name)) {
        return found->IsDestroying() ? nullptr : found;
    }
    Engine::SceneObject* persistent = Engine::SceneManager::Persistent().Find(name);
    return persistent != nullptr && !persistent->IsDestroying() ? persistent : nullptr;
}

// An empty action is skipped, and an exception is logged and swallowed, so a throwing start action
// does not end the load routine.
void RunSafely(const std::function<void()>& action, const char* what) {
    if (!action) {
        return;
    }
    try {
        action();
    } catch (...) {
        Engine::Log::Error("[KorvSceneManager] the {} action failed: {}", what,
                           Engine::ExceptionText(std::current_exception()));
    }
}

} // namespace

void KorvSceneManager::ChangeSceneByName(std::string name, float speed,
                                         std::function<void(float)> processAction,
                                         std::function<void()> startAction,
                                         std::function<void()> completeAction) {
    // A speed that adds nothing would never fill the bar.
    if (!(speed > 0)) {
        // The negated test above also catches NaN.
        speed = DefaultSpeed;
    }
    _processValue = 0;
    // Speed counts thousandths of the bar per step, one step a frame: 20 gives 0.02, so an empty
    // bar fills in about 50 frames.
    _maxSpeed = speed / 1000.0f;
    _processAction = std::move(processAction);
    _startAction = std::move(startAction);
    _completeAction = std::move(completeAction);
    _currentScene = name;
    // A load still under way is cut off here, and its complete action is not called.
    if (_loadRoutine.IsValid()) {
        StopCoroutine(_loadRoutine);
    }
    _loadRoutine = StartCoroutine(LoadRoutine(this, std::move(name)));
}

void KorvSceneManager::ChangeScene(std::string name, float duration, bool animation) {
    _currentScene = name;
    if (_fadeRoutine.IsValid()) {
        StopCoroutine(_fadeRoutine);
    }
    if (!(duration > 0)) {
        duration = DefaultFadeDuration;
    }
    _fadeRoutine = StartCoroutine(FadeRoutine(this, std::move(name), duration, animation));
}

bool KorvSceneManager::IsRunning(Engine::CoroutineHandle handle) const {
    return Engine::CoroutineScheduler::Instance().IsRunning(handle);
}

void KorvSceneManager::Update() {
    // The action gets the current value on each update, also after the load has ended, until the
    // next ChangeSceneByName replaces it.
    if (_processAction) {
        _processAction(_processValue);
    }
}

// The name is taken by value so that the coroutine frame owns it across suspensions; a reference
// could outlive the caller's string.
Engine::Routine KorvSceneManager::LoadRoutine(KorvSceneManager* self, std::string name) {
    auto load = std::make_shared<Engine::SceneLoadOperation>(name);
    self->_load = load;
    load->Poll();
    RunSafely(self->_startAction, "start");
    auto advance = [self] { self->_processValue = std::min(1.0f, self->_processValue + self->_maxSpeed); };
    while (!load->Failed() && load->Progress() < 0.9f) {
        // The bar chases the load: at progress 0.5 and a step of 0.2 it goes 0.2, 0.4, 0.6 over
        // three frames, and the load is polled again only after that.
        while (self->_processValue < load->Progress()) {
            advance();
            co_await Engine::NextFrame{};
        }
        co_await Engine::NextFrame{};
        load->Poll();
    }
    if (!load->Failed()) {
        // Activation waits for a full bar, so even a quick load shows the whole fill first.
        while (self->_processValue < 1) {
            advance();
            co_await Engine::NextFrame{};
        }
        load->AllowSceneActivation();
        load->Poll();
        co_await Engine::NextFrame{};
    } else {
        Engine::Log::Error("[KorvSceneManager] the scene {} could not be loaded; the current scene stays",
                           name);
    }
    self->_load.reset();
    // Runs after a failed load too, so the callback is no proof that the scene changed.
    RunSafely(self->_completeAction, "complete");
}

// Without a loader or its canvas group this returns early, and the scene change goes on unfaded.
Engine::Routine KorvSceneManager::Fade(std::string phase, float from, float to, float duration) {
    Engine::SceneObject* loader = FindRoot(LoaderName);
    if (loader == nullptr) {
        Engine::Log::Warning("[KorvSceneManager] no \"{}\" to fade {}: the fade is skipped", LoaderName,
                             phase);
        co_return;
    }
    auto* group = loader->GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) {
        Engine::Log::Warning("[KorvSceneManager] \"{}\" has no canvas group to fade {}: the fade is skipped",
                             LoaderName, phase);
        co_return;
    }
    group->SetAlpha(from);
    const std::shared_ptr<Engine::Tween> tween = Engine::Tweens::Fade(*group, to, duration);
    const Engine::WeakPtr<Engine::CanvasGroup> alive(group);
    // Named, not a temporary inside the co_await: GCC 12 destroys such temporaries' captures twice.
    Engine::WaitUntil done{[tween, alive] { return !tween->IsActive() || !alive; }};
    co_await std::move(done);
}

Engine::Routine KorvSceneManager::FadeRoutine(KorvSceneManager* self, std::string name, float duration,
                                              bool animation) {
    if (animation) {
        Engine::Routine fadeIn = Fade("in", 0, 1, duration);
        co_await std::move(fadeIn);
    }
    auto load = std::make_shared<Engine::SceneLoadOperation>(name);
    // Allowed before the first poll, since no progress bar has to fill here.
    load->AllowSceneActivation();
    load->Poll();
    while (!load->IsDone() && !load->Failed()) {
        co_await Engine::NextFrame{};
        load->Poll();
    }
    // No return on failure: the loader has been faded in and must still fade out, or it would keep
    // covering the current scene.
    if (load->Failed()) {
        Engine::Log::Error("[KorvSceneManager] the scene {} could not be loaded; the current scene stays",
                           name);
    }
    // The new scene's objects take part from the next frame on.
    co_await Engine::NextFrame{};
    if (animation) {
        // Fade looks the loader up again by name, so no pointer to it is kept across the scene
        // change.
        Engine::Routine fadeOut = Fade("out", 1, 0, duration);
        co_await std::move(fadeOut);
    }
    self->HandCanvasToPanels();
}

// The object found must also carry a Canvas component; otherwise an error is logged and the panels
// keep the transform they had.
void KorvSceneManager::HandCanvasToPanels() const {
    Engine::SceneObject* canvas = FindRoot("Canvas");
    if (canvas == nullptr) {
        Engine::Log::Error("Cannot find Canvas");
        return;
    }
    if (canvas->GetComponent<Engine::Canvas>() == nullptr) {
        Engine::Log::Error("Cannot Canvas Component");
        return;
    }
    if (UIManager* panels = KorvEntry::UIManager()) {
        panels->SetTransform(canvas);
    }
}

KC_COMPONENT_FIELDS(KorvSceneManager) {}

} // namespace KorvFramework
