/*
 * Covers what happens to scene objects when the current scene is replaced and when a whole run
 * ends. A scene change destroys the roots of the old scene, keeps those marked by
 * DontDestroyOnLoad in the persistent scene and lets a callback fill the new one. Called between
 * frames it takes effect at once; called from an Update, the teardown waits for the end of the
 * frame. EndRun destroys the persistent roots too.
 */
#include "engine/scene/SceneManager.h"

#include "EngineTestSupport.h"
#include "engine/app/EndRun.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WeakPtr.h"

#include <algorithm>

namespace EngineTest::SceneManagerTests {

using Engine::SceneManager;
using Engine::SceneObject;
using Engine::WeakPtr;

class SceneManagerTest : public EngineFixture {};

TEST_F(SceneManagerTest, ChangeSceneKeepsOnlyDontDestroyOnLoadRoots) {
    SceneObject* entry = SceneObject::Create("Entry");
    SceneObject* entryChild = SceneObject::Create("Services", entry);
    entryChild->AddComponent<Recorder>(log, "keep");
    SceneObject* screen = SceneObject::Create("Screen");
    screen->AddComponent<Recorder>(log, "screen");
    SceneObject::DontDestroyOnLoad(entryChild); // applies to the root of its tree
    // Raw pointers to destroyed objects cannot be checked, so weak ones tell which tree survived.
    WeakPtr<SceneObject> weakEntry(entry), weakScreen(screen);
    Frames(1);
    log.Take();

    SceneObject* built = nullptr;
    // The callback runs with the new scene already current, so an object created in it lands there
    // without naming the scene.
    SceneManager::ChangeScene("Main", [&](Engine::Scene& scene) {
        EXPECT_EQ(&scene, &SceneManager::Current());
        built = SceneObject::Create("MainView");
    });
    EXPECT_EQ(SceneManager::CurrentName(), "Main");
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"screen:OnDisable", "screen:OnDestroy"}));
    EXPECT_FALSE(weakScreen);
    ASSERT_TRUE(weakEntry);
    EXPECT_EQ(weakEntry->GetScene(), &SceneManager::Persistent());
    EXPECT_EQ(SceneManager::Current().Find("MainView"), built);
    Frames(1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"keep:Update"}));
}

TEST_F(SceneManagerTest, ChangeSceneFromAnUpdateTearsDownAtTheEndOfTheFrame) {
    SceneObject* loader = SceneObject::Create("Loader");
    Recorder* recorder = loader->AddComponent<Recorder>(log, "loader");
    SceneObject::Create("Other")->AddComponent<Recorder>(log, "other");
    Frames(1);
    log.Take();
    recorder->onUpdate = [&](Recorder& self) {
        SceneManager::ChangeScene("Next", [&](Engine::Scene&) { SceneObject::Create("Fresh"); });
        self.onUpdate = nullptr;
        // The new name is visible straight away, though the old scene's objects still exist.
        log.Add(SceneManager::CurrentName());
    };
    Frames(1);
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"loader:Update", "Next", "loader:OnDisable", "loader:OnDestroy",
                                        "other:OnDisable", "other:OnDestroy"}))
        << "the rest of the old scene gets no Update once the change is asked for";
    EXPECT_EQ(SceneManager::Current().RootCount(), 1u);
    EXPECT_EQ(SceneManager::Current().Root(0)->Name(), "Fresh");
}

// A program that runs the loop more than once in a process (the app tests do) must find neither
// the kept roots nor the work of the run before.
TEST_F(SceneManagerTest, EndRunDestroysKeptAndCurrentRootsAndDropsQueuedWork) {
    SceneObject* entry = SceneObject::Create("Entry");
    entry->AddComponent<Recorder>(log, "entry");
    SceneObject::DontDestroyOnLoad(entry);
    SceneObject::Create("Screen")->AddComponent<Recorder>(log, "screen");
    WeakPtr<SceneObject> weakEntry(entry);
    Frames(1);
    log.Take();
    bool ranLate = false;
    // Posted after the last frame of this run, so it is still waiting when EndRun is called.
    Engine::MainThreadQueue::Post([&] { ranLate = true; });

    Engine::EndRun();
    const std::vector<std::string> destroyed = log.Take();
    // Looks for both hooks without fixing which root goes first.
    EXPECT_NE(std::find(destroyed.begin(), destroyed.end(), "entry:OnDestroy"), destroyed.end());
    EXPECT_NE(std::find(destroyed.begin(), destroyed.end(), "screen:OnDestroy"), destroyed.end());
    EXPECT_FALSE(weakEntry);
    EXPECT_EQ(SceneManager::Persistent().RootCount(), 0u);
    EXPECT_EQ(SceneManager::Current().RootCount(), 0u);

    Engine::Application::Instance().Initialize({.virtualClock = true, .targetFps = 60});
    // Gives leftover work a chance to run; without a new frame ranLate would prove nothing.
    Frames(1);
    EXPECT_FALSE(ranLate) << "work queued by the run before ran in the next one";
    EXPECT_TRUE(log.Take().empty());
}

} // namespace EngineTest::SceneManagerTests
