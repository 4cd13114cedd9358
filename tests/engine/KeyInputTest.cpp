/*
 * Checks key names, the held-key state in the KeyInput singleton, and the SDL event path that
 * feeds it. Input arrives through direct calls, through the automation driver, or as SDL events
 * that PumpEvents() drains from the queue. The fixture's listeners collect presses and releases in
 * order, while Held() polls the state, so a test can compare the notifications with what is left
 * held. The singleton outlives a test, hence the application reset on both sides of each one.
 */
#include "engine/input/KeyInput.h"

#include "engine/app/Application.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/input/KeyNames.h"
#include "engine/render/RenderError.h"
#include "engine/render/Window.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::Key;
using Engine::KeyInput;

class KeyInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        KeyInput::Instance().OnKeyDown.Subscribe([this](Key key) { pressed.push_back(key); });
        KeyInput::Instance().OnKeyUp.Subscribe([this](Key key) { released.push_back(key); });
    }
    void TearDown() override { Engine::Application::ResetForTesting(); }

    // Scans keys by number, so the result is in key order whatever the order of the presses.
    // Expected lists must follow the same order.
    static std::vector<Key> Held() {
        std::vector<Key> held;
        for (int i = 0; i < Engine::kKeyCount; ++i) {
            if (KeyInput::Instance().IsHeld(static_cast<Key>(i))) {
                held.push_back(static_cast<Key>(i));
            }
        }
        return held;
    }

    std::vector<Key> pressed;
    std::vector<Key> released;
};

TEST(KeyNamesTest, NamesReadBackAndAnythingElseIsNoKey) {
    for (int i = 0; i < Engine::kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        // A key added below kKeyCount without a name fails here, and the way back through FromName
        // shows that no two keys share a name.
        EXPECT_NE(Engine::KeyNames::Name(key), "?") << i;
        EXPECT_EQ(Engine::KeyNames::FromName(Engine::KeyNames::Name(key)), key);
    }
    EXPECT_EQ(Engine::KeyNames::FromName("Escape"), Key::Escape);
    EXPECT_EQ(Engine::KeyNames::FromName("Space"), Key::Space);
    // Lookup is exact: case counts, a trailing blank is not trimmed, and short forms such as "ESC"
    // are not accepted.
    for (const char* unknown : {"", "escape", "ESC", "Enter", "Back ", "left", "SPACE"}) {
        EXPECT_FALSE(Engine::KeyNames::FromName(unknown).has_value()) << unknown;
    }
}

TEST_F(KeyInputTest, TheDriverPressesThroughTheSameListenersInOrder) {
    std::vector<std::string> order;
    KeyInput::Instance().OnKeyDown.Subscribe([&](Key) { order.push_back("second"); });
    Engine::AutomationDriver driver;
    driver.PressKey(Key::Escape);
    driver.PressKey(Key::Back);
    EXPECT_EQ(pressed, (std::vector<Key>{Key::Escape, Key::Back}));
    EXPECT_EQ(order.size(), 2u);
}

// Held-key state under sequences of downs and ups: a down of a held key is no second press, an up
// of a key not held is no release, and what is held at the end is what went down and not up.
TEST_F(KeyInputTest, HeldKeysFollowDownsAndUpsAndRepeatsAreNoPresses) {
    struct Event {
        bool down;
        Key key;
    };
    // The expected pressed and released lists follow event order, whereas held follows the key
    // order of Held().
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<Key> pressed, released, held;
    };
    const std::vector<Case> cases{
        {"one held key", {{true, Key::Right}}, {Key::Right}, {}, {Key::Right}},
        {"down and up", {{true, Key::Space}, {false, Key::Space}}, {Key::Space}, {Key::Space}, {}},
        {"repeated down",
         {{true, Key::Left}, {true, Key::Left}, {true, Key::Left}},
         {Key::Left},
         {},
         {Key::Left}},
        {"up without down", {{false, Key::Up}}, {}, {}, {}},
        {"two held, one let go",
         {{true, Key::Left}, {true, Key::Space}, {false, Key::Left}},
         {Key::Left, Key::Space},
         {Key::Left},
         {Key::Space}},
        {"pressed again after release",
         {{true, Key::Up}, {false, Key::Up}, {true, Key::Up}},
         {Key::Up, Key::Up},
         {Key::Up},
         {Key::Up}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one singleton, so a key left down by the previous case, such as Right
        // after the first, would turn the next down into a repeat. ReleaseAll itself notifies the
        // listeners, so the lists are cleared after it and not before.
        KeyInput::Instance().ReleaseAll();
        pressed.clear();
        released.clear();
        for (const Event& e : c.events) {
            e.down ? KeyInput::Instance().KeyDown(e.key) : KeyInput::Instance().KeyUp(e.key);
        }
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(released, c.released);
        EXPECT_EQ(Held(), c.held);
    }
}

TEST_F(KeyInputTest, ReleasingAllLetsGoOfEachHeldKeyOnceAndResetForgetsThemSilently) {
    KeyInput::Instance().KeyDown(Key::Left);
    KeyInput::Instance().KeyDown(Key::Space);
    KeyInput::Instance().ReleaseAll();
    EXPECT_EQ(released, (std::vector<Key>{Key::Left, Key::Space}));
    EXPECT_TRUE(Held().empty());
    // Nothing is held any more, so a second call must notify no one and the count stays at 2.
    KeyInput::Instance().ReleaseAll();
    EXPECT_EQ(released.size(), 2u);

    KeyInput::Instance().KeyDown(Key::Right);
    // Unlike ReleaseAll, Reset drops the held state without raising OnKeyUp, so Right never shows
    // up among the releases.
    KeyInput::Instance().Reset();
    EXPECT_FALSE(KeyInput::Instance().IsHeld(Key::Right));
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(KeyInputTest, TheDriverHoldsUntilReleasedAndAPressLeavesNothingHeld) {
    Engine::AutomationDriver driver;
    driver.HoldKey(Key::Right);
    // PressKey is a down followed by an up, so Space is released while Right stays held. That is
    // why Space comes first in the released list although Right went down first.
    driver.PressKey(Key::Space);
    EXPECT_EQ(Held(), std::vector<Key>{Key::Right});
    driver.ReleaseKey(Key::Right);
    EXPECT_TRUE(Held().empty());
    EXPECT_EQ(pressed, (std::vector<Key>{Key::Right, Key::Space}));
    EXPECT_EQ(released, (std::vector<Key>{Key::Space, Key::Right}));
}

// The window's own event path, on SDL's display-less video driver.
class WindowEventTest : public KeyInputTest {
protected:
    void SetUp() override {
        KeyInputTest::SetUp();
        // Must be set before the window is created, since SDL picks its video driver when video is
        // initialised.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        try {
            window = Engine::Window::Create("keys", 90, 160);
        } catch (const Engine::RenderError& e) {
            // Skipping leaves window null, but TearDown still runs. Resetting a null unique_ptr
            // does nothing, so that path needs no check.
            GTEST_SKIP() << "SDL cannot open a window here: " << e.what();
        }
        // Opening a window can queue events of its own. Dropping them leaves PumpEvents with just
        // what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The window has to go while SDL is still up, so it is reset before SDL_Quit.
        window.reset();
        SDL_Quit();
        KeyInputTest::TearDown();
    }

    // Queues one key event as the keyboard would. A failed ASSERT returns from this helper only:
    // the test is marked as failed, but its body goes on.
    static void PushKey(SDL_Keycode code, bool repeat = false, Uint32 type = SDL_KEYDOWN) {
        SDL_Event event{};
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = code;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    std::unique_ptr<Engine::Window> window;
};

TEST_F(WindowEventTest, KeyDownsOfKnownKeysBecomePressesOnce) {
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_ESCAPE, true); // held down
    PushKey(SDLK_ESCAPE, false, SDL_KEYUP);
    PushKey(SDLK_a);
    PushKey(SDLK_AC_BACK);
    EXPECT_TRUE(window->PumpEvents());
    // Five events give two presses: the repeat and the up add none, and the A key has no Key to
    // map to.
    EXPECT_EQ(pressed, (std::vector<Key>{Key::Escape, Key::Back}));
}

TEST_F(WindowEventTest, ArrowsAndSpaceAreHeldFromTheirDownToTheirUpOrAFocusLoss) {
    PushKey(SDLK_LEFT);
    PushKey(SDLK_SPACE);
    PushKey(SDLK_SPACE, true);
    PushKey(SDLK_UP);
    PushKey(SDLK_UP, false, SDL_KEYUP);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_EQ(pressed, (std::vector<Key>{Key::Left, Key::Space, Key::Up}));
    EXPECT_EQ(released, std::vector<Key>{Key::Up});
    EXPECT_EQ(Held(), (std::vector<Key>{Key::Left, Key::Space}));

    PushKey(SDLK_RIGHT);
    // Key ups go elsewhere once focus is lost, so a key still down at that point would otherwise
    // stay held.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_TRUE(Held().empty());
    // Up was released in the first pump. The focus loss then releases the other three, and not in
    // press order: Space went down before Right but is released after it.
    EXPECT_EQ(released, (std::vector<Key>{Key::Up, Key::Left, Key::Right, Key::Space}));
}

TEST_F(WindowEventTest, ClosingTheWindowEndsPumpingAfterTheEventsBeforeIt) {
    PushKey(SDLK_ESCAPE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The quit makes the pump return false, yet the Escape queued ahead of it is still delivered.
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_EQ(pressed, std::vector<Key>{Key::Escape});
    // The false result is not remembered: a later pump that meets no quit event returns true
    // again.
    EXPECT_TRUE(window->PumpEvents());
}

} // namespace
} // namespace EngineTest
