/*
 * Checks how the strips at the top and bottom of the screen are turned from pixels into interface
 * units, and what comes back when no scaled canvas can do the conversion. Each test walks a table
 * of cases and rebuilds the application state for each row, because the screen size, the insets,
 * the Java runtime and the log are shared by the whole process. The order inside a row matters:
 * reset first, then screen and canvas, then the Java runtime, and the queries last.
 */
#include "framework/ui/ScreenUtility.h"

#include "engine/platform/android/RecordingJavaRuntime.h"
#include "framework/android/AndroidUtils.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <optional>

namespace FrameworkUiTest {
namespace ScreenStrips {
namespace {

using Engine::Android::RecordingJavaRuntime;
namespace ScreenUtility = KorvFramework::ScreenUtility;
namespace AndroidUtils = KorvFramework::AndroidUtils;

class ScreenUtilityTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        UiFixture::TearDown();
    }
    // Runs before and after each test and between table rows, so a Java runtime installed for one
    // row cannot answer in the next.
    static void Reset() {
        Engine::Android::JavaRuntime::Install(nullptr);
        AndroidUtils::ResetForTesting();
    }
};

TEST_F(ScreenUtilityTest, TheStripsInInterfaceUnits) {
    struct Case {
        const char* name;
        Engine::Vector2 screen;
        Engine::UISystem::SafeInsets insets; // pixels
        std::optional<int> statusBar;        // what Java answers; none: no Java runtime
        bool javaFails;
        float top, bottom;
    };
    // On a 540 pixel wide screen an interface unit is half a pixel, so insets of 48 and 24 give 96
    // and 48; at 1080 wide they stay 48 and 24. A Java answer replaces the top inset, 60 * 2 =
    // 120, and leaves the bottom alone.
    const Case cases[] = {
        {"no notch, no Java", {540, 960}, {}, std::nullopt, false, 0, 0},
        {"notch and home bar, no Java", {540, 960}, {0, 48, 0, 24}, std::nullopt, false, 96, 48},
        {"one unit a pixel", {1080, 1920}, {0, 48, 0, 24}, std::nullopt, false, 48, 24},
        {"Java's status bar", {540, 960}, {0, 48, 0, 24}, 60, false, 120, 48},
        {"Java that fails", {540, 960}, {0, 48, 0, 24}, std::nullopt, true, 0, 48},
    };
    for (const Case& c : cases) {
        Engine::Application::ResetForTesting();
        Reset();
        Engine::UISystem::Instance().SetScreenSize(c.screen);
        Engine::UISystem::Instance().SetSafeAreaInsets(c.insets);
        CreateCanvas();
        if (c.statusBar || c.javaFails) {
            // With no method defined on it, the runtime has no status bar height to give. The top
            // is then 0 and does not fall back to the inset of 48.
            auto runtime = RecordingJavaRuntime::InstallNew();
            if (c.statusBar) {
                runtime->DefineStatic(AndroidUtils::ClassName, "getStatusBarHeight",
                                      RecordingJavaRuntime::Returns(std::int32_t{*c.statusBar}));
            }
        }
        EXPECT_FLOAT_EQ(ScreenUtility::GetSafeTop(), c.top) << c.name;
        EXPECT_FLOAT_EQ(ScreenUtility::GetSafeBottom(), c.bottom) << c.name;
    }
}

TEST_F(ScreenUtilityTest, WithoutAScaledCanvasEachCallLogsOnceAndAnswersZero) {
    struct Case {
        const char* name;
        bool canvas;
        bool scaler;
        float referenceWidth;
    };
    const Case cases[] = {
        {"no canvas", false, false, 1080},
        {"a canvas without a scaler", true, false, 1080},
        {"a scaler of no reference width", true, true, 0},
    };
    for (const Case& c : cases) {
        Engine::Application::ResetForTesting();
        // Cleared after the reset, so the counts below hold this row's warnings alone.
        _log.clear();
        // The insets are not zero, so an answer of 0 can come only from the missing scale.
        Engine::UISystem::Instance().SetSafeAreaInsets({0, 48, 0, 24});
        if (c.scaler) {
            CreateCanvas()->GetComponent<Engine::CanvasScaler>()->SetReferenceResolution(
                {c.referenceWidth, 1920});
        } else if (c.canvas) {
            Engine::SceneObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        }
        EXPECT_EQ(ScreenUtility::GetSafeTop(), 0) << c.name;
        EXPECT_EQ(CountLevel(Engine::LogLevel::Warning), 1u) << c.name;
        EXPECT_EQ(ScreenUtility::GetSafeBottom(), 0) << c.name;
        EXPECT_EQ(CountLevel(Engine::LogLevel::Warning), 2u) << c.name;
    }
}

} // namespace
} // namespace ScreenStrips
} // namespace FrameworkUiTest
