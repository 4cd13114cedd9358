#pragma once

#include <cstdint>
#include <optional>

namespace KorvFramework::Utility {
class Settings;
}

namespace KestroCat::Manager {

// The server's box regeneration as the client knows it: one box comes back every `regenSeconds` while
// the stock is below `cap`. Read from "boxes.regen_seconds" and "boxes.regen_cap" (local play passes the
// embedded server's own rules); a missing or non-positive value keeps the default.
struct BoxRegenRules {
    int64_t regenSeconds = 180;
    int32_t cap = 30;

    static BoxRegenRules FromSettings(const KorvFramework::Utility::Settings& settings);
    static void Install(BoxRegenRules rules);
    static const BoxRegenRules& Current();
};

// When the next box comes back, followed from the box counts of the server's record as the client sees
// them, and how many came back while the game was closed. No message says when the server's next box is
// due: the phase is learnt when the stock drops below the cap (the server starts counting then) or when
// a box comes back, and kept on the device (Memory) across runs. Until it is known the countdown is not
// shown. Times are wall-clock milliseconds. Engine-free.
class BoxClock {
public:
    // What the device keeps between runs; lastCount −1 and nextAtMs 0 mean unknown.
    struct Memory {
        int32_t lastCount = -1;
        int64_t nextAtMs = 0;
        bool operator==(const Memory&) const = default;
    };

    BoxClock(BoxRegenRules rules, Memory remembered) : _rules(rules), _memory(remembered) {}

    // A box count of the server's record, seen at `nowMs`. The first one of a run answers how many boxes
    // came back since the count the device saw last (0 when none or unknown); later ones answer 0.
    int32_t Observe(int32_t count, int64_t nowMs);
    // Whole seconds until the next box (rounded up); none at or above the cap or while the phase is
    // unknown.
    std::optional<int64_t> SecondsToNext(int64_t nowMs) const;
    const Memory& Remembered() const { return _memory; }

private:
    int64_t RegenMs() const { return _rules.regenSeconds * 1000; }
    // The first due time after `nowMs` on the phase of `atMs`.
    int64_t RollForward(int64_t atMs, int64_t nowMs) const;

    BoxRegenRules _rules;
    Memory _memory;
    bool _observed = false;
};

} // namespace KestroCat::Manager
