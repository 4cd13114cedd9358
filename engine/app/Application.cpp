/*
 * Runs the main loop and keeps its clock and quit state. Run calls RunFrame until Quit is called
 * or the caller's predicate turns false, sleeps between frames unless the clock is virtual, and
 * raises OnQuit at the end. RunFrame passes the frame to the hook lists and schedulers in a fixed
 * order. Initialize zeroes the counters and makes the calling thread the main one; ResetForTesting
 * ends with it, after emptying the shared schedulers and queues.
 */
#include "engine/app/Application.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/input/EventSystem.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/ComponentScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UISystem.h"

#include <cmath>
#include <exception>
#include <thread>

namespace Engine {
namespace {

// A hook that throws ends its own phase for this frame: the hooks after it in the list are
// skipped, the error is logged, and the frame goes on with the next phase.
void InvokeGuarded(CallbackList<>& hooks, const char* phase) {
    if (hooks.Count() == 0) {
        return;
    }
    try {
        hooks.Invoke();
    } catch (const std::exception& e) {
        Log::Error("{} hook failed: {}", phase, e.what());
    } catch (...) {
        Log::Error("{} hook failed: unknown exception", phase);
    }
}

} // namespace

Application& Application::Instance() {
    // Never deleted, so code that runs during static destruction can still reach it.
    static Application* application = new Application();
    return *application;
}

void Application::Initialize(Options options) {
    // The negated comparison also catches NaN, so 1 / targetFps never divides by zero or NaN.
    if (!(options.targetFps > 0)) {
        options.targetFps = 60;
    }
    _options = options;
    MainThreadQueue::MarkCurrentThreadAsMain();
    _targetFrameRate = static_cast<int>(std::lround(options.targetFps));
    _frameCount = 0;
    _gameTime = 0;
    _quitting = false;
    _quitRaised = false;
    _startTime = std::chrono::steady_clock::now();
    _nextFrameDue = _startTime;
    Time::Reset();
}

void Application::RunFrame() {
    ComponentScheduler& components = ComponentScheduler::Instance();
    components.SetInFrame(true);
    InvokeGuarded(_frameHooks[static_cast<int>(FramePhase::Input)], "Input");
    // Input hooks run before this and still see the previous frame's time.
    AdvanceClock();
    MainThreadQueue::Drain();
    InvokeGuarded(_frameHooks[static_cast<int>(FramePhase::EarlyUpdate)], "EarlyUpdate");
    components.RunStarts();
    components.RunUpdates();
    CoroutineScheduler::Instance().StepAll();
    InvokeGuarded(_frameHooks[static_cast<int>(FramePhase::LateUpdate)], "LateUpdate");
    InvokeGuarded(_frameHooks[static_cast<int>(FramePhase::Render)], "Render");
    // Comes after the Render hooks, so an object whose destruction is pending can still be drawn
    // in this frame.
    components.RunPendingDestroys();
    SceneManager::ReleaseUnloadedScenes();
    components.SetInFrame(false);
}

void Application::Run(std::function<bool()> keepRunning) {
    _nextFrameDue = std::chrono::steady_clock::now();
    // An empty keepRunning means run until Quit. After Quit the predicate is not called again.
    while (!_quitting && (!keepRunning || keepRunning())) {
        RunFrame();
        if (!_options.virtualClock) {
            WaitForNextFrame();
        }
    }
    // Needed when keepRunning ended the loop; after Quit this call returns at the _quitRaised
    // check.
    RaiseQuit();
}

void Application::Quit() {
    _quitting = true;
    RaiseQuit();
}

void Application::RaiseQuit() {
    if (_quitRaised) {
        return;
    }
    // Set before Invoke, so a subscriber that calls Quit does not start the notification again.
    _quitRaised = true;
    OnQuit.Invoke();
}

SubscriptionToken Application::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    return _frameHooks[static_cast<int>(phase)].Subscribe(std::move(hook));
}

void Application::RemoveFrameHook(FramePhase phase, SubscriptionToken token) {
    _frameHooks[static_cast<int>(phase)].Unsubscribe(token);
}

void Application::ResetForTesting(Options options) {
    Application& app = Instance();
    SceneManager::ResetForTesting();
    CoroutineScheduler::Instance().Clear();
    ComponentScheduler::Instance().Clear();
    MainThreadQueue::Clear();
    EventSystem::Instance().Reset();
    KeyInput::Instance().Reset();
    UISystem::Instance().SetSafeAreaInsets({});
    app.OnLowMemory.Clear();
    app.OnPause.Clear();
    app.OnFocus.Clear();
    app.OnQuit.Clear();
    app._assetUnloaders.Clear();
    for (auto& hooks : app._frameHooks) {
        hooks.Clear();
    }
    app._sleepTimeout = kSleepTimeoutSystemSetting;
    app.Initialize(options);
}

void Application::AdvanceClock() {
    ++_frameCount;
    double delta = 0;
    if (_options.virtualClock) {
        // From the frame number, not a running sum, so 60 frames at 60 fps are exactly 1.0 s.
        delta = 1.0 / _options.targetFps;
        _gameTime = static_cast<double>(_frameCount) / _options.targetFps;
    } else {
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _startTime).count();
        // Must read _gameTime before the next line overwrites it. The first frame's delta is the
        // time since Initialize.
        delta = now - _gameTime;
        _gameTime = now;
    }
    Time::SetFrame(_gameTime, delta, _frameCount);
}

void Application::WaitForNextFrame() {
    using namespace std::chrono;
    const double fps = _targetFrameRate > 0 ? _targetFrameRate : 60.0;
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
    const auto now = steady_clock::now();
    // Advancing the due time, not the current time, lets a short frame make up for a slightly late
    // one. At 50 fps (20 ms) with a due time of 100 ms, a frame ending at 125 moves it to 120 and
    // does not sleep, so the next is due at 140. Ending at 145 instead exceeds 120 + 20, and
    // pacing restarts from 145.
    _nextFrameDue += period;
    if (_nextFrameDue + period < now) {
        // Far behind after a stall: start pacing afresh instead of racing to catch up.
        _nextFrameDue = now;
    }
    std::this_thread::sleep_until(_nextFrameDue);
}

} // namespace Engine
