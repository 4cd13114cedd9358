/*
 * Checks the scene tree: lookup by path, moving objects between parents, weak pointers, component
 * lookup by type, and destruction. The tests build small trees with SceneObject::Create, where
 * leaving out the parent makes the object a root of the current scene. Where callbacks matter, a
 * Recorder writes them to the fixture's log; Take returns the entries and empties the log, so
 * calling it after the setup keeps earlier entries out of the comparison.
 */
#include "EngineTestSupport.h"
#include "engine/core/WeakPtr.h"
#include "engine/scene/SceneManager.h"

namespace EngineTest::SceneObjectTests {

using Engine::SceneObject;
using Engine::WeakPtr;

class SceneObjectTest : public EngineFixture {};

TEST_F(SceneObjectTest, FindFollowsSlashPathsIncludingInactiveObjects) {
    SceneObject* root = SceneObject::Create("MainView");
    SceneObject* top = SceneObject::Create("TopView", root);
    SceneObject* name = SceneObject::Create("NameBg", top);
    SceneObject* text = SceneObject::Create("NameText", name);
    SceneObject::Create("NameText", top); // same name elsewhere must not be confused
    // Paths through NameBg must still resolve below, so Find may not skip inactive objects.
    name->SetActive(false);

    struct Case {
        const char* path;
        SceneObject* expected;
    };
    // A path starts below the searched object and names each level: "NameBg" alone gives null
    // because it is a grandchild of root. Empty segments are not ignored, so a doubled or trailing
    // slash finds nothing.
    const Case cases[] = {
        {"TopView/NameBg/NameText", text}, {"TopView", top},
        {"TopView/NameBg", name},          {"NameBg", nullptr},
        {"TopView/Missing", nullptr},      {"", nullptr},
        {"TopView//NameBg", nullptr},      {"TopView/", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
    }
    // The scene-wide search starts at the roots, so here the path includes root's own name, just
    // as Path() returns it.
    EXPECT_EQ(Engine::SceneManager::Current().Find("MainView/TopView/NameBg/NameText"), text);
    EXPECT_EQ(text->Path(), "MainView/TopView/NameBg/NameText");
    EXPECT_FALSE(text->ActiveInHierarchy());
    EXPECT_TRUE(text->ActiveSelf());
}

TEST_F(SceneObjectTest, ReparentingMovesOwnershipAndRefusesCycles) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* child = SceneObject::Create("Child", a);
    child->AddComponent<Recorder>(log, "c");
    b->SetActive(false);
    log.Take();

    EXPECT_TRUE(child->SetParent(b));
    EXPECT_EQ(child->Parent(), b);
    EXPECT_EQ(a->ChildCount(), 0u);
    EXPECT_EQ(b->Child(0), child);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"c:OnDisable"})) << "moved under an inactive parent";

    EXPECT_FALSE(b->SetParent(child)) << "an object cannot move under its own child";
    EXPECT_EQ(b->Parent(), nullptr);

    EXPECT_TRUE(child->SetParent(nullptr));
    // The roots are now A, B and Child; the detached object joins behind the other two, hence
    // index 2.
    EXPECT_EQ(Engine::SceneManager::Current().RootCount(), 3u);
    EXPECT_EQ(child->SiblingIndex(), 2u);
    // Child's own active flag never changed, so leaving the inactive parent is enough to enable
    // its component again.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"c:OnEnable"}));
}

TEST_F(SceneObjectTest, WeakPtrNoticesDestructionAtTheEndOfTheFrame) {
    SceneObject* object = SceneObject::Create("Temp");
    Passive* component = object->AddComponent<Passive>();
    WeakPtr<SceneObject> weakObject(object);
    WeakPtr<Passive> weakComponent(component);
    WeakPtr<Engine::Component> weakBase = weakComponent;
    WeakPtr<SceneObject> empty;

    EXPECT_FALSE(empty);
    EXPECT_EQ(weakObject.Get(), object);
    EXPECT_EQ(weakBase.Get(), component);

    SceneObject::Destroy(object);
    EXPECT_TRUE(weakObject.IsAlive()) << "still there until the end of the frame";
    EXPECT_TRUE(object->IsDestroying());
    // Destroy only marks the object; running one frame carries out the destruction and empties the
    // weak pointers, including the one converted to the base type.
    Frames(1);
    EXPECT_FALSE(weakObject);
    EXPECT_EQ(weakObject.Get(), nullptr);
    EXPECT_EQ(weakComponent.Get(), nullptr);
    EXPECT_EQ(weakBase.Get(), nullptr);
}

TEST_F(SceneObjectTest, ComponentQueriesFindByType) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* hidden = SceneObject::Create("Hidden", root);
    SceneObject* deep = SceneObject::Create("Deep", SceneObject::Create("Visible", root));
    root->AddComponent<Passive>();
    Recorder* hiddenRecorder = hidden->AddComponent<Recorder>(log, "h");
    Recorder* deepRecorder = deep->AddComponent<Recorder>(log, "d");
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponent<Engine::Component>(), nullptr);
    // Hidden is the earlier child but inactive, so the search goes on to Deep. Passing true
    // includes inactive objects, and Hidden's recorder is then found first.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), deepRecorder) << "inactive objects are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), hiddenRecorder);
    EXPECT_EQ(root->GetComponentInChildren<Passive>(), root->GetComponent<Passive>()) << "self comes first";
    deep->AddComponent<Recorder>(log, "d2");
    EXPECT_EQ(deep->GetComponents<Recorder>().size(), 2u);
    EXPECT_EQ(deep->GetComponents<Passive>().size(), 0u);
}

TEST_F(SceneObjectTest, DestroyImmediateRemovesAComponentOnly) {
    SceneObject* object = SceneObject::Create("Object");
    Recorder* recorder = object->AddComponent<Recorder>(log, "r");
    object->AddComponent<Passive>();
    log.Take();
    // Both callbacks run inside this call, with no frame needed. The frames run later show that
    // they are not repeated.
    SceneObject::DestroyImmediate(recorder);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(object->ComponentCount(), 1u);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    Frames(2);
    EXPECT_TRUE(log.Take().empty());
}

} // namespace EngineTest::SceneObjectTests
