#include "engine/input/Key.h"
#include "engine/input/KeyNames.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/screens/CompareEquipmentPanel.h"
#include "game/screens/KestroCatMainPanel.h"
#include "game/screens/UniversalPromptPanel.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <string>

#include <fmt/format.h>

namespace KestroCatScreensTest::BackKeyScreen {
namespace {

using Engine::Key;
using KestroCat::Manager::MainPanelManager;
using KestroCat::Panel::CompareEquipmentPanel;
using namespace Paths;

constexpr const char* CompareName =
    "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ1/EQInfo/EQName";
constexpr const char* DetailFirstLine = "Canvas/DetailAttributePanel/Content/InfoList/infoItem (0)/attribute";
constexpr const char* DetailHelp = "Canvas/DetailAttributePanel/Content/BG/Help";
constexpr const char* Help = "Canvas/HelpPanel";

// The back key against the game as the program wires it: Escape and the phone's back key reach
// the panel manager through the real key routing.
class BackKeyScreenTest : public ScreenTestFixture {
protected:
    // Taps and waits until the screen is shown and has run its set-up (at its first start).
    void Open(const std::string& button, const std::string& screen) {
        ASSERT_NO_FATAL_FAILURE(Tap(button));
        ASSERT_TRUE(RunUntil([&] { return Active(screen); }, 600)) << screen << " did not open";
        Frame();
        Frame();
    }
    // One press, then the frame that ends it (closed screens are destroyed at its end).
    void Press(Key key) {
        driver->PressKey(key);
        Frame();
    }
    // The home screen is up, alone, and unchanged by a press.
    void ExpectHomeAlone() {
        EXPECT_TRUE(Active(Main));
        for (const char* screen : {Compare, Detail, Help, Info, Prompt}) {
            EXPECT_FALSE(Active(screen)) << screen;
        }
    }
};

TEST_F(BackKeyScreenTest, OnTheBareHomeScreenTheKeysDoNothing) {
    ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    auto* home = driver->Find(Main)->GetComponent<KestroCat::Panel::KestroCatMainPanel>();
    ASSERT_NE(home, nullptr);
    for (Key key : {Key::Escape, Key::Back, Key::Escape}) {
        Press(key);
    }
    Frame();
    ExpectHomeAlone();
    EXPECT_EQ(driver->Find(Main)->GetComponent<KestroCat::Panel::KestroCatMainPanel>(), home);
    EXPECT_TRUE(home->IsShowing());
    EXPECT_TRUE(Active(BoxButton));
}

TEST_F(BackKeyScreenTest, EscapeClosesTheCompareScreenAndTheReopenedOneIsSetUpAndDrawn) {
    ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    const auto pending = MainPanelManager::Instance().BoxEquipment();
    ASSERT_NE(pending, nullptr);
    const std::string drawnName = TextOf(CompareName);
    ASSERT_NE(drawnName.find('['), std::string::npos) << drawnName;

    // Each key closes it the way its close button does: destroyed, the piece still pending.
    for (Key key : {Key::Escape, Key::Back}) {
        SCOPED_TRACE(std::string(Engine::KeyNames::Name(key)));
        Press(key);
        EXPECT_EQ(ComparePanel(), nullptr);
        EXPECT_EQ(MainPanelManager::Instance().BoxEquipment(), pending);
        EXPECT_TRUE(Active(BoxOpenButton));
        ExpectHomeAlone();

        ASSERT_NO_FATAL_FAILURE(Tap(BoxOpenButton));
        ASSERT_TRUE(RunUntil([] { return ComparePanel() != nullptr && ComparePanel()->IsSetUp(); }, 600))
            << "the reopened compare screen was never set up";
        Frame();
        EXPECT_TRUE(Active(Compare));
        EXPECT_EQ(TextOf(CompareName), drawnName) << "the reopened screen draws the piece again";
    }
    // The reopened screen works: wearing into the empty slot closes it.
    ASSERT_NO_FATAL_FAILURE(Tap(EquipBtn));
    ASSERT_TRUE(RunUntil([] { return ComparePanel() == nullptr; }, 2000));
    EXPECT_EQ(MainPanelManager::Instance().BoxEquipment(), nullptr);
}

TEST_F(BackKeyScreenTest, EscapeClosesOnlyTheHelpThenTheDetailThenNothing) {
    ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    ASSERT_NO_FATAL_FAILURE(Open(InfoButton, Detail));
    const std::string firstLine = TextOf(DetailFirstLine);
    ASSERT_NO_FATAL_FAILURE(Open(DetailHelp, Help));

    Press(Key::Escape);
    EXPECT_FALSE(Active(Help));
    EXPECT_TRUE(Active(Detail));
    Press(Key::Escape);
    EXPECT_FALSE(Active(Detail));
    ExpectHomeAlone();
    Press(Key::Escape);
    ExpectHomeAlone();

    // Closed means destroyed: the next opening builds and fills a fresh screen.
    ASSERT_NO_FATAL_FAILURE(Open(InfoButton, Detail));
    EXPECT_EQ(TextOf(DetailFirstLine), firstLine);
    ASSERT_NO_FATAL_FAILURE(Open(DetailHelp, Help));
    Press(Key::Back);
    Press(Key::Back);
    ExpectHomeAlone();
}

TEST_F(BackKeyScreenTest, EscapeClosesTheInformationScreenAndTheDialogWithoutActing) {
    ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    const auto piece = MainPanelManager::Instance().BoxEquipment();
    ASSERT_NO_FATAL_FAILURE(Tap(EquipBtn));
    ASSERT_TRUE(RunUntil([] { return ComparePanel() == nullptr; }, 2000));
    // The worn piece's cell opens its information screen.
    const auto& worn = KestroCat::Manager::UserInfoManager::Instance().Equipments();
    std::string cell;
    for (size_t i = 0; i < worn.size(); ++i) {
        if (worn[i]->Slot() == piece->Slot()) {
            cell = fmt::format("{}/MainView/CentreView/CentreBg/BaseEquipBg/Item{}/Button", Main, i + 1);
        }
    }
    ASSERT_FALSE(cell.empty());
    ASSERT_NO_FATAL_FAILURE(Open(cell, Info));
    Press(Key::Escape);
    ExpectHomeAlone();

    // The confirmation dialog: the back key is its back button, the action does not run.
    int acted = 0;
    ASSERT_NE(KestroCat::Panel::UniversalPromptPanel::StartPanel([&] { ++acted; }), nullptr);
    Frame();
    Frame();
    ASSERT_TRUE(Active(Prompt));
    Press(Key::Escape);
    ExpectHomeAlone();
    EXPECT_EQ(acted, 0);
}

TEST_F(BackKeyScreenTest, TheLoadingOverlayIsNotClosedAndKeepsTheScreenUnderIt) {
    ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    auto& loading = KestroCat::Manager::LoadingManager::Instance();
    loading.ShowLoading();
    Frame();
    ASSERT_TRUE(loading.Showing());

    Press(Key::Escape);
    Press(Key::Back);
    EXPECT_TRUE(loading.Showing());
    EXPECT_NE(ComparePanel(), nullptr) << "the screen under the overlay stays";

    loading.HideLoading();
    Frame();
    Press(Key::Escape);
    EXPECT_EQ(ComparePanel(), nullptr);
}

} // namespace
} // namespace KestroCatScreensTest::BackKeyScreen
