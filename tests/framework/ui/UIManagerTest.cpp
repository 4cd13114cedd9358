/*
 * Drives the panel manager through showing, hiding, closing and stepping back, and checks which
 * instance comes back, where it sits among its siblings and which life-cycle steps ran. Small
 * panel classes count their own steps; the manager finds a template by the class name, builds the
 * object under the canvas and keeps the panel for later calls. Initialising and destroying happen
 * in a frame, not in the call, so many tests run a frame between acting and checking. The last
 * tests go one level up: the entry that owns the services, the drawn pixels, and the order in
 * which Back hides panels.
 */
#include "framework/ui/UIManager.h"

#include "engine/core/WeakPtr.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/KorvEntry.h"
#include "framework/resources/UIPanelTemplateResourceManager.h"
#include "framework/ui/BasePanel.h"
#include "framework/ui/Motion.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <array>
#include <cstdint>

#include <SDL.h>

namespace UIManagerTests {

using namespace KorvFramework;
using FrameworkUiTest::UiFixture;

namespace {

// Counts its life-cycle steps and keeps a little state to show it survives hiding.
class CountingPanel : public BasePanel {
public:
    int inits = 0;
    int enters = 0;
    int exits = 0;
    // No life-cycle step touches this; a test sets it, so finding the value again proves that the
    // instance was kept.
    int visits = 0;

    void OnInit() override { ++inits; }
    // The base class runs first in both overrides, so the panel's own showing state is kept up and
    // the counters merely add to it.
    void OnEnter() override {
        BasePanel::OnEnter();
        ++enters;
    }
    void OnExit() override {
        BasePanel::OnExit();
        ++exits;
    }
};

class TestPanel : public CountingPanel {
    KC_COMPONENT(TestPanel)
public:
    std::string title;
};
// Makes the title settable from the template; the first-show test reads it back as "Store".
KC_COMPONENT_FIELDS(TestPanel) {
    type.Field("title", &TestPanel::title);
}
KC_REGISTER_COMPONENT(TestPanel, KorvFramework::BasePanel);

class OtherPanel : public CountingPanel {
    KC_COMPONENT(OtherPanel)
};
KC_COMPONENT_FIELDS(OtherPanel) {}
KC_REGISTER_COMPONENT(OtherPanel, KorvFramework::BasePanel);

class NestedPanel : public CountingPanel {
    KC_COMPONENT(NestedPanel)
};
KC_COMPONENT_FIELDS(NestedPanel) {}
KC_REGISTER_COMPONENT(NestedPanel, KorvFramework::BasePanel);

// Its template exists but carries no NoScriptPanel component.
class NoScriptPanel : public CountingPanel {
    KC_COMPONENT(NoScriptPanel)
};
KC_COMPONENT_FIELDS(NoScriptPanel) {}
KC_REGISTER_COMPONENT(NoScriptPanel, KorvFramework::BasePanel);

// No template at all.
class MissingPanel : public CountingPanel {
    KC_COMPONENT(MissingPanel)
};
KC_COMPONENT_FIELDS(MissingPanel) {}
KC_REGISTER_COMPONENT(MissingPanel, KorvFramework::BasePanel);

// Its template is not valid JSON.
class BrokenPanel : public CountingPanel {
    KC_COMPONENT(BrokenPanel)
};
KC_COMPONENT_FIELDS(BrokenPanel) {}
KC_REGISTER_COMPONENT(BrokenPanel, KorvFramework::BasePanel);

// Only named for ShowUI.
struct LoadingView {
    // ShowUI takes the template and object name from this constant, so the type needs no component
    // behind it.
    static constexpr const char* kTypeName = "LoadingView";
};

class PanelManagerTest : public UiFixture {
protected:
    // The panels' own transition has its tests; these see panels as the frames leave them with
    // motion off.
    void SetUp() override {
        UiFixture::SetUp();
        // The switch is shared by the whole process, so TearDown turns it on again for the tests
        // that follow.
        Motion::SetOn(false);
    }
    void TearDown() override {
        Motion::SetOn(true);
        UiFixture::TearDown();
    }

    // Declared before the manager that is built from it: members are constructed in this order and
    // destroyed in reverse, so the templates outlive the manager.
    UIPanelTemplateResourceManager _templates;
    UIManager _manager{_templates};

    // Expects an object with a parent. Zero offsets alone prove little, since an object anchored
    // to a single point can have them and no size; comparing the world rectangles shows that it
    // really stretches.
    static void ExpectFillsParent(Engine::SceneObject& object) {
        const Engine::RectTransform& rect = object.GetRectTransform();
        EXPECT_EQ(rect.OffsetMin(), Engine::Vector2::Zero());
        EXPECT_EQ(rect.OffsetMax(), Engine::Vector2::Zero());
        EXPECT_EQ(rect.LocalScale(), Engine::Vector2::One());
        EXPECT_EQ(rect.WorldRect(), object.Parent()->GetRectTransform().WorldRect());
    }
};

} // namespace

TEST_F(PanelManagerTest, RootLookupErrorsThenFindsTheCanvasOnceAndCachesIt) {
    EXPECT_EQ(_manager.ShowPanel<TestPanel>(), nullptr);
    EXPECT_EQ(CountLines(Engine::LogLevel::Error, "Cannot find Canvas"), 1u);

    Engine::SceneObject* plain = Engine::SceneObject::Create("Canvas");
    // The name matches but the canvas component is missing, which is a different error from
    // finding no object at all.
    EXPECT_EQ(_manager.GetCachedTransform(), nullptr);
    EXPECT_EQ(CountLines(Engine::LogLevel::Error, "Cannot Canvas Component"), 1u);
    // Removed at once, so the next look-up by name cannot meet this object instead of the real
    // canvas.
    Engine::SceneObject::DestroyImmediate(plain);

    Engine::SceneObject* canvas = CreateCanvas();
    EXPECT_EQ(_manager.GetCachedTransform(), canvas);
    EXPECT_EQ(_manager.GetCachedTransform(), canvas);
    // A single warning over the whole test also shows that the two failed look-ups logged errors
    // alone and that the second successful call came from the cache.
    EXPECT_EQ(CountLevel(Engine::LogLevel::Warning), 1u) << "the by-name look-up is announced once";

    Engine::SceneObject* other = CreateCanvas("Overlay");
    // A root set by hand replaces the cached one, even though the first canvas is still alive.
    _manager.SetTransform(other);
    EXPECT_EQ(_manager.GetCachedTransform(), other);
}

TEST_F(PanelManagerTest, FirstShowBuildsFromTheTemplateFillsTheRootAndEntersTwice) {
    Engine::SceneObject* canvas = CreateCanvas();
    Engine::SceneObject::Create("Background", canvas);

    TestPanel* panel = _manager.ShowPanel<TestPanel>();
    ASSERT_NE(panel, nullptr);
    Engine::SceneObject* object = panel->GetSceneObject();
    EXPECT_EQ(object->Parent(), canvas);
    // Last among the siblings means drawn on top; with the background at 0 the panel is at 1.
    EXPECT_EQ(object->SiblingIndex(), canvas->ChildCount() - 1);
    EXPECT_EQ(panel->title, "Store") << "template fields are set";
    ExpectFillsParent(*object); // the template's own offsets and scale are replaced
    EXPECT_TRUE(panel->IsShowing());
    // ShowPanel enters the panel before it has been initialised. Code in OnEnter therefore cannot
    // count on OnInit having run the first time.
    EXPECT_EQ(panel->enters, 1);
    EXPECT_EQ(panel->inits, 0);

    // The first frame initialises the panel and enters it a second time, so OnEnter has to bear
    // being called twice for one show.
    Frame();
    EXPECT_EQ(panel->inits, 1);
    EXPECT_EQ(panel->enters, 2);
    EXPECT_EQ(_manager.FindPanel("TestPanel"), panel);
}

TEST_F(PanelManagerTest, ShowingTwiceReturnsTheSameInstanceOnTopAgain) {
    Engine::SceneObject* canvas = CreateCanvas();
    TestPanel* first = _manager.ShowPanel<TestPanel>();
    OtherPanel* other = _manager.ShowPanel<OtherPanel>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    Frame();
    EXPECT_EQ(other->GetSceneObject()->SiblingIndex(), 1u);

    first->visits = 7;
    _manager.HidePanel<TestPanel>();
    EXPECT_FALSE(first->IsShowing());
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());

    TestPanel* again = _manager.ShowPanel<TestPanel>();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->visits, 7) << "hidden panels keep their state";
    EXPECT_TRUE(again->IsShowing());
    // The order has swapped: showing again moves the panel from 0 to 1 and the other one drops to
    // 0.
    EXPECT_EQ(again->GetSceneObject()->SiblingIndex(), 1u);
    EXPECT_EQ(other->GetSceneObject()->SiblingIndex(), 0u);
    EXPECT_EQ(canvas->ChildCount(), 2u);
    Frame();
    EXPECT_EQ(again->inits, 1) << "a re-shown panel is not built again";
}

TEST_F(PanelManagerTest, CloseWithDestroyForgetsAndTheNextShowBuildsAnew) {
    CreateCanvas();
    // Held weakly, because the panel is destroyed later in the test and a plain pointer could not
    // tell.
    Engine::WeakPtr<TestPanel> first = _manager.ShowPanel<TestPanel>();
    Frame();

    _manager.ClosePanel<TestPanel>(false);
    EXPECT_FALSE(first->IsShowing());
    Frame();
    ASSERT_TRUE(first.IsAlive()) << "closing without destroy only hides";
    EXPECT_EQ(_manager.ShowPanel<TestPanel>(), first.Get());

    _manager.ClosePanel<TestPanel>(true);
    // The manager forgets the panel within the call, while its object is checked for destruction
    // only after the next frame.
    EXPECT_EQ(_manager.FindPanel("TestPanel"), nullptr);
    Frame();
    EXPECT_FALSE(first.IsAlive());

    TestPanel* second = _manager.ShowPanel<TestPanel>();
    ASSERT_NE(second, nullptr);
    // The old panel had already counted one init, so 0 marks a new instance. Comparing addresses
    // would not do, as freed memory may be used again.
    EXPECT_EQ(second->inits, 0);
    Frame();
    EXPECT_EQ(second->inits, 1);
}

TEST_F(PanelManagerTest, AfterASceneChangeShowBuildsFreshPanelsAndCloseOnlyForgets) {
    CreateCanvas();
    Engine::WeakPtr<TestPanel> oldTest = _manager.ShowPanel<TestPanel>();
    Engine::WeakPtr<OtherPanel> oldOther = _manager.ShowPanel<OtherPanel>();
    Frame();

    // The manager lives on while the scene it built its panels in goes away, so both its cached
    // root and its stored panels are now dead.
    Engine::SceneManager::ChangeScene("Next", [](Engine::Scene&) { CreateCanvas(); });
    Frame();
    ASSERT_FALSE(oldTest.IsAlive());
    ASSERT_FALSE(oldOther.IsAlive());

    // Has to look up the new scene's canvas and build again, instead of returning the dead entry.
    TestPanel* fresh = _manager.ShowPanel<TestPanel>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetSceneObject()->Parent(), _manager.GetCachedTransform());
    EXPECT_EQ(fresh->GetSceneObject()->GetScene(), &Engine::SceneManager::Current());

    const size_t errors = CountLevel(Engine::LogLevel::Error);
    _manager.ClosePanel<OtherPanel>(true); // destroyed: forgotten, nothing else
    EXPECT_EQ(CountLevel(Engine::LogLevel::Error), errors);
    // Closing has dropped the entry, so hiding by the same name now reports that no such panel is
    // known.
    _manager.HidePanel<OtherPanel>();
    EXPECT_EQ(CountLines(Engine::LogLevel::Error, "找不到脚本: OtherPanel"), 1u);
    _manager.HideAllPanels();
    EXPECT_FALSE(fresh->IsShowing());
}

TEST_F(PanelManagerTest, FailuresLogAndCreateNothing) {
    Engine::SceneObject* canvas = CreateCanvas();

    EXPECT_EQ(_manager.ShowPanel<MissingPanel>(), nullptr);
    EXPECT_EQ(CountLines(Engine::LogLevel::Error, "Failed to load resource from path: Prefabs/MissingPanel"),
              1u);

    // A template that cannot be parsed gives the same null and the same message as one that does
    // not exist.
    EXPECT_EQ(_manager.ShowPanel<BrokenPanel>(), nullptr);
    EXPECT_EQ(CountLines(Engine::LogLevel::Error, "Failed to load resource from path: Prefabs/BrokenPanel"),
              1u);

    EXPECT_EQ(_manager.ShowPanel<NoScriptPanel>(), nullptr);
    EXPECT_EQ(CountLines(Engine::LogLevel::Error, "找不到脚本: NoScriptPanel"), 1u);
    // The object was already built when its panel turned out to be missing; a frame lets its
    // removal take effect before the children are counted.
    Frame();
    EXPECT_EQ(canvas->ChildCount(), 0u) << "an object built without its panel is not left behind";

    _manager.HidePanel<TestPanel>();
    EXPECT_EQ(CountLines(Engine::LogLevel::Error, "找不到脚本: TestPanel"), 1u);
    // Hiding an unknown panel logs an error but closing one does not, so the count stays at 1.
    _manager.ClosePanel<TestPanel>(true); // never shown: silently nothing
    EXPECT_EQ(CountLines(Engine::LogLevel::Error, "找不到脚本: TestPanel"), 1u);
}

TEST_F(PanelManagerTest, GivenParentAndSubFolderAreUsed) {
    CreateCanvas();
    Engine::SceneObject* slot = Engine::SceneObject::Create("Slot", _manager.GetCachedTransform());
    // A size unlike the canvas's makes the fill check below fail if the panel were stretched to
    // the root instead of the slot.
    slot->GetRectTransform().SetSizeDelta({500, 300});
    Engine::SceneObject::Create("Existing", slot);

    NestedPanel* panel = _manager.ShowPanel<NestedPanel>(slot, "Sub");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetSceneObject()->Parent(), slot);
    EXPECT_EQ(panel->GetSceneObject()->SiblingIndex(), 1u);
    ExpectFillsParent(*panel->GetSceneObject());

    // The living instance is used again, so the call needs no sub-folder; only its parent changes.
    EXPECT_EQ(_manager.ShowPanel<NestedPanel>(), panel)
        << "the same instance moves to the root when no parent is given";
    EXPECT_EQ(panel->GetSceneObject()->Parent(), _manager.GetCachedTransform());
}

TEST_F(PanelManagerTest, HideAllPanelsHidesEveryLivePanel) {
    CreateCanvas();
    TestPanel* a = _manager.ShowPanel<TestPanel>();
    OtherPanel* b = _manager.ShowPanel<OtherPanel>();
    Frame();
    _manager.HideAllPanels();
    EXPECT_FALSE(a->IsShowing());
    EXPECT_FALSE(b->IsShowing());
    // A count of exactly one shows that the panel left through its own OnExit, once, and was not
    // just switched off.
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->exits, 1);
}

TEST_F(PanelManagerTest, ShowUIMakesAnUntrackedObjectEachCall) {
    Engine::SceneObject* canvas = CreateCanvas();
    EXPECT_EQ(_manager.ShowUI<LoadingView>("UI")->Name(), "LoadingView");
    Engine::SceneObject* second = _manager.ShowUI<LoadingView>("UI");
    ASSERT_NE(second, nullptr);
    // Two calls leave two objects, where ShowPanel would have returned the first one again.
    EXPECT_EQ(canvas->ChildCount(), 2u);
    EXPECT_EQ(second->Parent(), canvas);
    EXPECT_EQ(second->SiblingIndex(), 1u);
    // Zero offsets, as for panels: this template's centre anchors leave it no size of its own.
    EXPECT_EQ(second->GetRectTransform().OffsetMin(), Engine::Vector2::Zero());
    EXPECT_EQ(second->GetRectTransform().OffsetMax(), Engine::Vector2::Zero());
    EXPECT_EQ(second->GetRectTransform().LocalScale(), Engine::Vector2::One());
    // The manager keeps no record of it, so the caller has to hold on to the returned object to
    // hide or remove it.
    EXPECT_EQ(_manager.FindPanel("LoadingView"), nullptr);

    EXPECT_EQ(_manager.ShowUI<LoadingView>(), nullptr) << "without the sub-folder the template is not found";
    EXPECT_EQ(CountLines(Engine::LogLevel::Error, "Failed to load resource from path: Prefabs/LoadingView"),
              1u);
}

TEST(PanelName, IsTheLastSegmentOfTheTypeName) {
    // Both separators, the dot and the double colon, are cut at their last occurrence; a name
    // without either, or an empty one, comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"StorePanel", "StorePanel"},
        {"KestroCat.Panel.StorePanel", "StorePanel"},
        {"KestroCat::Panel::StorePanel", "StorePanel"},
        {"", ""},
    };
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(UIManager::SimpleName(type), name) << type;
    }
    EXPECT_EQ(UIManager::PanelName<TestPanel>(), "TestPanel");
}

TEST_F(PanelManagerTest, EntryBuildsTheServicesAndItsPanelManagerUsesThePanelTemplates) {
    // The services exist only once an entry component has been added, so callers that run earlier
    // get null.
    EXPECT_EQ(KorvEntry::UIManager(), nullptr);
    Engine::SceneObject::Create("KorvEntry")->AddComponent<KorvEntry>();
    KorvResourceManager* resources = KorvEntry::ResourceManager();
    KorvFramework::UIManager* panels = KorvEntry::UIManager();
    ASSERT_NE(resources, nullptr);
    ASSERT_NE(panels, nullptr);

    CreateCanvas();
    ASSERT_NE(panels->ShowPanel<TestPanel>(), nullptr);
    // Finding the template in this cache proves that the entry handed its own template manager to
    // the panel manager.
    EXPECT_TRUE(resources->UIPanelTemplates().IsCached("Prefabs/TestPanel"));

    // A second entry must not replace the services, or pointers handed out earlier would go stale;
    // the frame gives it the chance to run before the check.
    Engine::SceneObject::Create("KorvEntry")->AddComponent<KorvEntry>();
    Frame();
    EXPECT_EQ(KorvEntry::ResourceManager(), resources);
    EXPECT_EQ(KorvEntry::UIManager(), panels);
}

namespace {

// The RGBA bytes of one pixel of a captured frame.
std::array<uint8_t, 4> PixelAt(const Engine::Texture& frame, int x, int y) {
    const SDL_Surface* surface = frame.Surface();
    // Rows are stepped by the pitch, which can be larger than four bytes times the width.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
}

} // namespace

TEST_F(PanelManagerTest, ShownPanelIsDrawnOverTheWholeRootAndHiddenOneIsNot) {
    Engine::UISystem::Instance().SetScreenSize({540, 960});
    CreateCanvas();
    auto renderer = Engine::Renderer::CreateOffscreen(540, 960);
    Engine::CanvasRenderer canvasRenderer(*renderer);
    // Runs a frame before painting, so a panel just shown or hidden is picked up, and clears to
    // black so an empty picture is known.
    const auto draw = [&] {
        Frame();
        renderer->BeginFrame({0, 0, 0, 1});
        canvasRenderer.DrawAll();
        return renderer->Capture();
    };

    ASSERT_NE(_manager.ShowPanel<TestPanel>(), nullptr);
    const auto shown = draw();
    const std::array<uint8_t, 4> panelColour{0x2E, 0x31, 0x60, 0xFF};
    EXPECT_EQ(PixelAt(*shown, 270, 480), panelColour);
    // Two pixels in from opposite corners of the 540x960 picture, so a panel that falls short of
    // the root on a side is noticed.
    EXPECT_EQ(PixelAt(*shown, 2, 2), panelColour) << "the panel fills the root, corners included";
    EXPECT_EQ(PixelAt(*shown, 537, 957), panelColour);

    _manager.HidePanel<TestPanel>();
    const auto hidden = draw();
    // Black is the clear colour: nothing of the hidden panel was painted.
    EXPECT_EQ(PixelAt(*hidden, 270, 480), (std::array<uint8_t, 4>{0, 0, 0, 0xFF}));
}

TEST_F(PanelManagerTest, BackHidesTheTopPanelFirstCountingPanelsInsidePanelsAsAbove) {
    EXPECT_FALSE(_manager.Back()) << "no root, no panels";
    Engine::SceneObject* canvas = CreateCanvas();
    TestPanel* home = _manager.ShowPanel<TestPanel>();
    OtherPanel* dialog = _manager.ShowPanel<OtherPanel>();
    Frame();
    // Shown into the first panel, as a screen that sits inside its home screen.
    NestedPanel* inner = _manager.ShowPanel<NestedPanel>(home->GetSceneObject(), "Sub");
    ASSERT_NE(inner, nullptr);
    Frame();
    ASSERT_EQ(inner->GetSceneObject()->Parent(), home->GetSceneObject());

    // The panel last under the root is drawn above everything inside the one before it.
    EXPECT_EQ(_manager.TopPanel(), dialog);
    EXPECT_TRUE(_manager.Back());
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(dialog->exits, 1);
    // Panels count in drawing order, not in the order they were shown: the inner panel was shown
    // last but lies inside the first, below the dialog. It comes before its own parent because
    // children are drawn over it.
    EXPECT_EQ(_manager.TopPanel(), inner);
    EXPECT_TRUE(_manager.Back());
    EXPECT_FALSE(inner->IsShowing());
    EXPECT_TRUE(home->IsShowing()) << "one press hides one panel";

    // Showing again puts a panel back on top.
    EXPECT_EQ(_manager.ShowPanel<OtherPanel>(), dialog);
    EXPECT_EQ(_manager.TopPanel(), dialog);
    // The inner panel is still hidden, so with the dialog gone the top falls to the home panel.
    _manager.HidePanel<OtherPanel>();
    EXPECT_EQ(_manager.TopPanel(), home);
    EXPECT_TRUE(_manager.Back());
    EXPECT_FALSE(home->IsShowing());
    EXPECT_EQ(_manager.TopPanel(), nullptr);
    EXPECT_FALSE(_manager.Back());
    EXPECT_EQ(home->exits, 1);
    // The two are the home panel and the dialog; the inner one is a child of the home panel and is
    // not counted here.
    EXPECT_EQ(canvas->ChildCount(), 2u) << "hidden, not destroyed";
}

TEST_F(PanelManagerTest, BackDoesNothingWhileAShowUIObjectCoversTheTopPanel) {
    CreateCanvas();
    TestPanel* panel = _manager.ShowPanel<TestPanel>();
    Engine::SceneObject* overlay = _manager.ShowUI<LoadingView>("UI");
    ASSERT_NE(overlay, nullptr);
    Frame();

    // The overlay is no panel and cannot be hidden by Back, but it covers the panel, so nothing is
    // hidden and the answer is false.
    EXPECT_FALSE(_manager.Back());
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_TRUE(overlay->ActiveSelf()) << "the overlay is not closable either";

    // An inactive overlay covers nothing, so the panel beneath can be reached again.
    overlay->SetActive(false);
    EXPECT_TRUE(_manager.Back());
    EXPECT_FALSE(panel->IsShowing());

    // A panel shown after the overlay is above it.
    overlay->SetActive(true);
    // Showing moves the existing panel behind the overlay in sibling order, which places it above
    // on screen.
    ASSERT_EQ(_manager.ShowPanel<TestPanel>(), panel);
    EXPECT_TRUE(_manager.Back());
    EXPECT_FALSE(panel->IsShowing());
}

} // namespace UIManagerTests
