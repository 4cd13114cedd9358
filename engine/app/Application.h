#pragma once

#include "engine/app/FramePhase.h"
#include "engine/core/CallbackList.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

namespace Engine {

// Owns the main loop. One frame: Input hooks, frame clock, main-thread queue, EarlyUpdate hooks,
// Start of new components, Update, routine steps, LateUpdate hooks, Render hooks, end-of-frame
// destruction. Main thread only, except the Raise* notifications' subscribers lists.
class Application {
public:
    struct Options {
        // Exactly 1/targetFps seconds per frame, frames as fast as they run.
        bool virtualClock = false;
        double targetFps = 60;
    };

    static Application& Instance();

    void Initialize(Options options);
    void RunFrame();
    // Runs frames while keepRunning() is true and Quit was not called; real time paces to the target.
    void Run(std::function<bool()> keepRunning);
    void Quit();
    bool IsQuitting() const { return _quitting; }
    const Options& GetOptions() const { return _options; }

    CallbackList<> OnLowMemory;
    CallbackList<bool> OnPause;
    CallbackList<bool> OnFocus;
    CallbackList<> OnQuit;
    void RaiseLowMemory() { OnLowMemory.Invoke(); }
    void RaisePause(bool paused) { OnPause.Invoke(paused); }
    void RaiseFocus(bool focused) { OnFocus.Invoke(focused); }
    // Runs OnQuit once per run.
    void RaiseQuit();

    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int TargetFrameRate() const { return _targetFrameRate; }
    static constexpr int kSleepTimeoutNeverSleep = -1;
    static constexpr int kSleepTimeoutSystemSetting = -2;
    // Seconds, or kSleepTimeoutNeverSleep / kSleepTimeoutSystemSetting.
    void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }
    int SleepTimeout() const { return _sleepTimeout; }

    SubscriptionToken AddAssetUnloader(std::function<void()> unloader) {
        return _assetUnloaders.Subscribe(std::move(unloader));
    }
    void RemoveAssetUnloader(SubscriptionToken token) { _assetUnloaders.Unsubscribe(token); }
    void UnloadUnusedAssets() { _assetUnloaders.Invoke(); }

    SubscriptionToken AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(FramePhase phase, SubscriptionToken token);
    bool HasFrameHook(FramePhase phase, SubscriptionToken token) const {
        return _frameHooks[static_cast<int>(phase)].IsSubscribed(token);
    }

    // Destroys every object and routine, clears queues, hooks and subscribers (the key listeners
    // included), forgets the pointers' presses and the selection, and resets the clock. Tests
    // start from here; the clock is virtual unless told otherwise.
    static void ResetForTesting(Options options = {.virtualClock = true, .targetFps = 60});

private:
    Application() = default;

    void AdvanceClock();
    void WaitForNextFrame();

    Options _options;
    bool _quitting = false;
    bool _quitRaised = false;
    int _targetFrameRate = 60;
    int _sleepTimeout = kSleepTimeoutSystemSetting;
    std::uint64_t _frameCount = 0;
    double _gameTime = 0;
    std::chrono::steady_clock::time_point _startTime = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _nextFrameDue = std::chrono::steady_clock::now();
    CallbackList<> _assetUnloaders;
    std::array<CallbackList<>, 4> _frameHooks;
};

} // namespace Engine
