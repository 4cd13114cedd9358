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
    }
    void TearDown() override { Engine::Application::ResetForTesting(); }

    std::vector<Key> pressed;
};

TEST(KeyNamesTest, NamesReadBackAndAnythingElseIsNoKey) {
    for (Key key : {Key::Escape, Key::Back}) {
        EXPECT_EQ(Engine::KeyNames::FromName(Engine::KeyNames::Name(key)), key);
    }
    EXPECT_EQ(Engine::KeyNames::FromName("Escape"), Key::Escape);
    for (const char* unknown : {"", "escape", "ESC", "Enter", "Back "}) {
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

// The window's own event path, on SDL's display-less video driver.
class WindowEventTest : public KeyInputTest {
protected:
    void SetUp() override {
        KeyInputTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        try {
            window = Engine::Window::Create("keys", 90, 160);
        } catch (const Engine::RenderError& e) {
            GTEST_SKIP() << "SDL cannot open a window here: " << e.what();
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        window.reset();
        SDL_Quit();
        KeyInputTest::TearDown();
    }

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
    EXPECT_EQ(pressed, (std::vector<Key>{Key::Escape, Key::Back}));
}

TEST_F(WindowEventTest, ClosingTheWindowEndsPumpingAfterTheEventsBeforeIt) {
    PushKey(SDLK_ESCAPE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_EQ(pressed, std::vector<Key>{Key::Escape});
    EXPECT_TRUE(window->PumpEvents());
}

} // namespace
} // namespace EngineTest
