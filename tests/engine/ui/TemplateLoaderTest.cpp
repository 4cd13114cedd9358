/*
 * Checks how JSON templates become scene objects and how bad input is reported. Parsing and
 * instantiating are separate stages: some mistakes are caught by Template::Parse, while a wrong
 * field value appears when the tree is built. Both stages throw TemplateError, whereas
 * Resources::LoadTemplate turns a failure into a null result. The tests use a small probe
 * component, in-memory JSON and a temporary resource folder.
 */
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TempPath.h"

#include <fstream>

namespace EngineTest::TemplateLoaderTests {
namespace {

using namespace Engine;

// Records Awake and the field it saw then, to show fields are set before Awake.
class AwakeProbe : public Component {
    KC_COMPONENT(AwakeProbe)
public:
    std::string label;
    std::string seenInAwake;

protected:
    void Awake() override { seenInAwake = label; }
};

// The string is the JSON key that fills the member. Together with the registration below, it lets
// a template create the probe with "type": "AwakeProbe" and set "label".
KC_COMPONENT_FIELDS(AwakeProbe) {
    type.Field("label", &AwakeProbe::label);
}
KC_REGISTER_ROOT_COMPONENT(AwakeProbe);

class TemplateLoaderTest : public UiFixture {};

// Returns the message of a failed parse. The fallback text contains neither the file name nor an
// expected fragment, so a bad template that parses without complaint fails both checks in the
// caller. Nothing is instantiated here, so the mistakes must be found by parsing alone.
std::string ErrorOf(const std::string& json) {
    try {
        Template::Parse(json, "Prefabs/Bad.json");
    } catch (const TemplateError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(TemplateLoaderTest, BuildsTheTreeWithFieldsAndReferences) {
    const auto templ = Template::Parse(R"({
        "name": "Root",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [12, 24], "offsetMax": [-12, -24]},
        "components": [{"type": "AwakeProbe", "label": "ready"}],
        "children": [
            {"name": "Button", "components": [
                {"type": "Image", "color": "#F49223"},
                {"type": "Button", "targetGraphic": {"ref": "Button"},
                 "colors": {"pressedColor": [0.5, 0.5, 0.5, 1], "fadeDuration": 0}}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Text", "text": "你好", "fontSize": 34}]}
        ]})",
                                       "Prefabs/Root.json");
    SceneObject* root = templ->Instantiate(canvasObject);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), canvasObject);
    // The probe copied its label during Awake, so "ready" here means the field had been filled by
    // then. A label set afterwards would have left this string empty.
    EXPECT_EQ(root->GetComponent<AwakeProbe>()->seenInAwake, "ready");
    EXPECT_EQ(root->GetRectTransform().OffsetMin(), (Vector2{12, 24}));
    auto* button = root->Find("Button")->GetComponent<Button>();
    // The template's reference names an object, but the field holds a component: the loader picks
    // the Image on the object called "Button".
    EXPECT_EQ(button->TargetGraphic(), root->Find("Button")->GetComponent<Image>());
    EXPECT_EQ(button->Colors().pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(root->Find("Button")->GetComponent<Image>()->GetColor(),
              (Color{0xF4 / 255.0f, 0x92 / 255.0f, 0x23 / 255.0f, 1}));
    SceneObject* hidden = root->Find("Hidden");
    // An inactive object is still built with its components and field values; it is merely
    // switched off.
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->GetComponent<Text>()->GetText(), "你好");
    EXPECT_EQ(hidden->GetComponent<Text>()->FontSize(), 34);
    // Each instantiation is a new tree.
    EXPECT_NE(templ->Instantiate(canvasObject), root);
}

TEST_F(TemplateLoaderTest, BadTemplatesNameTheFileAndTheProblem) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each expected text is a fragment of the message, matched with find. The cases cover unknown
    // types and fields, a dangling reference, a trailing comma, a missing name, a pivot with one
    // number instead of two, a type that cannot be created, and a root that is not an object.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Sparkle"}]})", "unknown component type 'Sparkle'"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Button", "targetGraphic": {"ref": "Nope"}}]}]})",
         "the reference 'Nope' names no object"},
        {R"({"name": "A", "components": [{"type": "Image", "colour": "#FFFFFF"}]})", "has no field 'colour'"},
        {R"({"name": "A", "children": [ {"name": "B"}, ]})", "invalid JSON"},
        {R"({"name": "A", "children": [{"components": []}]})", "needs a non-empty \"name\""},
        {R"({"name": "A", "rect": {"pivot": [0.5]}})", "rectangle key 'pivot'"},
        {R"({"name": "A", "components": [{"type": "Graphic"}, {"type": "Selectable"}, {"type": "LayoutGroup"}]})",
         "'LayoutGroup' cannot be created"},
        {R"([1, 2])", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find("Prefabs/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(TemplateLoaderTest, WrongValueLeavesNothingBehind) {
    // Parsing accepts "orange" because the text is well-formed JSON in a known field. The value is
    // rejected when Instantiate converts it to a colour.
    const auto templ = Template::Parse(
        R"({"name": "Root", "children": [{"name": "Box", "components": [{"type": "Image", "color": "orange"}]}]})",
        "Prefabs/Colour.json");
    const std::size_t before = canvasObject->ChildCount();
    try {
        templ->Instantiate(canvasObject);
        // FAIL records the failure and returns from the test; it does not throw a TemplateError,
        // so the handler below cannot swallow it.
        FAIL() << "a bad colour must not build";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("Prefabs/Colour.json"), std::string::npos);
        // The message carries the object's path inside the template, which locates the mistake in
        // a deep tree.
        EXPECT_NE(std::string(e.what()).find("Root/Box"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("expected a colour"), std::string::npos);
    }
    // Root had to be started before Box could fail, so an equal count means the half-built tree
    // was taken off the canvas again.
    EXPECT_EQ(canvasObject->ChildCount(), before);
}

TEST_F(TemplateLoaderTest, ResourcesLoadByPathAndRefuseEscapes) {
    const auto root = TestSupport::UniqueTempPath("kc_resources");
    // Removes the folder however the test ends, so reruns leave nothing behind.
    struct RemoveOnExit {
        std::filesystem::path path;
        ~RemoveOnExit() {
            // The error_code overload reports failure through its argument instead of throwing,
            // which matters in a destructor that may run during unwinding.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removeRoot{root};
    std::filesystem::create_directories(root / "Prefabs");
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before anything loads it.
    std::ofstream(root / "Prefabs" / "Good.json") << R"({"name": "Good"})";
    std::ofstream(root / "Prefabs" / "Broken.json") << R"({"name": )";
    Resources::SetRootForTesting(root);
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        // Lines below or above the Error level are dropped, so the checks on errors say nothing
        // about other log output.
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    EXPECT_NE(Resources::LoadTemplate("Prefabs/Good"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(errors.empty());
    // A missing file gives null with no error line, but a file that exists and cannot be parsed
    // gives null and exactly one, naming the file.
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Broken"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.json"), std::string::npos);
    // A path that climbs out with ".." and an absolute path are both refused with null.
    EXPECT_EQ(Resources::LoadTemplate("../kc_resources/Prefabs/Good"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("/etc/passwd"), nullptr);
    Log::ResetSink();

    Resources::SetRootForTesting(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "assets" / "Resources");
    const auto sprite = Resources::LoadSprite("Images/Sample/Panel");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect.width, 120);
    EXPECT_EQ(sprite->borderLeft, 40);
    // The second load returns the same pointer, so callers share one sprite object per path.
    EXPECT_EQ(Resources::LoadSprite("Images/Sample/Panel"), sprite);
    EXPECT_EQ(Resources::LoadAudioClip("Audio/None"), nullptr);
}

} // namespace
} // namespace EngineTest::TemplateLoaderTests
