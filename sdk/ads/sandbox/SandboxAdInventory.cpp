/*
 * Simulates advert loading with a map from placement id to state and due time. Load adds or
 * re-announces an entry and makes sure a frame hook runs; Tick moves due entries on, collects the
 * outcomes and then calls the handlers. The hook is removed once no entry is loading, and a later
 * Load adds it again. The object must be owned by a shared_ptr, because the hook reaches it
 * through a weak reference.
 */
#include "sdk/ads/sandbox/SandboxAdInventory.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"

#include <vector>

namespace KorvSDK::Sandbox {

namespace {

// Adding, finding and removing the hook must name the same phase.
constexpr Engine::FramePhase kPhase = Engine::FramePhase::EarlyUpdate;

} // namespace

SandboxAdInventory::~SandboxAdInventory() {
    if (_hook != 0) {
        Engine::Application::Instance().RemoveFrameHook(kPhase, _hook);
    }
}

void SandboxAdInventory::Load(const std::string& placementId) {
    const auto found = _entries.find(placementId);
    if (found != _entries.end() && found->second.state == State::Loading) {
        return;
    }
    if (found != _entries.end() && found->second.state == State::Ready) {
        // Reported again on the next tick, so callers always hear back outside their own call.
        found->second.announce = true;
    } else {
        // Also restarts a failed placement. At game time 10 with a delay of 1.5 the entry falls
        // due at 11.5.
        _entries[placementId] = Entry{State::Loading, Engine::Time::GameTime() + _loadSeconds, false};
    }
    EnsureTicking();
}

bool SandboxAdInventory::IsReady(const std::string& placementId) const {
    const auto found = _entries.find(placementId);
    return found != _entries.end() && found->second.state == State::Ready;
}

bool SandboxAdInventory::Take(const std::string& placementId) {
    const auto found = _entries.find(placementId);
    if (found == _entries.end() || found->second.state != State::Ready) {
        return false;
    }
    // Erasing makes each load good for one showing; a repeat announcement still waiting goes with
    // it.
    _entries.erase(found);
    return true;
}

std::vector<std::pair<std::string, std::string>> SandboxAdInventory::States() const {
    std::vector<std::pair<std::string, std::string>> states;
    for (const auto& [placementId, entry] : _entries) {
        const char* state = entry.state == State::Ready    ? "Ready"
                            : entry.state == State::Failed ? "Failed"
                                                           : "Loading";
        states.emplace_back(placementId, state);
    }
    return states;
}

void SandboxAdInventory::EnsureTicking() {
    Engine::Application& app = Engine::Application::Instance();
    // A test reset clears every frame hook; a stale token is simply replaced.
    if (_hook != 0 && app.HasFrameHook(kPhase, _hook)) {
        return;
    }
    // A strong capture would let the hook keep the inventory alive, so the destructor could not
    // run while it is installed.
    _hook = app.AddFrameHook(kPhase, [weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->Tick();
        }
    });
}

void SandboxAdInventory::Tick() {
    const double now = Engine::Time::GameTime();
    std::vector<std::pair<std::string, bool>> finished;
    bool pending = false;
    for (auto& [placementId, entry] : _entries) {
        if (entry.state == State::Ready && entry.announce) {
            entry.announce = false;
            finished.emplace_back(placementId, true);
            continue;
        }
        if (entry.state != State::Loading) {
            continue;
        }
        // The small margin lets a time that rounds just short of the due time count as reached.
        if (now + 1e-9 < entry.dueTime) {
            pending = true;
            continue;
        }
        entry.state = _failLoad ? State::Failed : State::Ready;
        finished.emplace_back(placementId, !_failLoad);
    }
    // Removed before the handlers run, so a Load made by one of them adds a fresh hook instead of
    // losing it.
    if (!pending && _hook != 0) {
        Engine::Application::Instance().RemoveFrameHook(kPhase, _hook);
        _hook = 0;
    }
    // Reported after the bookkeeping: a handler may load or show again.
    auto keepAlive = shared_from_this();
    for (const auto& [placementId, loaded] : finished) {
        const auto& handler = loaded ? onLoaded : onFailed;
        if (handler) {
            handler(placementId);
        }
    }
}

} // namespace KorvSDK::Sandbox
