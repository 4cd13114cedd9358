/*
 * Drives the scene manager through its two ways of changing scenes: one raises a progress value
 * frame by frame and shows the scene once it is full, the other fades an overlay in, loads, and
 * fades the new scene's overlay out. The fixture registers scenes built in code under fixed names,
 * and the tests run frames by hand, so that durations become frame counts at 60 frames a second.
 * Log lines of warning level and above are collected, because a change that meets a problem
 * reports it there and still runs on.
 */
#include "framework/KorvSceneManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WeakPtr.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/KorvEntry.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

using KorvFramework::KorvEntry;
using KorvFramework::KorvSceneManager;

namespace {

// Scenes made by code: a "Canvas" root and, when asked, a "Loader" overlay with a canvas group.
void Build(Engine::Scene&, bool withLoader) {
    // Create takes no scene, so the parameter stays unnamed; the objects end up in the scene being
    // built, where the tests look them up by name.
    Engine::SceneObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    if (withLoader) {
        Engine::SceneObject::Create(KorvSceneManager::LoaderName)->AddComponent<Engine::CanvasGroup>();
    }
}

class KorvSceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::Localization::ResetForTesting();
        _dataDir = std::filesystem::temp_directory_path() / ("korv-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dataDir);
        Engine::DataDirectory::SetOverride(_dataDir);
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Warning) {
                _problems.emplace_back(line);
            }
        });
        auto& scenes = Engine::SceneRegistry::Instance();
        scenes.Clear();
        scenes.Register("Plain", "", [](Engine::Scene& s) { Build(s, false); });
        scenes.Register("WithLoader", "", [](Engine::Scene& s) { Build(s, true); });
        // A name the registry knows but whose prefab cannot be loaded, as opposed to a name that
        // was never registered. The failure test covers both.
        scenes.Register("Broken", "Prefabs/Scenes/NoSuchScene");
        Engine::SceneObject::Create("KorvEntry")->AddComponent<KorvEntry>();
        // Scenes() dereferences this pointer without a check. A fatal failure in SetUp keeps the
        // test body from running, so a null never gets that far.
        ASSERT_NE(KorvEntry::SceneManager(), nullptr);
    }
    void TearDown() override {
        Engine::Log::ResetSink();
        // The registry is shared by the whole process, so scenes registered here or inside a test
        // are dropped before the next fixture uses it.
        Engine::SceneRegistry::Instance().Clear();
        Engine::Application::ResetForTesting();
        Engine::DataDirectory::SetOverride({});
        std::filesystem::remove_all(_dataDir);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Application::Instance().RunFrame();
        }
    }
    static KorvSceneManager& Scenes() { return *KorvEntry::SceneManager(); }
    bool Logged(const std::string& part) const {
        return std::any_of(_problems.begin(), _problems.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::filesystem::path _dataDir;
    std::vector<std::string> _problems;
};

TEST_F(KorvSceneManagerTest, TheBarRisesByTheSpeedAndTheSceneAppearsOnlyWhenItIsFull) {
    std::vector<float> reported;
    int started = 0;
    int completed = 0;
    float atCompletion = -1;
    std::string sceneAtCompletion;
    Scenes().ChangeSceneByName(
        "Plain", 5.0f, [&](float v) { reported.push_back(v); }, [&] { ++started; },
        [&] {
            ++completed;
            // Read inside the callback, because only there can the test tell that the bar was full
            // and the scene already current at the moment of completion.
            atCompletion = Scenes().ProcessValue();
            sceneAtCompletion = Engine::SceneManager::CurrentName();
        });
    // The start callback has run by the time the call returns, before the first frame.
    EXPECT_EQ(started, 1);
    // At 0.005 a frame the bar needs about 200 frames; 400 leaves ample room for the load.
    Frames(400);
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(atCompletion, 1.0f);
    EXPECT_EQ(sceneAtCompletion, "Plain");
    EXPECT_EQ(Scenes().CurrentScene(), "Plain");
    // At least 200 frames for 0 to 1, never past 1, each step at most the speed.
    ASSERT_GE(reported.size(), 200u);
    for (std::size_t i = 1; i < reported.size(); ++i) {
        EXPECT_LE(reported[i], 1.0f);
        EXPECT_GE(reported[i], reported[i - 1]);
        // A speed of 5 allows a step of 0.005 a frame, a thousandth of the argument. The extra
        // 1e-5 absorbs float rounding in the sum.
        EXPECT_LE(reported[i] - reported[i - 1], 0.005f + 1e-5f) << i;
    }
    const auto firstFull = std::find(reported.begin(), reported.end(), 1.0f) - reported.begin();
    // Index 199 is the 200th report, and 200 steps of 0.005 make exactly 1, so the bar cannot be
    // full any earlier.
    EXPECT_GE(firstFull, 199);
}

TEST_F(KorvSceneManagerTest, ASpeedOfZeroOrBelowTakesTheDefault) {
    for (const float speed : {0.0f, -3.0f}) {
        int completed = 0;
        // The progress and start callbacks may be left empty. MaxSpeed then holds the step per
        // frame, so the default of 0.005 equals an argument of 5.
        Scenes().ChangeSceneByName("Plain", speed, {}, {}, [&] { ++completed; });
        EXPECT_FLOAT_EQ(Scenes().MaxSpeed(), 0.005f) << speed;
        Frames(400);
        EXPECT_EQ(completed, 1) << speed;
    }
}

TEST_F(KorvSceneManagerTest, AFailedLoadStillCompletesAndKeepsTheScene) {
    for (const char* name : {"Broken", "NeverRegistered"}) {
        const std::string before = Engine::SceneManager::CurrentName();
        int completed = 0;
        Scenes().ChangeSceneByName(name, 5.0f, {}, {}, [&] { ++completed; });
        Frames(20);
        // Completion is called for a failed load too, so a caller that waits for it must check the
        // current scene to learn whether the change worked.
        EXPECT_EQ(completed, 1) << name;
        EXPECT_EQ(Engine::SceneManager::CurrentName(), before) << name;
        EXPECT_TRUE(Logged(std::string("the scene ") + name + " could not be loaded")) << name;
        // The value stays below 1 because a full bar is reserved for a scene that did load.
        EXPECT_LT(Scenes().ProcessValue(), 1.0f) << name;
    }
}

TEST_F(KorvSceneManagerTest, TheCrossFadeTakesTheDefaultDurationForZeroAndBelow) {
    for (const float duration : {0.0f, -1.0f}) {
        // The overlay of the scene being left fades in.
        Engine::SceneManager::ChangeScene("Start", [](Engine::Scene& s) { Build(s, true); });
        Frames(2);
        Scenes().ChangeScene("WithLoader", duration);
        // The overlay dies with the scene being left, so it is held weakly; the loop below uses
        // the pointer turning null as the sign that the old scene is gone.
        const Engine::WeakPtr<Engine::CanvasGroup> group(
            Engine::SceneManager::Current().Find("Loader")->GetComponent<Engine::CanvasGroup>());
        EXPECT_EQ(group->Alpha(), 0.0f);
        // Frame by frame until the old scene (and its overlay) is gone.
        std::vector<float> alphas;
        for (int i = 0; i < 60 && group; ++i) {
            Frames(1);
            if (group) {
                alphas.push_back(group->Alpha());
            }
        }
        // 0.3 s at 60 frames a second is 18 frames, so index 8 is the ninth frame (9/60 = 0.15 s)
        // and index 17 the last one of the fade.
        ASSERT_GE(alphas.size(), 18u) << duration;
        EXPECT_GT(alphas[8], 0.0f) << duration; // 0.15 s in: on its way
        EXPECT_LT(alphas[8], 1.0f) << duration;
        EXPECT_EQ(alphas[17], 1.0f) << duration; // full after 0.3 s (18 frames), then the load
        // One second of frames, enough for the load and the fade-out of the new overlay.
        Frames(60);
        EXPECT_EQ(Engine::SceneManager::CurrentName(), "WithLoader");
        // The new scene's overlay faded out and its canvas is the panels' root.
        EXPECT_EQ(
            Engine::SceneManager::Current().Find("Loader")->GetComponent<Engine::CanvasGroup>()->Alpha(),
            0.0f);
        EXPECT_EQ(KorvEntry::UIManager()->GetCachedTransform(),
                  Engine::SceneManager::Current().Find("Canvas"));
        EXPECT_FALSE(Scenes().IsFading());
    }
}

TEST_F(KorvSceneManagerTest, ASecondCrossFadeStopsTheFirst) {
    Scenes().ChangeScene("WithLoader", 0.3f, false);
    // No frame runs between the two calls, so the first change is still pending here. If it were
    // not stopped, both would go on side by side and WithLoader could still replace Plain.
    Scenes().ChangeScene("Plain", 0.3f, false);
    Frames(30);
    EXPECT_EQ(Scenes().CurrentScene(), "Plain");
    EXPECT_EQ(Engine::SceneManager::CurrentName(), "Plain");
    EXPECT_EQ(KorvEntry::UIManager()->GetCachedTransform(), Engine::SceneManager::Current().Find("Canvas"));
}

TEST_F(KorvSceneManagerTest, AMissingLoaderSkipsTheFadeAndTheSceneStillLoads) {
    Engine::SceneManager::ChangeScene("Bare", [](Engine::Scene&) {
        // The two warnings come from different scenes: here the object exists but lacks the
        // component, which stops the fade-in, while Plain has no such object at all, which stops
        // the fade-out.
        Engine::SceneObject::Create(KorvSceneManager::LoaderName); // no canvas group
    });
    Scenes().ChangeScene("Plain");
    Frames(60);
    EXPECT_EQ(Engine::SceneManager::CurrentName(), "Plain");
    EXPECT_TRUE(Logged("has no canvas group to fade in"));
    EXPECT_TRUE(Logged("no \"Loader\" to fade out"));
    EXPECT_EQ(KorvEntry::UIManager()->GetCachedTransform(), Engine::SceneManager::Current().Find("Canvas"));
}

TEST_F(KorvSceneManagerTest, AFadeToASceneWithoutCanvasSaysSo) {
    Engine::SceneRegistry::Instance().Register("NoCanvas", "", [](Engine::Scene&) {
        Engine::SceneObject::Create("Canvas"); // an object of that name, no canvas on it
    });
    Scenes().ChangeScene("NoCanvas", 0.3f, false);
    // Ten frames are about 0.17 s, less than the 0.3 s duration, so the message has to appear
    // without a full fade passing first.
    Frames(10);
    EXPECT_TRUE(Logged("Cannot Canvas Component"));
    // Registered without a builder or a prefab, this scene loads with no Canvas object in it,
    // which gives a different message from an object that lacks the component.
    Engine::SceneRegistry::Instance().Register("Empty", "");
    Scenes().ChangeScene("Empty", 0.3f, false);
    Frames(10);
    EXPECT_TRUE(Logged("Cannot find Canvas"));
}

} // namespace
