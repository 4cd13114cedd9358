#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace EngineTest::InputRoutingTests {
namespace {

using namespace Engine;

class InputRoutingTest : public UiFixture {
protected:
    // A tap at a canvas point; returns the name of what was hit.
    std::string HitAt(Vector2 canvasPoint) {
        UISystem::Instance().UpdateLayout();
        const RaycastResult hit = EventSystem::Instance().Raycast(Screen(canvasPoint));
        return hit ? hit.object->Name() : "none";
    }
    void Tap(Vector2 canvasPoint) {
        EventSystem::Instance().PointerDown(Screen(canvasPoint), 1);
        EventSystem::Instance().PointerUp(Screen(canvasPoint), 1);
    }
};

TEST_F(InputRoutingTest, TheTopmostTargetTakesTheTap) {
    SceneObject* back = Box("Back", canvasObject, {0, 0, 400, 400});
    SceneObject* front = Box("Front", canvasObject, {100, 100, 200, 200});
    SceneObject* label = Box("Label", front, {0, 0, 50, 50});
    label->GetComponent<Image>()->SetRaycastTarget(false);
    auto* backButton = back->AddComponent<Button>();
    auto* frontButton = front->AddComponent<Button>();
    int backClicks = 0, frontClicks = 0;
    backButton->onClick.Subscribe([&] { ++backClicks; });
    frontButton->onClick.Subscribe([&] { ++frontClicks; });

    EXPECT_EQ(HitAt({150, 150}), "Front");
    EXPECT_EQ(HitAt({50, 50}), "Back");
    EXPECT_EQ(HitAt({500, 500}), "none");
    Tap({110, 110}); // on the label, which is not a target: the button under it takes it
    Tap({50, 50});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // Reordering the siblings changes what is on top.
    front->GetRectTransform().SetAsFirstSibling();
    EXPECT_EQ(HitAt({150, 150}), "Back");
    // A later canvas with a higher order is above the whole first canvas.
    SceneObject* overlay = SceneObject::Create("Overlay");
    overlay->AddComponent<CanvasScaler>();
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    Box("Cover", overlay, {0, 0, 1080, 1920});
    EXPECT_EQ(HitAt({150, 150}), "Cover");
}

TEST_F(InputRoutingTest, InactiveObjectsGroupsAndMasksLetTapsThrough) {
    Box("Back", canvasObject, {0, 0, 400, 400});
    SceneObject* parent = Box("Parent", canvasObject, {0, 0, 400, 400}, false);
    Box("Child", parent, {0, 0, 200, 200});
    EXPECT_EQ(HitAt({100, 100}), "Child");

    parent->SetActive(false);
    EXPECT_EQ(HitAt({100, 100}), "Back");
    parent->SetActive(true);

    auto* group = parent->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt({100, 100}), "Back");
    group->SetBlocksRaycasts(true);
    EXPECT_EQ(HitAt({100, 100}), "Child");

    // Clipped by a mask on the parent: outside the mask's rectangle the child is not there.
    parent->GetRectTransform().SetSizeDelta({100, 100});
    parent->AddComponent<RectMask>();
    EXPECT_EQ(HitAt({50, 50}), "Child");
    EXPECT_EQ(HitAt({150, 150}), "Back");
}

TEST_F(InputRoutingTest, NonInteractableGroupStopsClicksButStillTakesThePress) {
    Box("Back", canvasObject, {0, 0, 400, 400})->AddComponent<Button>();
    SceneObject* panel = Box("Panel", canvasObject, {0, 0, 400, 400}, false);
    auto* button = Box("Button", panel, {0, 0, 200, 200})->AddComponent<Button>();
    auto* back = canvasObject->Find("Back")->GetComponent<Button>();
    int clicks = 0, backClicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    back->onClick.Subscribe([&] { ++backClicks; });
    panel->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backClicks, 0);
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
}

TEST_F(InputRoutingTest, ClickNeedsUpOnThePressedObjectAndNoDrag) {
    auto* button = Box("Button", canvasObject, {0, 0, 200, 200})->AddComponent<Button>();
    Box("Elsewhere", canvasObject, {600, 600, 200, 200});
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    auto& events = EventSystem::Instance();
    events.PointerDown(Screen({100, 100}), 1);
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    events.PointerUp(Screen({700, 700}), 1);
    EXPECT_EQ(clicks, 0);
    // Moving past the drag threshold and back cancels the click too.
    events.PointerDown(Screen({100, 100}), 1);
    events.PointerMove(Screen({160, 100}), 1);
    events.PointerUp(Screen({100, 100}), 1);
    EXPECT_EQ(clicks, 0);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRoutingTest, DragScrollsTheContentWithinItsViewport) {
    SceneObject* list = Box("List", canvasObject, {0, 0, 400, 400});
    list->AddComponent<RectMask>();
    SceneObject* content = SceneObject::Create("Content", list);
    auto& c = content->GetRectTransform();
    c.SetAnchors({0, 1}, {1, 1});
    c.SetPivot({0.5f, 1});
    c.SetSizeDelta({0, 1000});
    c.SetAnchoredPosition({0, 0});
    auto* item = Box("Item", content, {0, 0, 400, 1000})->AddComponent<Button>();
    int clicks = 0;
    item->onClick.Subscribe([&] { ++clicks; });
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->inertia = false;

    auto& events = EventSystem::Instance();
    // Drag up by 200 canvas units (100 screen pixels): the content follows, the item is not clicked.
    events.PointerDown(Screen({200, 100}), 1);
    events.PointerMove(Screen({200, 200}), 1);
    events.PointerMove(Screen({200, 300}), 1);
    events.PointerUp(Screen({200, 300}), 1);
    EXPECT_FLOAT_EQ(c.AnchoredPosition().y, 200);
    EXPECT_EQ(clicks, 0);
    // Far past the end it stops with the content's bottom on the viewport's bottom.
    events.PointerDown(Screen({200, 100}), 1);
    events.PointerMove(Screen({200, 1900}), 1);
    events.PointerUp(Screen({200, 1900}), 1);
    EXPECT_FLOAT_EQ(c.AnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
    // And back the other way it stops at the top.
    events.PointerDown(Screen({200, 300}), 1);
    events.PointerMove(Screen({200, -1000}), 1);
    events.PointerUp(Screen({200, -1000}), 1);
    EXPECT_FLOAT_EQ(c.AnchoredPosition().y, 0);
}

} // namespace
} // namespace EngineTest::InputRoutingTests
