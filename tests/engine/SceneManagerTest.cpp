#include "engine/scene/SceneManager.h"

#include "EngineTestSupport.h"
#include "engine/core/WeakPtr.h"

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
    WeakPtr<SceneObject> weakEntry(entry), weakScreen(screen);
    Frames(1);
    log.Take();

    SceneObject* built = nullptr;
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

} // namespace EngineTest::SceneManagerTests
