/*
 * Checks the two ways of attaching a click handler to a button: the guard that drops taps coming
 * too soon after an accepted one, and the press feedback that dims texts or chosen graphics. Taps
 * go through the automation driver when only the click matters, and through the event system when
 * the state between press and release has to be seen. The guard reads a clock that the fixture
 * controls, so the intervals are exact and no test waits. Feedback lives in a component that
 * settles or removes itself over the next frames, so tests run frames before looking at it.
 */
#include "framework/ui/ButtonExtension.h"

#include "engine/automation/AutomationDriver.h"
#include "engine/core/WeakPtr.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonClickHandler.h"
#include "framework/util/DateUtility.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace ButtonExtensionTests {

using namespace KorvFramework;
using FrameworkUiTest::UiFixture;

namespace {

// Fixed start for the test clock. Tap times in the cases are millisecond offsets from it, which
// keeps the negative ones valid.
constexpr int64_t kBase = 1'700'000'000'000;
constexpr Engine::Color kRed{1, 0, 0, 1};
constexpr Engine::Color kGold{1, 0.827f, 0.302f, 1};

// A canvas with one button "Canvas/Buy": an image as its target graphic, a red label below it,
// and a gold icon beside the label. The wall clock is the test's.
class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The source reads a member of this fixture, so TearDown has to remove it before the
        // fixture goes.
        Utility::DateUtility::SetNowSource([this] { return _now.load(); });
        BuildScene();
    }
    // Kept apart from SetUp so that a test can reset the application and build a new scene; each
    // call replaces the object pointers below, and the old ones must not be used again.
    void BuildScene() {
        Engine::SceneObject* canvas = CreateCanvas();
        _object = Engine::SceneObject::Create("Buy", canvas);
        _object->GetRectTransform().SetSizeDelta({400, 200});
        auto* image = _object->AddComponent<Engine::Image>();
        _button = _object->AddComponent<Engine::Button>();
        _button->SetTargetGraphic(image);
        _label = Engine::SceneObject::Create("Label", _object)->AddComponent<Engine::Text>();
        _label->SetText("Buy");
        _label->SetColor(kRed);
        // Label and icon ignore raycasts, so a press in the middle of the button lands on its own
        // image.
        _label->SetRaycastTarget(false);
        _icon = Engine::SceneObject::Create("Icon", _object)->AddComponent<Engine::Image>();
        _icon->SetColor(kGold);
        _icon->SetRaycastTarget(false);
    }
    void TearDown() override {
        Utility::DateUtility::ResetNowSource();
        UiFixture::TearDown();
    }

    // Sets the clock first, because the guard reads it while the tap is handled. The result tells
    // whether the tap was delivered, not whether a handler ran: a tap dropped by the guard still
    // returns true.
    bool TapAt(int64_t now) {
        _now = now;
        return _driver.Tap("Canvas/Buy");
    }
    // The layout is updated first so that the rectangle is current, and its centre is converted
    // because the event system takes screen positions.
    Engine::Vector2 ButtonCentre() const {
        Engine::UISystem::Instance().UpdateLayout();
        const Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(_object);
        return canvas->CanvasToScreen(_object->GetRectTransform().WorldRect().Center());
    }

    std::atomic<int64_t> _now{kBase};
    Engine::AutomationDriver _driver;
    Engine::SceneObject* _object = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Text* _label = nullptr;
    Engine::Image* _icon = nullptr;
};

void ExpectColor(Engine::Color actual, Engine::Color expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

} // namespace

// The default interval is 500 ms, counted from the last accepted tap. With taps at 0, 300, 499 and
// 500 only 0 and 500 run; had the ignored tap at 300 moved the guard, 500 would be dropped too. A
// clock set back does not lock the button: -100 lies before 0 and is accepted, then -50 is only 50
// ms later and is dropped. No elapsed time at all counts as too soon, unless the interval is 0.
TEST_F(ButtonTest, TapGuardAcceptsTapsByTheirDistanceFromTheLastAcceptedOne) {
    struct Case {
        const char* name;
        bool withEffect; // AddListenerWithEffect with its default, else AddMyListener with its defaults
        std::vector<int64_t> taps;
        std::vector<int64_t> accepted;
    };
    const Case cases[] = {
        {"defaults: 0, 300, 600", false, {0, 300, 600}, {0, 600}},
        {"ignored taps do not move the guard", false, {0, 300, 499, 500}, {0, 500}},
        {"one short of the interval", false, {0, 499}, {0}},
        {"clock moved backwards", false, {0, -100, -50}, {0, -100}},
        {"a double tap in the same millisecond", false, {0, 0, 0}, {0}},
        {"the same millisecond after an ignored tap", false, {0, 300, 300}, {0}},
        {"with effect, default 0: every tap", true, {0, 1, 2, 300}, {0, 1, 2, 300}},
        {"with effect, default 0: the same millisecond too", true, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's handler, which refers to a vector that no longer exists. The
        // new listener also starts with a fresh guard, so a tap at 0 is accepted although the last
        // case ended later.
        _button->onClick.Clear();
        std::vector<int64_t> ran;
        const auto handler = [&] { ran.push_back(_now.load() - kBase); };
        if (c.withEffect) {
            ButtonExtension::AddListenerWithEffect(_button, handler);
        } else {
            ButtonExtension::AddMyListener(_button, handler);
        }
        for (int64_t at : c.taps) {
            ASSERT_TRUE(TapAt(kBase + at)) << _driver.LastError();
        }
        EXPECT_EQ(ran, c.accepted);
    }
}

// Both handlers run on a single tap, in the same millisecond, so each listener keeps a guard of
// its own. One shared guard would let the first run and drop the second.
TEST_F(ButtonTest, HandlersAttachedTwiceRunTwiceWithOneFeedbackComponent) {
    int calls = 0;
    ButtonExtension::AddMyListener(_button, [&] { ++calls; });
    ButtonExtension::AddMyListener(_button, [&] { ++calls; });
    ButtonExtension::AddMyListener(nullptr, [&] { ++calls; }); // ignored
    EXPECT_EQ(_object->GetComponents<ButtonClickHandler>().size(), 1u);
    ASSERT_TRUE(TapAt(kBase));
    EXPECT_EQ(calls, 2);
}

TEST_F(ButtonTest, PressDimsTheTextsBelowAndReleaseRestoresThem) {
    ButtonExtension::AddMyListener(_button, [] {});
    // The feedback component sets the button's colours once a frame has run, so they are read
    // after it.
    Frame();
    const Engine::ColorBlock colors = _button->Colors();
    ExpectColor(colors.normalColor, {1, 1, 1, 1}, "normal");
    ExpectColor(colors.pressedColor, {1, 1, 1, 0.5f}, "pressed");
    // Only the normal and pressed colours are replaced; the others keep their defaults.
    EXPECT_EQ(colors.highlightedColor, Engine::ColorBlock{}.highlightedColor);
    EXPECT_EQ(colors.disabledColor, Engine::ColorBlock{}.disabledColor);
    EXPECT_EQ(colors.fadeDuration, Engine::ColorBlock{}.fadeDuration);

    const Engine::Vector2 centre = ButtonCentre();
    Engine::EventSystem::Instance().PointerDown(centre);
    ExpectColor(_label->GetColor(), {1, 0, 0, 0.5f}, "label while pressed");
    ExpectColor(_icon->GetColor(), kGold, "the icon is not a text");
    Engine::EventSystem::Instance().PointerUp(centre);
    ExpectColor(_label->GetColor(), kRed, "label after release");

    _button->SetEnabled(false);
    Engine::EventSystem::Instance().PointerDown(centre);
    ExpectColor(_label->GetColor(), kRed, "a disabled button gives no feedback");
    Engine::EventSystem::Instance().PointerUp(centre);
}

TEST_F(ButtonTest, ChosenGraphicsAreTintedInsteadOfTheTexts) {
    // Added before the listener so that its graphics can be filled in; attaching then uses this
    // component and its list.
    auto* handler = _object->AddComponent<ButtonClickHandler>();
    handler->graphics.emplace_back(_icon);
    _button->SetTransition(Engine::Transition::None); // chosen graphics work whatever the transition
    ButtonExtension::AddMyListener(_button, [] {});
    Frame();
    // With something to tint the component stays, although the transition is None.
    ASSERT_TRUE(Engine::WeakPtr<ButtonClickHandler>(handler).IsAlive());

    const Engine::Vector2 centre = ButtonCentre();
    Engine::EventSystem::Instance().PointerDown(centre);
    ExpectColor(_icon->GetColor(), kGold.WithAlpha(0.5f), "icon while pressed");
    ExpectColor(_label->GetColor(), kRed, "texts are left alone");
    Engine::EventSystem::Instance().PointerUp(centre);
    ExpectColor(_icon->GetColor(), kGold, "icon after release");
    EXPECT_EQ(_button->Colors(), Engine::ColorBlock{})
        << "only a colour-tint button gets the white colour set";
}

TEST_F(ButtonTest, NothingToTintRemovesTheFeedbackButKeepsTheGuard) {
    struct Case {
        const char* name;
        bool withLabel;
        Engine::Transition transition;
        bool colorsReplaced;
    };
    const Case cases[] = {
        {"colour tint without texts", false, Engine::Transition::ColorTint, true},
        {"no colour tint, texts but no chosen graphics", true, Engine::Transition::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty scene, since the previous one has changed the button and
        // may have lost its label.
        Engine::Application::ResetForTesting();
        BuildScene();
        // Destroyed at once, so the label is already gone when the feedback looks for texts.
        if (!c.withLabel) {
            Engine::SceneObject::DestroyImmediate(_label->GetSceneObject());
        }
        _button->SetTransition(c.transition);
        int calls = 0;
        ButtonExtension::AddMyListener(_button, [&] { ++calls; });
        // Held weakly because the component is expected to destroy itself during the next two
        // frames.
        Engine::WeakPtr<ButtonClickHandler> handler = _object->GetComponent<ButtonClickHandler>();
        Frame(2);
        EXPECT_FALSE(handler.IsAlive());
        // Compares two truths: the half-clear pressed colour must be there exactly when the case
        // says the colours were replaced.
        EXPECT_EQ(_button->Colors().pressedColor.a == 0.5f, c.colorsReplaced);
        ASSERT_TRUE(TapAt(kBase));
        // 100 ms is inside the interval, so this tap is dropped. The guard therefore does not
        // depend on the component that has just gone.
        ASSERT_TRUE(TapAt(kBase + 100));
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(ButtonTest, FeedbackWithoutAButtonRemovesItself) {
    Engine::SceneObject* plain = Engine::SceneObject::Create("Plain");
    Engine::WeakPtr<ButtonClickHandler> handler = plain->AddComponent<ButtonClickHandler>();
    Frame(2);
    EXPECT_FALSE(handler.IsAlive());
}

} // namespace ButtonExtensionTests
