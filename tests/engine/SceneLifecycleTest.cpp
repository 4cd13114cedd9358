/*
 * Pins down the order in which component hooks run as scene objects are created, activated,
 * updated and destroyed. Recorder components write each hook to a shared log under a short name; a
 * test changes the scene, advances some frames and compares what Take returns, which also empties
 * the log. Calls to Take whose result is ignored discard the setup hooks. Destroy marks its target
 * for the end of the frame, while DestroyImmediate acts during the call, and both are also called
 * from inside hooks while a frame is running.
 */
#include "EngineTestSupport.h"
#include "engine/core/WeakPtr.h"
#include "engine/scene/ComponentScheduler.h"
#include "engine/scene/SceneManager.h"

namespace EngineTest::SceneLifecycleTests {

using Engine::SceneObject;
using Lines = std::vector<std::string>;

class SceneLifecycleTest : public EngineFixture {};

TEST_F(SceneLifecycleTest, HooksRunInOrderAcrossFrames) {
    SceneObject* object = SceneObject::Create("Hero");
    object->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log.Take(), (Lines{"a:Awake", "a:OnEnable"})) << "Awake and OnEnable run inside AddComponent";

    Frames(1);
    EXPECT_EQ(log.Take(), (Lines{"a:Start", "a:Update"}));
    Frames(2);
    EXPECT_EQ(log.Take(), (Lines{"a:Update", "a:Update"}));

    SceneObject::Destroy(object);
    EXPECT_TRUE(log.Take().empty()) << "Destroy waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(log.Take(), (Lines{"a:OnDisable", "a:OnDestroy"}))
        << "marked objects get no Update in their last frame";
}

TEST_F(SceneLifecycleTest, ActivationChangesFollowTheHierarchy) {
    struct Step {
        const char* what;
        std::function<void(SceneObject*, SceneObject*, Recorder*)> action;
        Lines expected;
    };
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent);
    Recorder* recorder = child->AddComponent<Recorder>(log, "c");
    Frames(1);
    log.Take();

    // OnEnable and OnDisable follow one combined state: the component is enabled and its object
    // and parent are active. A hook runs when that state flips, so switching the child off under
    // an inactive parent logs nothing, and neither does switching the parent on while the child is
    // off. The steps build on each other and must keep their order.
    const std::vector<Step> steps = {
        {"parent off", [](auto* p, auto*, auto*) { p->SetActive(false); }, {"c:OnDisable"}},
        {"child off under inactive parent", [](auto*, auto* c, auto*) { c->SetActive(false); }, {}},
        {"parent on, child still off", [](auto* p, auto*, auto*) { p->SetActive(true); }, {}},
        {"child on", [](auto*, auto* c, auto*) { c->SetActive(true); }, {"c:OnEnable"}},
        {"component disabled", [](auto*, auto*, auto* r) { r->SetEnabled(false); }, {"c:OnDisable"}},
        {"object off while disabled", [](auto*, auto* c, auto*) { c->SetActive(false); }, {}},
        {"component enabled on inactive object", [](auto*, auto*, auto* r) { r->SetEnabled(true); }, {}},
        {"object on", [](auto*, auto* c, auto*) { c->SetActive(true); }, {"c:OnEnable"}},
        {"same state again", [](auto*, auto* c, auto*) { c->SetActive(true); }, {}},
    };
    for (const Step& step : steps) {
        step.action(parent, child, recorder);
        EXPECT_EQ(log.Take(), step.expected) << step.what;
    }
    Frames(1);
    EXPECT_EQ(log.Take(), (Lines{"c:Update"})) << "Start runs only once";
}

TEST_F(SceneLifecycleTest, InactiveComponentsGetNoUpdateAndStartWaitsForActivation) {
    SceneObject* object = SceneObject::Create("Hidden");
    object->SetActive(false);
    object->AddComponent<Recorder>(log, "h");
    EXPECT_EQ(log.Take(), (Lines{"h:Awake"}));
    Frames(3);
    EXPECT_TRUE(log.Take().empty());
    object->SetActive(true);
    EXPECT_EQ(log.Take(), (Lines{"h:OnEnable"}));
    Frames(1);
    EXPECT_EQ(log.Take(), (Lines{"h:Start", "h:Update"}));
}

TEST_F(SceneLifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    SceneObject* object = SceneObject::Create("Spawner");
    Recorder* spawner = object->AddComponent<Recorder>(log, "s");
    spawner->onUpdate = [&](Recorder& self) {
        // Spawns in the first update alone; otherwise every frame would add more components.
        if (self.updates == 1) {
            self.GetSceneObject()->AddComponent<Recorder>(log, "n");
            SceneObject::Create("Other", self.GetSceneObject())->AddComponent<Recorder>(log, "o");
        }
    };
    log.Take();
    Frames(1);
    EXPECT_EQ(log.Take(), (Lines{"s:Start", "s:Update", "n:Awake", "n:OnEnable", "o:Awake", "o:OnEnable"}));
    Frames(1);
    // The pending Start calls come before the first Update of the frame, so even s, which is
    // older, updates after n and o have started.
    EXPECT_EQ(log.Take(), (Lines{"n:Start", "o:Start", "s:Update", "n:Update", "o:Update"}));
}

TEST_F(SceneLifecycleTest, DestructionDuringUpdateIsSafe) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* c = SceneObject::Create("C");
    Recorder* ra = a->AddComponent<Recorder>(log, "a");
    b->AddComponent<Recorder>(log, "b");
    c->AddComponent<Recorder>(log, "c");
    Frames(1);
    log.Take();

    // a destroys b at once (b's Update has not run yet this frame) and marks c for the end of frame.
    ra->onUpdate = [&](Recorder&) {
        SceneObject::DestroyImmediate(b);
        SceneObject::Destroy(c);
        // Must not run again: b and c no longer exist in the next frame.
        ra->onUpdate = nullptr;
    };
    Frames(1);
    // b loses its Update because it is already gone, c because it is marked. b's hooks run inside
    // a's Update, c's at the end of the frame.
    EXPECT_EQ(log.Take(), (Lines{"a:Update", "b:OnDisable", "b:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
    Frames(1);
    EXPECT_EQ(log.Take(), (Lines{"a:Update"}));
    EXPECT_EQ(Engine::SceneManager::Current().RootCount(), 1u);
}

TEST_F(SceneLifecycleTest, ComponentDestroysItselfAndItsObjectFromUpdate) {
    SceneObject* object = SceneObject::Create("Self");
    Recorder* first = object->AddComponent<Recorder>(log, "x");
    object->AddComponent<Recorder>(log, "y");
    // Given a component, Destroy removes just that one: y still updates in this frame and the
    // object lives on with one component.
    first->onUpdate = [](Recorder& self) { SceneObject::Destroy(&self); };
    log.Take();
    Frames(1);
    EXPECT_EQ(log.Take(),
              (Lines{"x:Start", "y:Start", "x:Update", "y:Update", "x:OnDisable", "x:OnDestroy"}));
    EXPECT_EQ(object->ComponentCount(), 1u);

    object->GetComponent<Recorder>()->onUpdate = [](Recorder& self) {
        // self is destroyed during this call and must not be used after it.
        SceneObject::DestroyImmediate(self.GetSceneObject());
    };
    Frames(1);
    EXPECT_EQ(log.Take(), (Lines{"y:Update", "y:OnDisable", "y:OnDestroy"}));
    EXPECT_EQ(Engine::SceneManager::Current().RootCount(), 0u);
}

TEST_F(SceneLifecycleTest, DestroyingAParentTearsDownChildrenFirst) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->AddComponent<Recorder>(log, "p");
    SceneObject* child = SceneObject::Create("Child", parent);
    child->AddComponent<Recorder>(log, "c");
    Engine::WeakPtr<SceneObject> weakChild(child);
    Frames(1);
    log.Take();

    SceneObject::Destroy(parent);
    EXPECT_TRUE(child->IsDestroying()) << "the whole subtree is marked";
    EXPECT_TRUE(weakChild.IsAlive());
    Frames(1);
    // Disabling goes from the parent down before any OnDestroy runs; destruction then goes from
    // the child up.
    EXPECT_EQ(log.Take(), (Lines{"p:OnDisable", "c:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
    EXPECT_FALSE(weakChild.IsAlive());
}

TEST_F(SceneLifecycleTest, OnDestroyMayDestroyOthersInTheSameFrame) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    // b is marked while the end-of-frame pass is already running, and the same pass must still
    // pick it up. It was not marked earlier, so it gets its Update.
    a->AddComponent<Recorder>(log, "a")->onDestroy = [&](Recorder&) { SceneObject::Destroy(b); };
    b->AddComponent<Recorder>(log, "b");
    Frames(1);
    log.Take();
    SceneObject::Destroy(a);
    // A second request for the same object has no effect; a's hooks appear once in the log.
    SceneObject::Destroy(a);
    Frames(1);
    EXPECT_EQ(log.Take(), (Lines{"b:Update", "a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_EQ(Engine::SceneManager::Current().RootCount(), 0u);
}

TEST_F(SceneLifecycleTest, OnlyComponentsWithAnUpdateAreScheduled) {
    SceneObject* object = SceneObject::Create("Mixed");
    object->AddComponent<Passive>();
    object->AddComponent<Passive>();
    object->AddComponent<Recorder>(log, "r");
    auto& scheduler = Engine::ComponentScheduler::Instance();
    // The two Passive components do not count, and no frame is needed for the list to change.
    EXPECT_EQ(scheduler.UpdateListSize(), 1u);
    object->SetActive(false);
    EXPECT_EQ(scheduler.UpdateListSize(), 0u);
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(scheduler.UpdateListSize(), 1u);
}

} // namespace EngineTest::SceneLifecycleTests
