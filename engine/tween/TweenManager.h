#pragma once

#include "engine/core/CallbackList.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Advances every playing tween once per frame (EarlyUpdate) by the frame clock's delta time and
// drops finished ones. Main thread.
class TweenManager {
public:
    static TweenManager& Instance();

    // Starts driving the tween (from the next frame).
    std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);
    void Remove(const Tween& tween);
    void Update(double delta);

    // Kills every tween with this id; returns how many.
    std::size_t Kill(std::string_view id, bool complete = false);
    void KillAll(bool complete = false);
    std::size_t PlayingCount() const;
    bool IsPlaying(std::string_view id) const;

private:
    TweenManager() = default;
    void EnsureInstalled();

    std::vector<std::shared_ptr<Tween>> _tweens;
    std::vector<std::shared_ptr<Tween>> _stepping;
    SubscriptionToken _hook = 0;
};

} // namespace Engine
