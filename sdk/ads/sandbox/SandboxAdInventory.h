#pragma once

#include "engine/core/CallbackList.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KorvSDK::Sandbox {

// Which placements of one desktop advert object are loading, ready or failed. A load becomes
// ready (or fails, when told to) after a delay in game time; the outcome is reported on the main
// thread from the frame's EarlyUpdate phase, never inside Load.
class SandboxAdInventory : public std::enable_shared_from_this<SandboxAdInventory> {
public:
    SandboxAdInventory(double loadSeconds, bool failLoad) : _loadSeconds(loadSeconds), _failLoad(failLoad) {}
    ~SandboxAdInventory();
    SandboxAdInventory(const SandboxAdInventory&) = delete;
    SandboxAdInventory& operator=(const SandboxAdInventory&) = delete;

    // A ready placement reports ready again; a loading one keeps its first due time.
    void Load(const std::string& placementId);
    bool IsReady(const std::string& placementId) const;
    // Takes the ready advert of the placement for a showing; false when none is ready.
    bool Take(const std::string& placementId);
    // Every placement asked for and not taken since, by id, with "Loading", "Ready" or "Failed".
    std::vector<std::pair<std::string, std::string>> States() const;

    std::function<void(const std::string& placementId)> onLoaded;
    std::function<void(const std::string& placementId)> onFailed;

private:
    enum class State { Loading, Ready, Failed };
    struct Entry {
        State state = State::Loading;
        double dueTime = 0;
        bool announce = false;
    };

    void EnsureTicking();
    void Tick();

    double _loadSeconds;
    bool _failLoad;
    std::map<std::string, Entry> _entries;
    Engine::SubscriptionToken _hook = 0;
};

} // namespace KorvSDK::Sandbox
