/*
 * Tests the widgets and layout groups on the fixture's canvas, working in canvas units. Input goes
 * through the shared EventSystem as pointer events, frames are stepped where a fade or a timeout
 * has to pass, and UpdateLayout is called before placed rectangles are read. Boxes are anchored at
 * the parent's lower-left corner with y upwards, so expected rectangles can be worked out by hand
 * from sizes, padding and spacing.
 */
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToastDisplay.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalGradient.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace EngineTest::WidgetTests {
namespace {

using namespace Engine;

class WidgetTest : public UiFixture {
protected:
    // Press and release happen at the same point with the same pointer id and no frame between
    // them. Screen converts the point, so (100, 100) becomes pixel (50, 910).
    void Tap(Vector2 canvasPoint) {
        EventSystem::Instance().PointerDown(Screen(canvasPoint), 1);
        EventSystem::Instance().PointerUp(Screen(canvasPoint), 1);
    }
};

TEST_F(WidgetTest, ButtonTintFollowsTheStateAndFades) {
    SceneObject* object = Box("Button", canvasObject, {0, 0, 200, 200});
    auto* image = object->GetComponent<Image>();
    auto* button = object->AddComponent<Button>();
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.selectedColor = {0.8f, 0.8f, 1, 1};
    colors.disabledColor = {0.4f, 0.4f, 0.4f, 0.5f};
    colors.colorMultiplier = 1.5f;
    colors.fadeDuration = 0.5f;
    button->SetColors(colors);
    // No graphic was assigned: the button picked up the Image on its own object. The tint is kept
    // apart from the image's colour, and the fade changes the tint.
    EXPECT_EQ(button->TargetGraphic(), image);
    EXPECT_EQ(image->Tint(), Color::White());

    auto& events = EventSystem::Instance();
    events.PointerDown(Screen({100, 100}), 1);
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    // 15 frames are 0.25 s of the 0.5 s fade, so the tint is on its way from 1 to 0.75 and must
    // lie strictly between them.
    Frames(15); // a quarter of the way after 0.25 s... half of the fade
    EXPECT_GT(image->Tint().r, 0.75f);
    EXPECT_LT(image->Tint().r, 1);
    Frames(30);
    EXPECT_FLOAT_EQ(image->Tint().r, 0.75f); // 0.5 x multiplier 1.5
    events.PointerUp(Screen({100, 100}), 1);
    // After the release the button stays selected. Its colour times 1.5 is (1.2, 1.2, 1.5), which
    // gives white once limited to 1.
    EXPECT_EQ(button->CurrentState(), SelectionState::Selected);
    Frames(40);
    EXPECT_EQ(image->Tint(), (Color{1, 1, 1, 1})); // the multiplier clamps at 1

    button->SetInteractable(false);
    // 40 frames are about 0.67 s, longer than the fade. The disabled colour then gives 0.4 * 1.5 =
    // 0.6 for red and 0.5 * 1.5 = 0.75 for alpha.
    Frames(40);
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
    EXPECT_FLOAT_EQ(image->Tint().r, 0.6f);
    EXPECT_FLOAT_EQ(image->Tint().a, 0.75f);
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    // Mouse hover highlights; leaving takes it away.
    events.PointerMove(Screen({100, 100}), EventSystem::kMousePointer);
    EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
    // The button covers 0 to 200 on both axes, so this point is well outside it.
    events.PointerMove(Screen({900, 900}), EventSystem::kMousePointer);
    EXPECT_NE(button->CurrentState(), SelectionState::Highlighted);
    // Both subscribed handlers run per click.
    button->onClick.Subscribe([&] { ++clicks; });
    Tap({100, 100});
    // Both handlers add to the same counter, which was still 0 after the tap on the disabled
    // button, so one tap makes 2.
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, TogglesInAGroupKeepOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        // The toggles start at x = 0, 300 and 600 and are 200 wide, so a tap at x = 400 hits the
        // second one. Taps at y = 100 also miss the 50-unit check marks in the corners.
        SceneObject* o = Box(("T" + std::to_string(i)).c_str(), canvasObject, {i * 300.0f, 0, 200, 200});
        auto* toggle = o->AddComponent<Toggle>();
        SceneObject* check = Box("Check", o, {0, 0, 50, 50});
        toggle->SetGraphic(check->GetComponent<Image>());
        toggle->SetGroup(group);
        // The index is captured by value because the loop variable is gone when the handler runs;
        // the counters are captured by reference and outlive the taps.
        toggle->onValueChanged.Subscribe([&changes, i](bool) { ++changes[static_cast<std::size_t>(i)]; });
        toggles.push_back(toggle);
    }
    Tap({100, 100});
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[0]->CheckGraphic()->Enabled());
    Tap({400, 100});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->CheckGraphic()->Enabled());
    Tap({400, 100}); // the last one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    // The first toggle changed twice, on by its own tap and off when the second took over. The
    // second changed once: the tap that was refused sent no notification.
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
    // With switching off allowed, the same tap that was refused before leaves the group with none
    // on.
    group->SetAllowSwitchOff(true);
    Tap({400, 100});
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes[2], 0);
}

TEST_F(WidgetTest, SliderFollowsThePointerInWholeSteps) {
    SceneObject* object = Box("Slider", canvasObject, {0, 0, 1000, 100});
    SceneObject* fill = Box("Fill", object, {0, 0, 10, 10});
    auto* slider = object->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    // 430 of 1000 units on a range of 0 to 10 is 4.3, which rounds to 4. The fill then covers 4/10
    // of the width, 400 units, whatever size its box had.
    Tap({430, 50});
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_FLOAT_EQ(fill->GetRectTransform().WorldRect().width, 400);
    auto& events = EventSystem::Instance();
    events.PointerDown(Screen({100, 50}), 1);
    // The drag ends far beyond the right edge, and the value is held at the maximum of 10.
    events.PointerMove(Screen({2000, 50}), 1);
    events.PointerUp(Screen({2000, 50}), 1);
    EXPECT_EQ(slider->Value(), 10);
    // One entry per change of value: 4 from the tap, 1 from the press at x = 100, 10 from the
    // move. The release at the same point adds none.
    EXPECT_EQ(values, (std::vector<float>{4, 1, 10}));
}

TEST_F(WidgetTest, LayoutGroupsPlaceChildren) {
    SceneObject* column = Box("Column", canvasObject, {0, 0, 400, 1000}, false);
    auto* vertical = column->AddComponent<VerticalLayoutGroup>();
    vertical->padding = {10, 10, 20, 20};
    vertical->spacing = 24;
    vertical->childAlignment = TextAnchor::UpperCenter;
    Box("A", column, {0, 0, 100, 50});
    Box("B", column, {0, 0, 200, 80});
    Box("Gone", column, {0, 0, 200, 80})->SetActive(false);
    Box("Free", column, {0, 0, 60, 60})->AddComponent<LayoutElement>()->ignoreLayout = true;
    UISystem::Instance().UpdateLayout();
    // The padding leaves 380 units between x = 10 and 390, so A sits at 10 + (380 - 100) / 2 =
    // 150, and its bottom is 1000 - 20 - 50 = 930. B follows at 930 - 24 - 80 = 826. The inactive
    // child takes no space, and the one with ignoreLayout keeps its own place.
    EXPECT_EQ(column->Find("A")->GetRectTransform().WorldRect(), (Rect{150, 930, 100, 50}));
    EXPECT_EQ(column->Find("B")->GetRectTransform().WorldRect(), (Rect{100, 826, 200, 80}));
    EXPECT_EQ(column->Find("Free")->GetRectTransform().WorldRect(), (Rect{0, 0, 60, 60}));

    // Controlling and expanding width, and fitting the column to its content.
    vertical->childControlWidth = true;
    vertical->childForceExpandWidth = true;
    auto* fitter = column->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    UISystem::Instance().UpdateLayout();
    EXPECT_FLOAT_EQ(column->GetRectTransform().Size().y, 20 + 50 + 24 + 80 + 20);
    // 400 less the two side paddings of 10.
    EXPECT_FLOAT_EQ(column->Find("A")->GetRectTransform().Size().x, 380);

    SceneObject* row = Box("Row", canvasObject, {0, 0, 1000, 100}, false);
    auto* horizontal = row->AddComponent<HorizontalLayoutGroup>();
    horizontal->spacing = 12;
    horizontal->childAlignment = TextAnchor::MiddleRight;
    Box("X", row, {0, 0, 100, 40});
    Box("Y", row, {0, 0, 100, 60});
    UISystem::Instance().UpdateLayout();
    // The content is 100 + 12 + 100 = 212 wide and pushed right, so X starts at 1000 - 212 = 788
    // and Y at 788 + 112 = 900. Vertically they are centred: (100 - 40) / 2 = 30 and (100 - 60) /
    // 2 = 20.
    EXPECT_EQ(row->Find("X")->GetRectTransform().WorldRect(), (Rect{788, 30, 100, 40}));
    EXPECT_EQ(row->Find("Y")->GetRectTransform().WorldRect(), (Rect{900, 20, 100, 60}));

    SceneObject* grid = Box("Grid", canvasObject, {0, 0, 340, 1000}, false);
    auto* cells = grid->AddComponent<GridLayoutGroup>();
    cells->cellSize = {100, 50};
    cells->cellSpacing = {20, 10};
    for (int i = 0; i < 5; ++i) {
        Box(("C" + std::to_string(i)).c_str(), grid, {0, 0, 1, 1});
    }
    UISystem::Instance().UpdateLayout();
    // Three columns need 3 * 100 + 2 * 20 = 340, exactly the grid's width.
    EXPECT_EQ(cells->ColumnCount(5), 3);
    // Index 4 is the second column of the second row: x = 100 + 20, y = 1000 - 50 - 10 - 50 = 890.
    // The cell size replaces the 1 by 1 size of the box.
    EXPECT_EQ(grid->Find("C4")->GetRectTransform().WorldRect(), (Rect{120, 890, 100, 50}));
    EXPECT_EQ(cells->PreferredSize(), (Vector2{340, 110}));
}

TEST_F(WidgetTest, GradientModifierRewritesTheMesh) {
    SceneObject* object = Box("Box", canvasObject, {0, 0, 100, 100});
    auto* image = object->GetComponent<Image>();
    auto* gradient = object->AddComponent<VerticalGradient>();
    gradient->SetTop(Color::White());
    gradient->SetBottom(Color::Black());
    const Mesh& mesh = image->GetMesh(0.5f);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (const UIVertex& v : mesh.vertices) {
        // The pivot is the lower-left corner, so the bottom vertices have y = 0 and the top ones a
        // positive y.
        EXPECT_EQ(v.color.r, v.position.y > 0 ? 255 : 0);
    }
    // A still graphic keeps its mesh; a change rebuilds it.
    const UIVertex* first = image->GetMesh(0.5f).vertices.data();
    EXPECT_FALSE(image->IsDirty());
    gradient->SetEnabled(false);
    EXPECT_TRUE(image->IsDirty());
    // The rebuilt mesh uses the same vertex storage as before. The next check shows that the
    // contents did change: the first vertex is white again without the gradient.
    EXPECT_EQ(image->GetMesh(0.5f).vertices.data(), first);
    EXPECT_EQ(image->GetMesh(0.5f).vertices[0].color.r, 255);
}

TEST_F(WidgetTest, ToastShowsReplacesAndExpires) {
    auto& toast = ToastDisplay::Instance();
    // An empty text shows no toast.
    toast.Show("", 3, ToastPosition::TopCenter);
    EXPECT_FALSE(toast.IsShowing());
    toast.Show("网络异常", 3, ToastPosition::TopCenter);
    EXPECT_TRUE(toast.IsShowing());
    EXPECT_EQ(toast.CurrentText(), "网络异常");
    Frames(60);
    toast.Show("Second", 1, ToastPosition::MiddleCenter);
    EXPECT_EQ(toast.CurrentText(), "Second");
    EXPECT_EQ(toast.Box()->GetRectTransform().AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(toast.Box()->GetComponent<Image>()->GetColor(), ToastDisplay::kBackground);
    // The toast never takes pointers.
    UISystem::Instance().UpdateLayout();
    // (270, 480) is the centre of the 540 by 960 screen, where the middle toast is placed. The
    // layout was updated first so that its rectangle is current for the raycast.
    EXPECT_FALSE(EventSystem::Instance().Raycast({270, 480}));
    // The second toast has its own time of one second, counted from its Show: still there after 59
    // frames, gone after 61.
    Frames(59);
    EXPECT_TRUE(toast.IsShowing());
    Frames(2);
    EXPECT_FALSE(toast.IsShowing());
    toast.Show("Third", 3, ToastPosition::TopCenter);
    toast.Dismiss();
    EXPECT_FALSE(toast.IsShowing());
}

} // namespace
} // namespace EngineTest::WidgetTests
