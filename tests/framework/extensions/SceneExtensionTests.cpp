/*
 * Exercises the helpers for components, object search, child removal, the clipboard and colour
 * texts. The scene tests share a fixture that resets the application before and after, so objects
 * of one test do not reach the next. Destruction is deferred, so those tests run a frame between
 * asking for it and checking the result. The clipboard and colour tests need no scene and use no
 * fixture.
 */
#include "engine/app/Application.h"
#include "engine/core/WeakPtr.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/ClipboardExtension.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/extensions/StringColorExtension.h"
#include "framework/extensions/TransformExtension.h"

#include <gtest/gtest.h>

namespace SceneExtensionTests {

using namespace KorvFramework::Extensions;

namespace {

// Two empty components that differ just by type, so a lookup for one must not return the other.
class Marker : public Engine::Component {};
class Other : public Engine::Component {};

class ExtensionsScene : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::ResetForTesting(); }
    void TearDown() override { Engine::Application::ResetForTesting(); }
    static void Frame() { Engine::Application::Instance().RunFrame(); }
};

} // namespace

TEST_F(ExtensionsScene, GetOrAddComponentAddsOnce) {
    Engine::SceneObject* obj = Engine::SceneObject::Create("obj");
    EXPECT_EQ(SceneObjectExtension::GetComponentOrDefault<Marker>(obj), nullptr);
    Marker* added = SceneObjectExtension::GetOrAddComponent<Marker>(obj);
    ASSERT_NE(added, nullptr);
    // The second call has to return the first component; the count below would be 2 if it had
    // added another.
    EXPECT_EQ(SceneObjectExtension::GetOrAddComponent<Marker>(obj), added);
    EXPECT_EQ(obj->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(SceneObjectExtension::GetComponentOrDefault<Marker>(obj), added);
    EXPECT_EQ(SceneObjectExtension::GetComponentOrDefault<Other>(obj), nullptr);
    EXPECT_EQ(SceneObjectExtension::GetComponentOrDefault<Marker>(nullptr), nullptr);
}

TEST_F(ExtensionsScene, FindObjectSearchesSelfFirstThenDepthFirstIncludingInactive) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Root");
    Engine::SceneObject* a = Engine::SceneObject::Create("A", root);
    // The path is Root, A, A1, Target, three levels down, while the next Target hangs directly
    // under Root. A breadth-first search would return that one, so the test tells the two orders
    // apart.
    Engine::SceneObject* deep = Engine::SceneObject::Create("Target", Engine::SceneObject::Create("A1", a));
    Engine::SceneObject* later = Engine::SceneObject::Create("Target", root);
    a->SetActive(false);
    EXPECT_EQ(SceneObjectExtension::FindObject(root, "Root"), root);
    EXPECT_EQ(SceneObjectExtension::FindObject(root, "Target"),
              deep); // inside the inactive branch, found first
    EXPECT_EQ(SceneObjectExtension::FindObject(later, "Target"), later);
    EXPECT_EQ(SceneObjectExtension::FindObject(root, "None"), nullptr);
    EXPECT_EQ(SceneObjectExtension::FindObject(nullptr, "Root"), nullptr);
}

TEST_F(ExtensionsScene, DestroyAllChildFromIndexTakesEffectAtFrameEnd) {
    Engine::SceneObject* parent = Engine::SceneObject::Create("List");
    // Weak pointers can still be asked whether their object lives after it is destroyed; raw
    // pointers would dangle.
    std::vector<Engine::WeakPtr<Engine::SceneObject>> children;
    for (int i = 0; i < 4; ++i) {
        children.emplace_back(Engine::SceneObject::Create("Item" + std::to_string(i), parent));
    }
    // Index 1 is the first child to go: Item0 stays, Item1 to Item3 are destroyed.
    TransformExtension::DestroyAllChild(parent, 1);
    EXPECT_EQ(parent->ChildCount(), 4u); // still in place during the frame
    Frame();
    EXPECT_EQ(parent->ChildCount(), 1u);
    EXPECT_TRUE(children[0].IsAlive());
    EXPECT_FALSE(children[1].IsAlive());
    EXPECT_FALSE(children[3].IsAlive());

    TransformExtension::DestroyAllChild(parent, 5); // past the end: nothing happens
    Frame();
    EXPECT_EQ(parent->ChildCount(), 1u);
    // Without an index the removal starts at the first child, so the list ends up empty.
    TransformExtension::DestroyAllChild(parent);
    Frame();
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST(ExtensionsClipboard, CopyToClipboardPutsTheText) {
    ClipboardExtension::CopyToClipboard("invite code 猫123");
    EXPECT_EQ(Engine::Clipboard::GetText(), "invite code 猫123");
}

TEST(ExtensionsStringColor, ParsesSixAndEightDigitColours) {
    struct Case {
        const char* text;
        std::optional<float> alpha;
        Engine::Color expected;
    };
    // The last two of eight digits are the alpha: 80 is 128, giving 128/255. Six digits mean alpha
    // 1. A given alpha wins over both, so "FFFFFF00" with 0.5 yields 0.5 and not 0.
    const std::vector<Case> cases{
        {"#FF000080", std::nullopt, {1, 0, 0, 128 / 255.0f}},
        {"00FF00", std::nullopt, {0, 1, 0, 1}},
        {"#1b1d3a", std::nullopt, {0x1b / 255.0f, 0x1d / 255.0f, 0x3a / 255.0f, 1}},
        {"FFFFFF00", 0.5f, {1, 1, 1, 0.5f}},
        {"#000000", 0.25f, {0, 0, 0, 0.25f}},
    };
    for (const auto& c : cases) {
        const Engine::Color color = StringColorExtension::ToColor(c.text, c.alpha);
        EXPECT_FLOAT_EQ(color.r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(color.g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(color.b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(color.a, c.expected.a) << c.text;
    }
}

TEST(ExtensionsStringColor, RejectsOtherTexts) {
    // Just six or eight hex digits after at most one '#' pass. Seven or ten digits, a second '#',
    // a leading space and a letter such as G are refused.
    for (const char* bad : {"", "#", "FFF", "#FF00000", "GG0000", "#FF0000FF00", "##FF0000", " FF0000"}) {
        // The same text throws from ToColor and gives an empty optional from TryToColor.
        EXPECT_THROW(StringColorExtension::ToColor(bad), std::invalid_argument) << bad;
        EXPECT_FALSE(StringColorExtension::TryToColor(bad).has_value()) << bad;
    }
}

} // namespace SceneExtensionTests
