#include "app/samples/PlatformerWorld.h"

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

using KestroCat::Samples::PlatformerInput;
using KestroCat::Samples::PlatformerLevel;
using KestroCat::Samples::PlatformerWorld;

// A floor with a pit on the right, a wall, a ceiling block, a ledge and two fish:
//
//          [ceiling 300..400 @ 260]        ledge 500..700 top 340
//   floor 0..600 top 100  | wall 560..600 up to 260 |  pit 600..1000
PlatformerLevel SmallLevel() {
    PlatformerLevel level;
    level.size = {1000, 1000};
    level.start = {20, 100};
    level.catSize = {80, 60};
    level.platforms = {{0, 0, 600, 100}, {560, 100, 40, 160}, {300, 260, 100, 40}};
    level.ledges = {{500, 300, 200, 40}};
    level.fish = {{150, 110, 40, 30}, {640, 360, 40, 30}};
    return level;
}

struct Steps {
    double seconds;
    PlatformerInput input;
};

void Play(PlatformerWorld& world, std::initializer_list<Steps> plan) {
    for (const Steps& part : plan) {
        const int steps = static_cast<int>(std::lround(part.seconds / PlatformerWorld::kStepSeconds));
        for (int i = 0; i < steps; ++i) {
            PlatformerInput input = part.input;
            input.jumpPressed = part.input.jumpPressed && i == 0;
            world.Step(input);
        }
    }
}

constexpr PlatformerInput Idle{};
constexpr PlatformerInput Right{.right = true};
constexpr PlatformerInput Left{.left = true};
constexpr PlatformerInput JumpHeld{.jumpHeld = true, .jumpPressed = true};
constexpr PlatformerInput JumpTap{.jumpPressed = true};

float Peak(PlatformerWorld& world, PlatformerInput first, double seconds) {
    float peak = world.Cat().y;
    Play(world, {{PlatformerWorld::kStepSeconds, first}});
    const int steps = static_cast<int>(seconds / PlatformerWorld::kStepSeconds);
    for (int i = 0; i < steps; ++i) {
        world.Step({.jumpHeld = first.jumpHeld});
        peak = std::max(peak, world.Cat().y);
    }
    return peak;
}

TEST(PlatformerWorldTest, TheCatStandsRunsAndStopsAtWallsAndTheWorldsSide) {
    struct Case {
        const char* name;
        std::function<void(PlatformerWorld&)> play;
        float x, y;
        bool grounded;
    };
    const Case cases[] = {
        {"standing still stays on the floor",
         [](auto& w) {
             Play(w, {{1, Idle}});
         },
         20, 100, true},
        {"running right stops at the wall",
         [](auto& w) {
             Play(w, {{2, Right}});
         },
         560 - 80, 100, true},
        {"running left stops at the world's side",
         [](auto& w) {
             Play(w, {{1, Left}});
         },
         0, 100, true},
        {"a stop after a run slows down, not at once",
         [](auto& w) {
             Play(w, {{0.5, Right}, {PlatformerWorld::kStepSeconds, Idle}});
         },
         -1, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformerWorld world(SmallLevel());
        c.play(world);
        if (c.x >= 0) {
            EXPECT_FLOAT_EQ(world.Cat().x, c.x);
        } else {
            EXPECT_GT(world.Velocity().x, 0);
        }
        EXPECT_FLOAT_EQ(world.Cat().y, c.y);
        EXPECT_EQ(world.Grounded(), c.grounded);
    }
}

TEST(PlatformerWorldTest, AJumpRisesAsHighAsItsSpeedAllowsAndLessWhenLetGoEarly) {
    const float full =
        PlatformerWorld::kJumpSpeed * PlatformerWorld::kJumpSpeed / (2 * PlatformerWorld::kGravity);
    PlatformerWorld held(SmallLevel());
    const float heldPeak = Peak(held, JumpHeld, 1.2);
    EXPECT_NEAR(heldPeak - 100, full, 12);
    EXPECT_TRUE(held.Grounded());
    EXPECT_FLOAT_EQ(held.Cat().y, 100);

    PlatformerWorld tapped(SmallLevel());
    const float tappedPeak = Peak(tapped, JumpTap, 1.2);
    EXPECT_GT(tappedPeak, 100 + 10);
    EXPECT_LT(tappedPeak - 100, full * 0.3f);

    // In the air a second press does nothing until the cat lands.
    PlatformerWorld twice(SmallLevel());
    Play(twice, {{0.2, JumpHeld}, {PlatformerWorld::kStepSeconds, JumpHeld}});
    EXPECT_LT(twice.Velocity().y, PlatformerWorld::kJumpSpeed - 100);
}

TEST(PlatformerWorldTest, ACeilingStopsTheRiseAndLedgesAreLandedOnOnlyFromAbove) {
    // Under the ceiling block (300..400, bottom 260): the head stops there.
    PlatformerLevel level = SmallLevel();
    level.start = {310, 100};
    PlatformerWorld ceiling(level);
    const float peak = Peak(ceiling, JumpHeld, 1.0);
    EXPECT_FLOAT_EQ(peak, 260 - 60);

    // Falling onto the ledge from above lands on its top.
    level.start = {520, 500};
    PlatformerWorld above(level);
    Play(above, {{0.6, Idle}});
    EXPECT_TRUE(above.Grounded());
    EXPECT_FLOAT_EQ(above.Cat().y, 340);

    level.start = {470, 100}; // on the floor below the ledge, jumping up through it
    PlatformerWorld through(level);
    Play(through, {{0.1, {.jumpHeld = true, .jumpPressed = true}}});
    EXPECT_GT(through.Cat().y, 100);
    EXPECT_GT(through.Velocity().y, 0);
    Play(through, {{1.0, {.jumpHeld = true}}});
    EXPECT_TRUE(through.Grounded());
    EXPECT_FLOAT_EQ(through.Cat().y, 340);
}

TEST(PlatformerWorldTest, AJumpJustAfterTheEdgeOrJustBeforeLandingStillHappens) {
    struct Case {
        const char* name;
        double delay; // seconds between leaving the ground (or the fall starting) and the press
        bool jumps;
    };
    // Off the ledge's right end: the cat walks off and the press comes `delay` later.
    const Case edge[] = {{"at once", 0, true}, {"within the grace", 0.05, true}, {"too late", 0.3, false}};
    for (const Case& c : edge) {
        SCOPED_TRACE(c.name);
        PlatformerLevel level = SmallLevel();
        level.start = {615, 340};
        PlatformerWorld world(level);
        Play(world, {{0.05, Idle}});
        ASSERT_TRUE(world.Grounded());
        // Walk right until the ground is gone.
        int guard = 0;
        while (world.Grounded() && guard++ < 200) {
            world.Step(Right);
        }
        ASSERT_FALSE(world.Grounded());
        Play(world,
             {{c.delay, Right},
              {PlatformerWorld::kStepSeconds, {.right = true, .jumpHeld = true, .jumpPressed = true}}});
        EXPECT_EQ(world.Velocity().y > 0, c.jumps);
    }
    // A press a moment before landing jumps on landing; one pressed long before does not.
    for (const auto& [before, jumps] : {std::pair{0.05, true}, std::pair{0.4, false}}) {
        SCOPED_TRACE(before);
        PlatformerLevel level = SmallLevel();
        level.start = {20, 400};
        PlatformerWorld world(level);
        const double fall = std::sqrt(2 * 300 / PlatformerWorld::kGravity); // from 400 to the floor at 100
        Play(world, {{fall - before, Idle}, {PlatformerWorld::kStepSeconds, JumpTap}});
        bool jumped = false;
        for (int i = 0; i < 60 && !jumped; ++i) {
            world.Step({});
            jumped = world.Grounded() == false && world.Velocity().y > 0;
        }
        EXPECT_EQ(jumped, jumps);
    }
}

TEST(PlatformerWorldTest, FishAreCaughtOnceFallingRestartsAtTheStartAndAllFishWin) {
    PlatformerWorld world(SmallLevel());
    Play(world, {{0.4, Right}, {0.4, Left}, {0.4, Right}});
    EXPECT_TRUE(world.Collected(0));
    EXPECT_FALSE(world.Collected(1));
    EXPECT_EQ(world.CollectedCount(), 1);
    EXPECT_FALSE(world.Won());

    // Into the pit from the ledge, where the cat starts on a fish: one fall, back at the start,
    // the fish kept.
    PlatformerLevel level = SmallLevel();
    level.start = {650, 340};
    PlatformerWorld pit(level);
    Play(pit, {{0.6, Right}, {1.5, Idle}});
    EXPECT_EQ(pit.Falls(), 1);
    EXPECT_FLOAT_EQ(pit.Cat().x, 650);
    EXPECT_TRUE(pit.Collected(1));
    EXPECT_EQ(pit.CollectedCount(), 1);

    // The second fish sits on the ledge: jumping there from the start of the ledge wins.
    level.start = {520, 340};
    level.fish = {{620, 360, 40, 30}};
    PlatformerWorld win(level);
    Play(win, {{0.3, Right}});
    EXPECT_TRUE(win.Won());
    const float x = win.Cat().x;
    Play(win, {{0.5, Right}});
    EXPECT_NEAR(win.Cat().x, x, 40); // no longer answers the keys: only slows down
    EXPECT_EQ(win.Velocity().x, 0);

    win.Restart();
    EXPECT_FALSE(win.Won());
    EXPECT_EQ(win.CollectedCount(), 0);
    EXPECT_EQ(win.Falls(), 0);
    EXPECT_FLOAT_EQ(win.Cat().x, 520);
}

} // namespace
