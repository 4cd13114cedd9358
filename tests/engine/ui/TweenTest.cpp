/*
 * Exercises the easing curves and the tweens that the shared manager advances once per frame.
 * Tests create a tween through the Tweens helpers, step a chosen number of frames and compare the
 * animated property with the value expected at that time. A frame is 1/60 of a second, so 60
 * frames finish a one-second tween. Completion callbacks write to locals of the test, which shows
 * whether and when they ran.
 */
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace EngineTest::TweenTests {
namespace {

using namespace Engine;

class TweenTest : public UiFixture {};

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    const Ease eases[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                          Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
                          Ease::InBack,   Ease::OutBack,    Ease::InOutBack, Ease::OutBounce};
    for (Ease ease : eases) {
        // Adds the numeric value of the ease to a failure message, since the checks in the loop
        // look the same for each curve.
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-5);
        EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-5);
        EXPECT_NEAR(Easing::Evaluate(ease, 2), 1, 1e-5); // clamped
    }
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_LT(Easing::Evaluate(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0); // overshoots backwards
}

TEST_F(TweenTest, AnchorPositionTweenRunsOnTheFrameClockWithSnapping) {
    SceneObject* box = Box("Box", canvasObject, {0, 0, 100, 100});
    bool done = false;
    // Linear easing makes the expected position plain arithmetic: after n frames x is 100 * n /
    // 60, rounded by the snapping.
    Tweens::AnchorPos(*box, {100, 0}, 1.0f)->SetEase(Ease::Linear).SetSnapping(true).OnComplete([&] {
        done = true;
    });
    Frames(21); // the first frame after creation advances it by one frame's time
    const float x = box->GetRectTransform().AnchoredPosition().x;
    EXPECT_EQ(x, 35); // 21/60 of the way, a whole unit
    Frames(1);
    EXPECT_EQ(box->GetRectTransform().AnchoredPosition().x, 37); // 36.67 snapped
    EXPECT_FALSE(done);
    // 21 + 1 + 38 makes 60 frames, exactly the duration of one second. The finished tween has also
    // left the manager.
    Frames(38);
    EXPECT_TRUE(done);
    EXPECT_EQ(box->GetRectTransform().AnchoredPosition(), (Vector2{100, 0}));
    EXPECT_EQ(TweenManager::Instance().PlayingCount(), 0u);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    SceneObject* box = Box("Box", canvasObject, {0, 0, 100, 100});
    auto* image = box->GetComponent<Image>();
    int completed = 0;
    Tweens::Fade(*image, 0, 1.0f)->SetId("fade").SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // 31 of 60 frames bring alpha from 1 to about 0.483, inside the tolerance of 0.02 around 0.5.
    Frames(31);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 0.02f);
    // Kill returns how many tweens had the id. With false the property stays where it was, and the
    // next 60 frames would have ended the fade if it were still alive.
    EXPECT_EQ(TweenManager::Instance().Kill("fade", false), 1u);
    Frames(60);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 0.02f);
    EXPECT_EQ(completed, 0);

    auto* group = box->AddComponent<CanvasGroup>();
    Tweens::Fade(*group, 0.25f, 1.0f)->SetId("group").OnComplete([&] { ++completed; });
    Frames(5);
    EXPECT_TRUE(TweenManager::Instance().IsPlaying("group"));
    // With true the tween jumps to its end value and runs its completion callback, within this
    // call and without another frame.
    EXPECT_EQ(TweenManager::Instance().Kill("group", true), 1u);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(TweenManager::Instance().IsPlaying("group"));
}

TEST_F(TweenTest, SequenceRunsStepsIntervalsAndCallbacksInOrder) {
    SceneObject* box = Box("Box", canvasObject, {0, 0, 100, 100});
    std::vector<std::string> events;
    auto sequence = Tweens::NewSequence();
    // Append places a step after the current end, and Join starts one together with the step
    // appended last. The move takes 0 to 0.5 s, the callback fires at 0.5, the wait lasts until
    // 1.0, the colour runs from 1.0 to 1.5 and the scale from 1.0 to 1.25.
    sequence->Append(Tweens::AnchorPosX(*box, 60, 0.5f))
        .AppendCallback([&] { events.push_back("moved"); })
        .AppendInterval(0.5f)
        .Append(Tweens::ColorTo(*box->GetComponent<Image>(), Color::Black(), 0.5f))
        .Join(Tweens::Scale(*box, {2, 2}, 0.25f));
    sequence->OnComplete([&] { events.push_back("done"); });
    // 0.5 + 0.5 + 0.5; the joined scale is shorter than the colour step beside it and adds
    // nothing.
    EXPECT_FLOAT_EQ(sequence->TotalDuration(), 1.5f);
    EXPECT_EQ(TweenManager::Instance().PlayingCount(), 1u); // the steps belong to the sequence
    Frames(1 + 45);                                         // 0.75 s: moved, waiting
    EXPECT_EQ(events, std::vector<std::string>{"moved"});
    EXPECT_FLOAT_EQ(box->GetRectTransform().AnchoredPosition().x, 60);
    EXPECT_EQ(box->GetComponent<Image>()->GetColor(), Color::White());
    Frames(30); // 1.25 s: colour half way, scale done
    EXPECT_EQ(box->GetRectTransform().LocalScale(), (Vector2{2, 2}));
    EXPECT_LT(box->GetComponent<Image>()->GetColor().r, 1);
    // 96 frames have now passed, which is 1.6 s and beyond the end at 1.5 s.
    Frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "done"}));
    EXPECT_EQ(box->GetComponent<Image>()->GetColor(), Color::Black());
}

TEST_F(TweenTest, ATweenOfADestroyedObjectStopsQuietly) {
    SceneObject* box = Box("Box", canvasObject, {0, 0, 100, 100});
    bool done = false;
    Tweens::Move(*box, {300, 300}, 1.0f)->OnComplete([&] { done = true; });
    Frames(10);
    SceneObject::Destroy(box);
    // Far more frames than the tween had left, so a completion would have shown. The tween is
    // dropped without its callback once its target is gone.
    Frames(100);
    EXPECT_FALSE(done);
    EXPECT_EQ(TweenManager::Instance().PlayingCount(), 0u);
}

} // namespace
} // namespace EngineTest::TweenTests
