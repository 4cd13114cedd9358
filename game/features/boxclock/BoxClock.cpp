#include "game/features/boxclock/BoxClock.h"

#include "framework/util/Settings.h"

namespace KestroCat::Manager {

namespace {

BoxRegenRules& InstalledBoxRegenRules() {
    static BoxRegenRules rules;
    return rules;
}

// A box that comes back this close to its due time counts as that box (the server looks about once a
// second, and the push takes a moment).
constexpr int64_t DueToleranceMs = 5000;

} // namespace

BoxRegenRules BoxRegenRules::FromSettings(const KorvFramework::Utility::Settings& settings) {
    BoxRegenRules rules;
    if (const auto seconds = settings.TryGetInt("boxes.regen_seconds"); seconds && *seconds > 0) {
        rules.regenSeconds = *seconds;
    }
    if (const auto cap = settings.TryGetInt("boxes.regen_cap"); cap && *cap > 0 && *cap <= INT32_MAX) {
        rules.cap = static_cast<int32_t>(*cap);
    }
    return rules;
}

void BoxRegenRules::Install(BoxRegenRules rules) {
    InstalledBoxRegenRules() = rules;
}

const BoxRegenRules& BoxRegenRules::Current() {
    return InstalledBoxRegenRules();
}

int64_t BoxClock::RollForward(int64_t atMs, int64_t nowMs) const {
    if (atMs > nowMs) {
        return atMs;
    }
    const int64_t steps = (nowMs - atMs) / RegenMs() + 1;
    return atMs + steps * RegenMs();
}

int32_t BoxClock::Observe(int32_t count, int64_t nowMs) {
    const bool first = !_observed;
    _observed = true;
    const int32_t previous = _memory.lastCount;
    const int32_t cameBack = first && previous >= 0 && count > previous ? count - previous : 0;
    if (count >= _rules.cap) {
        _memory.nextAtMs = 0;
    } else if (first) {
        // The phase the device learnt goes on while the game was closed.
        _memory.nextAtMs = _memory.nextAtMs > 0 ? RollForward(_memory.nextAtMs, nowMs) : 0;
    } else if (previous >= _rules.cap) {
        // The server counts from the opening that took the stock below the cap.
        _memory.nextAtMs = nowMs + RegenMs();
    } else if (count > previous && (_memory.nextAtMs == 0 || nowMs + DueToleranceMs >= _memory.nextAtMs)) {
        // A box came back on time (or the first one seen): the next is a full period away. More boxes
        // at another time are a reward, which leaves the phase alone.
        _memory.nextAtMs = nowMs + RegenMs();
    } else if (_memory.nextAtMs > 0 && _memory.nextAtMs <= nowMs) {
        _memory.nextAtMs = RollForward(_memory.nextAtMs, nowMs);
    }
    _memory.lastCount = count;
    return cameBack;
}

std::optional<int64_t> BoxClock::SecondsToNext(int64_t nowMs) const {
    if (_memory.lastCount < 0 || _memory.lastCount >= _rules.cap || _memory.nextAtMs == 0) {
        return std::nullopt;
    }
    const int64_t leftMs = _memory.nextAtMs > nowMs ? _memory.nextAtMs - nowMs : 0;
    return (leftMs + 999) / 1000;
}

} // namespace KestroCat::Manager
