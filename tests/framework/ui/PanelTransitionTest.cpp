/*
 * Checks how a panel appears and leaves, with motion switched on and off. Entering and leaving
 * change the logical state at once (shown or not, taking taps or not), while fade and scale follow
 * over frames of a virtual clock. The tests therefore look directly after a call for the state,
 * halfway for the picture, and after the full duration for the rest position. A raycast in the
 * middle of the screen tells whether the panel or an image beneath it would get a tap. The motion
 * switch is global, so it is turned on again after each test.
 */
#include "framework/ui/PanelTransition.h"

#include "engine/core/WeakPtr.h"
#include "engine/input/EventSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/BasePanel.h"
#include "framework/ui/Motion.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace PanelTransitionTests {

using namespace KorvFramework;
using FrameworkUiTest::UiFixture;

namespace {

// Adds nothing to BasePanel, so what the tests see is the base class's own behaviour.
class TransitionPanel : public BasePanel {
    KC_COMPONENT(TransitionPanel)
};
KC_COMPONENT_FIELDS(TransitionPanel) {}
KC_REGISTER_COMPONENT(TransitionPanel, KorvFramework::BasePanel);

// Frames of the virtual clock (1/60 s) a duration takes, and one more for the tween to start.
int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds * 60)) + 1;
}

// A screen the way the templates build one: a full-size mask that takes taps and a smaller "Content"
// with a button-sized image, under the interface root.
class PanelTransitionTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::EventSystem::Instance().Reset();
        _canvas = CreateCanvas();
        // Fills the screen and takes taps, so a tap that a panel lets through has something to
        // land on. It is created before the panels and so lies beneath them.
        Engine::SceneObject* below = Engine::SceneObject::Create("Below", _canvas);
        Stretch(*below);
        below->AddComponent<Engine::Image>()->SetRaycastTarget(true);
        // The scaler sizes the root on the first frame; taps are mapped through it.
        Frame();
    }
    void TearDown() override {
        // Some tests switch motion off; without this the setting would carry over into the tests
        // that follow.
        Motion::SetOn(true);
        UiFixture::TearDown();
    }

    static void Stretch(Engine::SceneObject& object) {
        Engine::RectTransform& rect = object.GetRectTransform();
        // Anchors at opposite corners with zero offsets make the object follow its parent's size.
        rect.SetAnchors(Engine::Vector2::Zero(), Engine::Vector2::One());
        rect.SetOffsetMin(Engine::Vector2::Zero());
        rect.SetOffsetMax(Engine::Vector2::Zero());
    }

    // Returns an inactive panel, so it is OnEnter that makes it visible. The child names matter:
    // the helpers and tests find "Content" and "Mask" by name.
    TransitionPanel* MakePanel(const std::string& name = "Panel") {
        Engine::SceneObject* root = Engine::SceneObject::Create(name, _canvas);
        Stretch(*root);
        Engine::SceneObject* mask = Engine::SceneObject::Create("Mask", root);
        Stretch(*mask);
        mask->AddComponent<Engine::Image>()->SetRaycastTarget(true);
        Engine::SceneObject* content = Engine::SceneObject::Create("Content", root);
        content->GetRectTransform().SetSizeDelta({600, 600});
        content->AddComponent<Engine::Image>()->SetRaycastTarget(true);
        root->SetActive(false);
        return root->AddComponent<TransitionPanel>();
    }

    static Engine::SceneObject& Content(BasePanel& panel) { return *panel.GetSceneObject()->Find("Content"); }
    // Takes the alpha that results for the content, so the tests need not know which object
    // carries the fading group.
    static float Alpha(BasePanel& panel) { return Engine::CanvasGroup::EffectiveAlpha(&Content(panel)); }
    static float Scale(BasePanel& panel) { return Content(panel).GetRectTransform().LocalScale().x; }

    // Whether a tap in the middle of the screen lands on the panel rather than on what is below it.
    bool TakesTaps() {
        // Hitting nothing counts as not taking taps, the same as hitting "Below".
        const Engine::RaycastResult hit = Engine::EventSystem::Instance().Raycast({270, 480});
        return hit && hit.object->Name() != "Below";
    }

    Engine::SceneObject* _canvas = nullptr;
};

} // namespace

TEST_F(PanelTransitionTest, WithMotionAPanelGrowsAndFadesInTakingTapsFromItsFirstFrame) {
    TransitionPanel* panel = MakePanel();
    panel->OnEnter();
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_TRUE(panel->GetSceneObject()->ActiveInHierarchy());
    EXPECT_TRUE(TakesTaps()) << "the appearing never blocks input";
    // No frame has run yet: the panel already counts as shown and takes taps while it is still
    // fully clear and small.
    EXPECT_FLOAT_EQ(Alpha(*panel), 0);
    EXPECT_FLOAT_EQ(Scale(*panel), PanelTransition::SmallScale);
    EXPECT_EQ(panel->GetSceneObject()->Find("Mask")->GetRectTransform().LocalScale(), Engine::Vector2::One())
        << "the mask keeps covering the screen";

    // Half the frames lands between the two ends. The full count run afterwards on top of it is
    // more than enough to finish.
    Frame(FramesFor(PanelTransition::AppearSeconds) / 2);
    EXPECT_GT(Alpha(*panel), 0);
    EXPECT_LT(Alpha(*panel), 1);

    Frame(FramesFor(PanelTransition::AppearSeconds));
    EXPECT_FLOAT_EQ(Alpha(*panel), 1);
    EXPECT_FLOAT_EQ(Scale(*panel), 1);
    // Keeps the appearing short; a longer duration has to be a deliberate change here as well.
    EXPECT_LE(PanelTransition::AppearSeconds, 0.3f);
}

TEST_F(PanelTransitionTest, WithMotionALeavingPanelIsHiddenAtOnceLetsTapsThroughAndGoesWhenFaded) {
    TransitionPanel* panel = MakePanel();
    panel->OnEnter();
    Frame(FramesFor(PanelTransition::AppearSeconds));

    panel->OnExit();
    EXPECT_FALSE(panel->IsShowing());
    // The fading picture is still in front, yet the tap reaches the image beneath it.
    EXPECT_FALSE(TakesTaps());
    EXPECT_TRUE(panel->GetSceneObject()->ActiveSelf()) << "still drawn while it fades";

    Frame(FramesFor(PanelTransition::LeaveSeconds) / 2);
    EXPECT_LT(Alpha(*panel), 1);
    EXPECT_LT(Scale(*panel), 1);

    Frame(FramesFor(PanelTransition::LeaveSeconds));
    EXPECT_FALSE(panel->GetSceneObject()->ActiveSelf());
    // At rest again, for the next showing.
    EXPECT_FLOAT_EQ(Alpha(*panel), 1);
    EXPECT_FLOAT_EQ(Scale(*panel), 1);
    // Leaving lets taps through the group, so this has to be set back or the panel would ignore
    // taps when shown again.
    EXPECT_TRUE(panel->GetSceneObject()->GetComponent<Engine::CanvasGroup>()->BlocksRaycasts());
}

TEST_F(PanelTransitionTest, ShownAgainWhileLeavingItTurnsBackFromWhereItWas) {
    TransitionPanel* panel = MakePanel();
    panel->OnEnter();
    Frame(FramesFor(PanelTransition::AppearSeconds));
    panel->OnExit();
    // Three frames into the leaving, the alpha has begun to fall but the panel is not hidden yet.
    Frame(3);
    const float alpha = Alpha(*panel);
    ASSERT_LT(alpha, 1);

    panel->OnEnter();
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_TRUE(TakesTaps());
    EXPECT_FLOAT_EQ(Alpha(*panel), alpha) << "no jump back to clear";
    // Runs long enough for both durations, so an old leaving that was not cancelled would reach
    // its end within this time and hide the panel.
    Frame(FramesFor(PanelTransition::LeaveSeconds) + FramesFor(PanelTransition::AppearSeconds));
    EXPECT_TRUE(panel->GetSceneObject()->ActiveSelf()) << "the old leaving must not hide it";
    EXPECT_FLOAT_EQ(Alpha(*panel), 1);
    EXPECT_FLOAT_EQ(Scale(*panel), 1);
}

TEST_F(PanelTransitionTest, APanelDestroyedWhileLeavingEndsNowAndItsPictureGoesWhenFaded) {
    TransitionPanel* panel = MakePanel();
    panel->OnEnter();
    Frame(FramesFor(PanelTransition::AppearSeconds));
    // Component and object are watched separately, because the component goes first and the object
    // stays until its picture has faded.
    Engine::WeakPtr<TransitionPanel> component(panel);
    Engine::WeakPtr<Engine::SceneObject> object(panel->GetSceneObject());

    panel->OnExit();
    // Asked for while the leaving is still running. The object gets a suffix to its name, which
    // frees the path for a new panel.
    panel->DestroyPanel();
    Frame();
    EXPECT_FALSE(component) << "its handlers end with the panel";
    ASSERT_TRUE(object);
    EXPECT_EQ(object->Name(), std::string("Panel") + PanelTransition::LeavingSuffix);
    EXPECT_EQ(_canvas->Find("Panel"), nullptr) << "no path finds the leaving picture";

    // A new instance has the name to itself.
    TransitionPanel* next = MakePanel();
    next->OnEnter();
    EXPECT_EQ(_canvas->Find("Panel"), next->GetSceneObject());

    Frame(FramesFor(PanelTransition::LeaveSeconds));
    EXPECT_FALSE(object);
    // The end of the old picture must not affect the new panel of the same name.
    EXPECT_TRUE(next->IsShowing());
}

// The states the game and a script read — shown or not, taking taps or not, found by its path — reach
// each value on the same frame with motion on and off; only the picture between them differs.
TEST_F(PanelTransitionTest, MotionOnAndOffReachTheSameStatesAtTheSameFrames) {
    enum class Step { Enter, Exit, Destroy };
    // Pairs of frame and step. They cover a return four frames after an exit, a longer pause
    // before the next entry, and a destroy one frame after an exit followed by an entry that needs
    // a new panel.
    const std::vector<std::pair<int, Step>> script = {
        {0, Step::Enter},  {20, Step::Exit}, {24, Step::Enter},   {26, Step::Exit},
        {40, Step::Enter}, {50, Step::Exit}, {51, Step::Destroy}, {52, Step::Enter},
    };
    const auto play = [&](bool motion) {
        Motion::SetOn(motion);
        std::vector<std::string> trace;
        // The two runs use different names on the same canvas; the name is left out of the trace,
        // so the lines can still be compared.
        TransitionPanel* panel = MakePanel(motion ? "On" : "Off");
        const std::string name = panel->GetSceneObject()->Name();
        // Turns empty once the panel's component is destroyed, which tells the loop when an entry
        // needs a new instance.
        Engine::WeakPtr<TransitionPanel> live(panel);
        for (int frame = 0; frame < 80; ++frame) {
            for (const auto& [at, step] : script) {
                if (at != frame) {
                    continue;
                }
                // Happens at frame 52: the panel was destroyed at 51 and the frame in between has
                // removed it. The new one takes the same name, so the path lookup continues.
                if (step == Step::Enter && !live) {
                    panel = MakePanel(name);
                    live = panel;
                }
                switch (step) {
                case Step::Enter:
                    live->OnEnter();
                    break;
                case Step::Exit:
                    live->OnExit();
                    break;
                case Step::Destroy:
                    live->DestroyPanel();
                    break;
                }
            }
            // Written after the frame's steps and before the clock moves, so a change that comes
            // one frame late shows up as a difference. The first line reads "0 shown taps found".
            trace.push_back(std::to_string(frame) + (live && live->IsShowing() ? " shown" : " hidden") +
                            (TakesTaps() ? " taps" : " passes") +
                            (_canvas->Find(name) != nullptr ? " found" : " gone"));
            Frame();
        }
        // Removes this run's panel, with a frame to complete it, so that it cannot catch the taps
        // of the next run.
        Engine::SceneObject::Destroy(_canvas->Find(name));
        Frame();
        return trace;
    };
    const std::vector<std::string> on = play(true);
    const std::vector<std::string> off = play(false);
    ASSERT_EQ(on.size(), off.size());
    for (std::size_t i = 0; i < on.size(); ++i) {
        // Each line begins with its frame number, so a failure names the frame where the two runs
        // part.
        EXPECT_EQ(on[i], off[i]) << "motion on, then off";
    }
}

TEST_F(PanelTransitionTest, WithMotionOffPanelsShowAndHideOnTheFrameTheyAreAskedWithoutAnyFade) {
    // Set before the panel enters, so that no transition is started at all. No frame runs until
    // the panel is destroyed, so each check sees the direct effect of the call.
    Motion::SetOn(false);
    TransitionPanel* panel = MakePanel();
    panel->OnEnter();
    EXPECT_TRUE(panel->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(*panel), 1);
    EXPECT_FLOAT_EQ(Scale(*panel), 1);
    panel->OnExit();
    EXPECT_FALSE(panel->GetSceneObject()->ActiveSelf());
    Engine::WeakPtr<Engine::SceneObject> object(panel->GetSceneObject());
    // The panel is already hidden and has no picture left to fade, so its object goes within one
    // frame instead of staying on under another name.
    panel->DestroyPanel();
    Frame();
    EXPECT_FALSE(object) << "destroyed at the end of the frame, as without a transition";
}

} // namespace PanelTransitionTests
