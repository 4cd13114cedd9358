/*
 * Checks a countdown to the next free box that is worked out only from the counts a client sees
 * and the times it sees them. Observe takes each new count and learns or keeps the moment the next
 * box is due, SecondsToNext reads that moment, and Remembered carries it over to a later run.
 * Times are passed in by the tests, so no real clock is involved.
 */
#include "game/features/boxclock/BoxClock.h"

#include "framework/util/Settings.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using KestroCat::Manager::BoxClock;
using KestroCat::Manager::BoxRegenRules;

// One box every 180 s below 30.
constexpr BoxRegenRules Rules{180, 30};
// Times are in milliseconds while the answers are in seconds, so cases write 10 * S for ten
// seconds.
constexpr int64_t S = 1000;

struct Seen {
    int32_t count;
    int64_t atMs;
    // Boxes returned since the remembered count. It is non-zero only for the first count after a
    // memory; a box that comes back while the clock is watching gives 0.
    int32_t cameBack;
    std::optional<int64_t> secondsLeft;
};

// Each case: what the device remembered, then the counts seen in order, each with what it answers.
TEST(BoxClockTest, FollowsTheServersPhaseFromTheCountsItSees) {
    const struct {
        const char* name;
        BoxClock::Memory remembered;
        // A box seen about when it was due starts a fresh period from the moment it was seen: due
        // at 180 s and seen at 181 s, it still leaves 180. An increase well off time leaves the
        // due moment alone. After a break the due moment moves on by whole periods: from 100 s
        // over 280 and 460 to 640, which at 500 s leaves 140.
        std::vector<Seen> seen;
    } cases[] = {
        {"a full stock shows nothing", {}, {{30, 0, 0, std::nullopt}, {30, 100 * S, 0, std::nullopt}}},
        {"opening from the cap starts the period",
         {},
         {{30, 0, 0, std::nullopt}, {29, 10 * S, 0, 180}, {28, 70 * S, 0, 120}, {28, 189 * S, 0, 1}}},
        {"a box on time starts the next period",
         {},
         {{30, 0, 0, std::nullopt}, {29, 0, 0, 180}, {30, 180 * S, 0, std::nullopt}}},
        {"a box below the cap on time",
         {},
         {{30, 0, 0, std::nullopt}, {28, 0, 0, 180}, {29, 181 * S, 0, 180}}},
        {"a reward off time leaves the phase",
         {},
         {{30, 0, 0, std::nullopt}, {20, 0, 0, 180}, {25, 60 * S, 0, 120}}},
        {"below the cap at first with nothing learnt: unknown until a box comes back",
         {},
         {{20, 0, 0, std::nullopt}, {19, 30 * S, 0, std::nullopt}, {20, 50 * S, 0, 180}}},
        {"the phase learnt before goes on while the game was closed", {25, 100 * S}, {{27, 500 * S, 2, 140}}},
        {"a remembered time still ahead is kept", {25, 900 * S}, {{25, 800 * S, 0, 100}}},
        {"boxes spent elsewhere came back as nothing", {25, 0}, {{20, 0, 0, std::nullopt}}},
        {"back to the cap while away", {28, 100 * S}, {{30, 9000 * S, 2, std::nullopt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxClock clock(Rules, c.remembered);
        for (size_t i = 0; i < c.seen.size(); ++i) {
            const Seen& step = c.seen[i];
            // Observe must come first, since SecondsToNext answers from what the latest count
            // taught the clock.
            EXPECT_EQ(clock.Observe(step.count, step.atMs), step.cameBack) << "count " << i;
            EXPECT_EQ(clock.SecondsToNext(step.atMs), step.secondsLeft) << "count " << i;
        }
    }
}

TEST(BoxClockTest, TheCountdownEndsAtZeroAndTheMemoryIsWhatTheNextRunStartsFrom) {
    BoxClock clock(Rules, {});
    clock.Observe(30, 0);
    clock.Observe(29, 0);
    // A part of a second counts as a whole one: 999 ms are left and the answer is 1, so zero
    // appears only once the box is due.
    EXPECT_EQ(clock.SecondsToNext(179 * S + 1), 1);
    EXPECT_EQ(clock.SecondsToNext(180 * S), 0);
    EXPECT_EQ(clock.SecondsToNext(200 * S), 0) << "a late box shows zero, not a negative time";
    // Asking late does not move the due time; the memory still holds 180 s although 200 s was
    // asked for.
    EXPECT_EQ(clock.Remembered(), (BoxClock::Memory{29, 180 * S}));

    BoxClock next(Rules, clock.Remembered());
    EXPECT_EQ(next.Observe(30, 400 * S), 1);
    EXPECT_EQ(next.SecondsToNext(400 * S), std::nullopt);
}

TEST(BoxClockTest, RulesComeFromTheSettingsAndBadValuesKeepTheDefaults) {
    const struct {
        const char* toml;
        BoxRegenRules rules;
    } cases[] = {
        {"[boxes]\nregen_seconds = 60\nregen_cap = 12\n", {60, 12}},
        {"[boxes]\nregen_seconds = 0\nregen_cap = -3\n", {180, 30}},
        {"", {180, 30}},
    };
    for (const auto& c : cases) {
        KorvFramework::Utility::Settings settings;
        settings.MergeToml(c.toml, "test");
        const BoxRegenRules rules = BoxRegenRules::FromSettings(settings);
        EXPECT_EQ(rules.regenSeconds, c.rules.regenSeconds) << c.toml;
        EXPECT_EQ(rules.cap, c.rules.cap) << c.toml;
    }
}

} // namespace
