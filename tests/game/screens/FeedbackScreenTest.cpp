// The main screen's answers to the player's actions against the embedded server, with motion on and
// off: each effect says the same thing, lives for the same frames and ends in the same place either
// way; only the way there moves.
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "framework/ui/Motion.h"
#include "game/core/socket/SocketManager.h"
#include "game/model/NumberText.h"
#include "game/screens/Feedback.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <cmath>

namespace KestroCatScreensTest::FeedbackScreen {
namespace {

using namespace Paths;
using KestroCat::Manager::UserInfoManager;
namespace Feedback = KestroCat::UI::Feedback;

const std::string Layer = std::string("Canvas/") + Feedback::LayerName;
const std::string FloatText = Layer + "/" + Feedback::FloatTextName;
const std::string Burst = Layer + "/" + Feedback::BurstName;
const std::string Fly = Layer + "/" + Feedback::FlyName;

int FramesOf(float seconds) {
    return static_cast<int>(std::lround(seconds * 60));
}

class FeedbackScreenTest : public ScreenTestFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        motion = GetParam();
    }

    Engine::SceneObject* Find(const std::string& path) const { return driver->Find(path); }
    Engine::Vector2 CentreOf(const std::string& path) const { return Feedback::CentreOf(*Find(path)); }
    static int Gold() { return UserInfoManager::Instance().UserInfo().BaseInfo.Coin; }

    // Frames from now until the object at the path is gone (at most `limit`).
    static int FramesUntilGone(const std::string& path, int limit) {
        int frames = 0;
        while (frames < limit && Engine::SceneManager::Current().Find(path) != nullptr) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_P(FeedbackScreenTest, ASaleFloatsTheGoldItBroughtWhileTheCounterEndsOnTheStoredGold) {
    StartToMainScreen();
    ASSERT_NO_FATAL_FAILURE(OpenUntilPieceForWornSlot());
    Frames(30); // the compare screen at rest
    const int before = Gold();
    const int shownBefore = NumberOf(Coin);
    ASSERT_EQ(shownBefore, before);
    // The sell button says what the sale brings.
    const int price = NumberOf(std::string(SaleBtn) + "/Price/Text");
    const bool asks = ComparePanel()->CompareCount() == 4;
    Tap(SaleBtn);
    if (asks) {
        WaitForPrompt();
        Tap(PromptOk);
    }
    ASSERT_TRUE(RunUntil([&] { return Gold() > before; }, 2000)) << "the sale never paid";
    const int gold = Gold() - before;
    EXPECT_EQ(gold, price) << "the price on the button is the gold the sale paid";

    // From the frame the sale lands: "+gold" below the counter, rising towards it.
    ASSERT_NE(Find(FloatText), nullptr);
    EXPECT_EQ(TextOf(FloatText + "/Text"), "+" + KestroCat::Model::NumberText::Count(gold, "zh-CN"));
    EXPECT_NE(Find(FloatText + "/Icon"), nullptr) << "the gold icon beside it";
    const Engine::Vector2 start = CentreOf(BoxButton) + KestroCat::Panel::KestroCatMainPanel::SaleGoldOffset;
    const Engine::Vector2 top = start + Engine::Vector2{0, Feedback::RiseUnits};
    if (motion) {
        EXPECT_EQ(NumberOf(Coin), shownBefore) << "the counter counts up from where it was";
        Frames(FramesOf(KestroCat::Panel::KestroCatMainPanel::CountUpSeconds) / 2);
        EXPECT_GT(NumberOf(Coin), shownBefore);
        EXPECT_LT(NumberOf(Coin), Gold());
        EXPECT_LT(CentreOf(FloatText).y, top.y - 1) << "still rising";
    } else {
        EXPECT_EQ(NumberOf(Coin), Gold()) << "the counter shows the gold at once";
        EXPECT_NEAR(CentreOf(FloatText).x, top.x, 1);
        EXPECT_NEAR(CentreOf(FloatText).y, top.y, 1) << "at its end from its first frame";
    }
    Frames(FramesOf(Feedback::RiseSeconds) + 1);
    EXPECT_EQ(NumberOf(Coin), Gold());
    ASSERT_NE(Find(FloatText), nullptr) << "still there to be read";
    EXPECT_NEAR(CentreOf(FloatText).y, top.y, 1);
    EXPECT_NEAR(CentreOf(FloatText).x, top.x, 1);
}

TEST_P(FeedbackScreenTest, WhatAnEffectSaysLivesForTheSameFramesWithMotionOnAndOffAndAFlightOnlyMoves) {
    StartToMainScreen();
    const struct {
        const char* name;
        std::string path;
        float seconds;
        std::function<void()> play;
    } effects[] = {
        {"rising text", FloatText, Feedback::FloatTextSeconds,
         [] {
             Feedback::FloatText({540, 960}, "+12", {1, 1, 1, 1}, "Common/RewardIcon4");
         }},
        {"burst", Burst, Feedback::BurstSeconds, [] { Feedback::Burst("Lv.2"); }},
    };
    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.name);
        effect.play();
        ASSERT_NE(Find(effect.path), nullptr);
        const int frames = FramesUntilGone(effect.path, 600);
        // Within one frame of its lifetime: the last step may fall on either side of a frame edge.
        EXPECT_NEAR(frames, FramesOf(effect.seconds), 1);
    }
    // A flight is movement only: it goes where it was sent with motion, and is left out without.
    Engine::SceneObject* flight = Feedback::Fly({100, 100}, {900, 1700}, "Common/RewardIcon3", 96);
    if (!motion) {
        EXPECT_EQ(flight, nullptr);
        EXPECT_EQ(Find(Fly), nullptr);
        return;
    }
    ASSERT_NE(flight, nullptr);
    EXPECT_NEAR(CentreOf(Fly).x, 100, 1);
    Frames(FramesOf(Feedback::FlySeconds) - 2);
    ASSERT_NE(Find(Fly), nullptr);
    EXPECT_NEAR(CentreOf(Fly).x, 900, 60) << "nearly there";
    EXPECT_NEAR(FramesUntilGone(Fly, 60), 2, 1);
}

TEST_P(FeedbackScreenTest, ALevelUpBurstsWithTheNewLevel) {
    StartToMainScreen();
    const int level = UserInfoManager::Instance().UserInfo().BaseInfo.Level;
    ASSERT_EQ(Find(Burst), nullptr);
    // Enough experience for a few levels, as a push of the server's record brings it.
    ASSERT_NO_FATAL_FAILURE(
        ChangeServerRecord([](KestroCatServer::PlayerRecord& record) { record.exp += 5000; }));
    const int now = UserInfoManager::Instance().UserInfo().BaseInfo.Level;
    ASSERT_GT(now, level);
    ASSERT_NE(Find(Burst), nullptr);
    EXPECT_NE(TextOf(Burst + "/Text").find(KestroCat::Model::NumberText::Level(now)), std::string::npos)
        << TextOf(Burst + "/Text");
    const float scale = Find(Burst)->GetRectTransform().LocalScale().x;
    if (motion) {
        EXPECT_LT(scale, 1) << "it pops up";
    } else {
        EXPECT_FLOAT_EQ(scale, 1);
    }
    Frames(FramesOf(0.3f) + 2);
    EXPECT_FLOAT_EQ(Find(Burst)->GetRectTransform().LocalScale().x, 1);
}

TEST_P(FeedbackScreenTest, AnOpenedBoxShakesAndAWornPieceSettlesOnlyWithMotion) {
    StartToMainScreen();
    Engine::SceneObject* box = Find(BoxOpenButton);
    ASSERT_NE(box, nullptr);
    Tap(BoxButton);
    ASSERT_TRUE(RunUntil([] { return Pending() != nullptr; }, 2000));
    // The new piece flies from the box to the compare screen.
    EXPECT_EQ(Find(Fly) != nullptr, motion);
    Frames(FramesOf(Feedback::ShakeSeconds) / 2);
    const float midway = box->GetRectTransform().LocalRotation();
    if (motion) {
        EXPECT_NE(midway, 0);
    } else {
        EXPECT_EQ(midway, 0);
    }
    Frames(FramesOf(Feedback::ShakeSeconds));
    EXPECT_EQ(box->GetRectTransform().LocalRotation(), 0);
    EXPECT_EQ(box->GetRectTransform().LocalScale(), Engine::Vector2::One());
    ASSERT_TRUE(RunUntil(CompareShown, 600));

    // Wearing: the slot's cell settles from a little larger.
    const auto candidate = Pending();
    Tap(EquipBtn);
    ASSERT_TRUE(RunUntil([&] { return Pending() != candidate; }, 2000));
    const auto& worn = UserInfoManager::Instance().Equipments();
    const auto slot =
        std::find_if(worn.begin(), worn.end(), [&](const auto& piece) { return *piece == *candidate; });
    ASSERT_NE(slot, worn.end());
    Engine::SceneObject* cell = Find(
        fmt::format("{}/MainView/CentreView/CentreBg/BaseEquipBg/Item{}", Main, slot - worn.begin() + 1));
    ASSERT_NE(cell, nullptr);
    if (motion) {
        EXPECT_GT(cell->GetRectTransform().LocalScale().x, 1);
    } else {
        EXPECT_FLOAT_EQ(cell->GetRectTransform().LocalScale().x, 1);
    }
    Frames(FramesOf(Feedback::SettleSeconds) + 2);
    EXPECT_FLOAT_EQ(cell->GetRectTransform().LocalScale().x, 1);
}

// Claiming the first task (five boxes for five boxes): its reward flies from the task button to the box
// count with motion, and nothing flies without it; the stock is the same either way.
TEST_P(FeedbackScreenTest, AClaimedRewardFliesToItsCounterOnlyWithMotion) {
    StartToMainScreen();
    for (int box = 0; box < 5; ++box) {
        ASSERT_NO_FATAL_FAILURE(OpenBox());
        ASSERT_NO_FATAL_FAILURE(WearPending());
    }
    const int boxes = NumberOf(BoxCount);
    Frames(FramesOf(Feedback::FlySeconds) + 2); // the last opening's flight has landed
    ASSERT_EQ(Find(Fly), nullptr);
    const Engine::Vector2 award = CentreOf(std::string(TaskButton) + "/LightImage/AwardImage");
    Tap(TaskButton);
    ASSERT_TRUE(RunUntil([&] { return !Active(TaskButton); }, 2000)) << "the claim was not answered";
    EXPECT_EQ(UserInfoManager::Instance().UserInfo().BoxInfo.Count, boxes + 5);
    if (!motion) {
        EXPECT_EQ(Find(Fly), nullptr);
        return;
    }
    ASSERT_NE(Find(Fly), nullptr);
    EXPECT_NEAR(CentreOf(Fly).x, award.x, 1) << "it starts at the reward";
    const Engine::Vector2 counter = CentreOf(BoxCount);
    Frames(FramesOf(Feedback::FlySeconds) - 1);
    ASSERT_NE(Find(Fly), nullptr);
    EXPECT_NEAR(CentreOf(Fly).x, counter.x, 30) << "and lands on the box count";
    EXPECT_NEAR(CentreOf(Fly).y, counter.y, 30);
}

// An idle window stays idle: once a sale's feedback has ended, the frames the main screen draws are
// the one already shown, so the renderer neither draws nor presents them, while heartbeats go out and
// come back with nothing new for the screen.
TEST_P(FeedbackScreenTest, OnceTheFeedbackEndsTheMainScreenDrawsNothingNew) {
    // The next-box countdown ticks on the wall clock and rightly redraws once a second. The client takes
    // the cap from the embedded server's rules at its start, so the cap is the server's: with every
    // count at it the countdown is not shown, and a slow run that crosses a second still sees a still
    // screen.
    RestartServerWith("[rules.box]\nregen_cap = 1\n");
    // A heartbeat every game second, so the idle window holds several round trips to the server.
    clientSettingsToml = "[transport]\nheartbeat_seconds = 1\n";
    StartToMainScreen();
    ASSERT_NO_FATAL_FAILURE(OpenUntilPieceForWornSlot());
    ASSERT_NO_FATAL_FAILURE(SellPending());
    ASSERT_FALSE(Active(std::string(Main) + "/MainView/BottomView/BoxTimeText"))
        << "the next-box countdown is shown: "
        << TextOf(std::string(Main) + "/MainView/BottomView/BoxTimeText");

    auto* link = KestroCat::Socket::SocketManager::Instance().Client();
    ASSERT_NE(link, nullptr);
    int answers = 0;
    const auto handle = link->OnReceiveMessage;
    link->OnReceiveMessage = [&](const KorvFramework::Socket::MessageEntity& entity) {
        answers += entity.Message.find("\"handshake\"") != std::string::npos ? 1 : 0;
        handle(entity);
    };
    struct Unhook {
        KorvFramework::Socket::SocketClient* link;
        std::function<void(const KorvFramework::Socket::MessageEntity&)> handle;
        ~Unhook() { link->OnReceiveMessage = handle; }
    } unhook{link, handle};

    Engine::CanvasRenderer drawer(*renderer);
    const auto drawn = [&] {
        Frame();
        renderer->BeginFrame({0.106f, 0.114f, 0.227f, 1});
        drawer.DrawAll();
        return renderer->Present();
    };
    int moving = 0;
    for (int i = 0; i < FramesOf(Feedback::FloatTextSeconds + 0.5f); ++i) {
        moving += drawn() ? 1 : 0;
    }
    EXPECT_GT(moving, motion ? 20 : 1) << "the effects drew their frames";
    // At least a second of game time, and on until three heartbeats have come back (the server answers
    // in real time, whatever the frames' game time).
    constexpr int HeartbeatsIdle = 3;
    answers = 0;
    int idle = 0;
    int frames = 0;
    for (; frames < 60 || (answers < HeartbeatsIdle && frames < 3000); ++frames) {
        idle += drawn() ? 1 : 0;
    }
    EXPECT_GE(answers, HeartbeatsIdle) << "heartbeats answered in " << frames << " idle frames";
    EXPECT_EQ(idle, 0) << "frames drawn on a still screen, " << answers << " heartbeats answered meanwhile";
    EXPECT_EQ(Engine::TweenManager::Instance().PlayingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Motion, FeedbackScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "On" : "Off";
                         });

} // namespace
} // namespace KestroCatScreensTest::FeedbackScreen
