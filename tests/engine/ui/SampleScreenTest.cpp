/*
 * Renders the sample panel prefab off-screen and drives it through the automation driver, so
 * layout, drawing and input are tested together. The fixture builds a canvas, puts the prefab
 * under it and runs two frames before a test body starts. One test samples pixels of the captured
 * image; the other taps widgets by scene path and reads the results back from their components.
 */
#include "engine/automation/AutomationDriver.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <SDL.h>
#include <unistd.h>

namespace EngineTest::SampleScreenTests {
namespace {

using namespace Engine;

// Compares channel by channel and ignores alpha. With the default tolerance of 6, an expected 0xF4
// (244) accepts 238 to 250.
bool Near(Rgba c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

class SampleScreenTest : public UiFixture {
protected:
    // The base SetUp must run first, because it creates the canvasObject that the prefab is
    // instantiated under.
    void SetUp() override {
        UiFixture::SetUp();
        renderer = Renderer::CreateOffscreen(540, 960);
        driver = std::make_unique<AutomationDriver>(renderer.get());
        auto sample = Resources::LoadTemplate("Prefabs/SamplePanel");
        ASSERT_NE(sample, nullptr);
        sample->Instantiate(canvasObject);
        Frames(2);
    }
    // The driver goes first because it was built on a raw pointer to the renderer. The renderer is
    // released last, after the base class has torn down the scene.
    void TearDown() override {
        driver.reset();
        UiFixture::TearDown();
        renderer.reset();
    }

    std::shared_ptr<Texture> Draw() {
        // The process id in the name keeps test processes running at the same time from
        // overwriting each other's picture.
        const auto path =
            std::filesystem::path(::testing::TempDir()) / ("sample_" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(driver->Screenshot(path)) << driver->LastError();
        // This overload of file_size throws when the file is missing, so a screenshot that was not
        // written ends the test here.
        EXPECT_TRUE(std::filesystem::file_size(path) > 1000);
        return renderer->Capture();
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<AutomationDriver> driver;
};

TEST_F(SampleScreenTest, DrawsThePaletteAndText) {
    const auto image = Draw();
    ASSERT_EQ(image->Width(), 540);
    ASSERT_EQ(image->Height(), 960);
    // The primary button's orange beside its label, the panel fill near its left edge.
    EXPECT_TRUE(Near(PixelAt(*image, 150, 786), 0xF4, 0x92, 0x23)) << "button";
    EXPECT_TRUE(Near(PixelAt(*image, 45, 480), 0x2E, 0x31, 0x60)) << "panel";
    // Outside the panel: the background gradient, lighter at the top than at the bottom.
    const Rgba top = PixelAt(*image, 10, 20), bottom = PixelAt(*image, 10, 940);
    EXPECT_GT(top.b, bottom.b);
    EXPECT_TRUE(Near(bottom, 0x1B, 0x1D, 0x3A, 10));
    // The title row holds white glyph pixels on the panel colour.
    int white = 0;
    // The scanned area is 420 by 48 pixels, 20160 in total, so the 300 asked for below is about
    // 1.5 percent of it.
    for (int y = 114; y < 162; ++y) {
        for (int x = 60; x < 480; ++x) {
            const Rgba c = PixelAt(*image, x, y);
            white += c.r > 220 && c.g > 220 && c.b > 220 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 300);
}

TEST_F(SampleScreenTest, TapsReachTheWidgets) {
    auto* button = driver->Find("Canvas/SamplePanel/Panel/Button")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    EXPECT_TRUE(driver->Tap("Canvas/SamplePanel/Panel/Button")) << driver->LastError();
    EXPECT_EQ(clicks, 1);
    // Off the centre: the button's left edge is still the button; just below it is the panel.
    EXPECT_TRUE(driver->TapAt("Canvas/SamplePanel/Panel/Button", {0.05f, 0.5f})) << driver->LastError();
    EXPECT_EQ(clicks, 2);
    // The point is a fraction of the button's size with y upwards, so -0.3 lies 30 percent of its
    // height below the lower edge. The driver reports the object that was hit instead, and the
    // click count stays at 2.
    EXPECT_FALSE(driver->TapAt("Canvas/SamplePanel/Panel/Button", {0.5f, -0.3f}));
    EXPECT_NE(driver->LastError().find("landed on 'Canvas/SamplePanel/Panel'"), std::string::npos)
        << driver->LastError();
    EXPECT_EQ(clicks, 2);

    auto* toggle = driver->Find("Canvas/SamplePanel/Panel/Toggle")->GetComponent<Toggle>();
    ASSERT_TRUE(toggle->IsOn());
    EXPECT_TRUE(driver->Tap("Canvas/SamplePanel/Panel/Toggle"));
    EXPECT_FALSE(toggle->IsOn());

    EXPECT_EQ(driver->ReadText("Canvas/SamplePanel/Panel/Dropdown/Label"), "普通 Normal");
    SceneObject* dropdownObject = driver->Find("Canvas/SamplePanel/Panel/Dropdown");
    EXPECT_EQ(dropdownObject->ChildCount(), 3u);
    EXPECT_TRUE(driver->Tap("Canvas/SamplePanel/Panel/Dropdown"));
    // The open list is a fourth child of the dropdown, which is why its items are addressed below
    // the dropdown's own path.
    EXPECT_EQ(dropdownObject->ChildCount(), 4u);
    EXPECT_TRUE(driver->Tap("Canvas/SamplePanel/Panel/Dropdown/Dropdown List/Item 2: 史诗 Epic"))
        << driver->LastError();
    EXPECT_EQ(dropdownObject->GetComponent<Dropdown>()->Value(), 2);
    EXPECT_EQ(driver->ReadText("Canvas/SamplePanel/Panel/Dropdown/Label"), "史诗 Epic");
    // The child count is checked after one more frame, while the value and label are already right
    // straight after the tap.
    driver->StepFrames(1);
    EXPECT_EQ(dropdownObject->ChildCount(), 3u);
}

} // namespace
} // namespace EngineTest::SampleScreenTests
