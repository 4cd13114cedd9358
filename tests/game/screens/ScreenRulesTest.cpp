// The screens' drawing rules on their own templates, without a server: the commands they
// send are recorded at the socket sender.
#include "engine/app/Application.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Localization.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/rest/RestEnvelope.h"
#include "framework/util/DateUtility.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/socket/SocketMessageHandler.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "game/features/tasks/MainlineTaskMgr.h"
#include "game/features/tasks/MainlineTaskUIData.h"
#include "game/model/RewardType.h"
#include "game/model/RewardsIconPath.h"
#include "game/model/TermLocalizer.h"
#include "game/protocol/AllData.h"
#include "game/protocol/ErrorMsg.h"
#include "game/screens/CompareEquipmentPanel.h"
#include "game/screens/DetailAttributePanel.h"
#include "game/screens/EquipmentInfoPanel.h"
#include "game/screens/EquipmentItem.h"
#include "game/screens/KestroCatMainPanel.h"
#include "game/screens/ScreenInstaller.h"
#include "tests/support/TempPath.h"

#include <atomic>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

namespace KestroCatScreensTest {
namespace {

using KestroCat::Model::Equipment;
using KestroCat::Model::EquipmentPtr;
using KestroCat::Panel::CompareEquipmentPanel;

// The compare screen as these tests open it, on its own under the canvas.
constexpr const char* LoneCompare = "Canvas/CompareEquipmentPanel";
// Info part of the second block. When a worn piece is passed to StartPanel this block shows the
// candidate and the first block the worn piece; without a worn piece the candidate takes the first
// block instead.
constexpr const char* Block2 = "Canvas/CompareEquipmentPanel/Content/EQGroup/EQ2/EQInfo";

// Milliseconds added to the real clock. Tap raises it and nothing here lowers or resets it, so the
// time seen by the screens does not run backwards from one test to the next.
std::atomic<int64_t> g_offset{0};
// Installed as DateUtility's time source in SetUp, so a test can move the game's clock forward
// without waiting.
int64_t Now() {
    return Engine::WallClock::NowMilliseconds() + g_offset.load();
}

// Builds a fresh application for each test with the framework entry, a canvas and the installed
// screens, then drives it through scene paths. No server answers: outgoing texts land in sent, and
// a test plays the server's part by sending notifications or by feeding message text to the
// handler.
class ScreenRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset here as well as in TearDown, so a test does not depend on whatever ran before it
        // having cleaned up.
        Engine::Application::ResetForTesting();
        Engine::UISystem::Instance().SetScreenSize({540, 960});
        // Each test gets a directory of its own, put in place before the framework entry is
        // created and deleted again in TearDown.
        _dataDir = TestSupport::UniqueTempPath("kc-screens");
        Engine::DataDirectory::SetOverride(_dataDir);
        KorvFramework::Utility::DateUtility::SetNowSource(&Now);
        auto* entry = Engine::SceneObject::Create("KorvEntry");
        entry->AddComponent<KorvFramework::KorvEntry>();
        // The texts expected below are the English ones, so the language has to be fixed before a
        // screen is opened.
        Engine::Localization::SetLanguage("en");
        // The model classes turn terms into text through this hook, which leads to the framework's
        // localization; TearDown takes it out again.
        KestroCat::Model::TermLocalizer::SetLookup([](std::string_view term) {
            return KorvFramework::Extensions::LocalizationExtension::Localization(term);
        });
        // The name matters: every path in these tests starts at "Canvas".
        auto* canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        KestroCat::Screens::ScreenInstaller::Install();
        // The lambda holds this fixture's address, while the sender is reached through a static
        // accessor and can outlive the fixture. TearDown must therefore clear the transport. The
        // text arrives as a view and is copied into sent.
        KestroCat::Socket::SocketManager::Sender().transport = [this](std::string_view text) {
            sent.emplace_back(text);
        };
        driver = std::make_unique<Engine::AutomationDriver>();
    }
    // Undoes SetUp: the driver goes before the application it works on, and the hooks into static
    // state are cleared so that none of them reaches into a finished test.
    void TearDown() override {
        driver.reset();
        KestroCat::Socket::SocketManager::Sender().transport = nullptr;
        KestroCat::Model::TermLocalizer::SetLookup(nullptr);
        KorvFramework::Utility::DateUtility::SetNowSource(nullptr);
        Engine::Application::ResetForTesting();
        Engine::DataDirectory::SetOverride({});
        // With an error code remove_all does not throw on a file system error, so a directory that
        // cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    // Runs the frames right here, one after another, so that work a screen puts off to a later
    // frame is done before the next check.
    static void Frames(int count = 2) {
        for (int i = 0; i < count; ++i) {
            Engine::Application::Instance().RunFrame();
        }
    }
    // False both for an object that is missing and for one that is hidden, itself or through a
    // parent. Where a screen must be gone altogether, the tests compare Find with nullptr instead.
    bool Active(const std::string& path) const {
        Engine::SceneObject* object = driver->Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const { return driver->ReadText(path).value_or("<none>"); }
    // Moves the clock on by 1000 ms first, so two taps in a row lie at least a second apart for
    // code that reads the time through DateUtility. A failed ASSERT leaves this helper but not the
    // calling test, which goes on with its next line.
    void Tap(const std::string& path) {
        g_offset += 1000;
        ASSERT_TRUE(driver->Tap(path)) << driver->LastError();
        Frames(1);
    }
    // Counts the messages that contain the exact text "type":"sale", for instance, with no space
    // after the colon. A message counts once however often the text occurs in it, and because sent
    // is not emptied during a test the number covers everything since SetUp.
    size_t SentCount(std::string_view type) const {
        const std::string needle = "\"type\":\"" + std::string(type) + "\"";
        size_t count = 0;
        for (const auto& text : sent) {
            count += text.find(needle) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // The fourth field holds speed, health, attack and defence in that order: "3_5_9_20#400#80#30"
    // has speed 20, health 400, attack 80 and defence 30. The second field is the level, and an
    // optional fifth lists combat attributes as id:value pairs joined by "#".
    static EquipmentPtr Piece(const char* text) { return Equipment::ParseShared(text); }

    // Raw outgoing texts in the order they were sent.
    std::vector<std::string> sent;
    std::unique_ptr<Engine::AutomationDriver> driver;

private:
    std::filesystem::path _dataDir;
};

// One pair of pieces, both in the text form that Piece parses, with what the compare screen must
// make of them.
struct CompareCase {
    const char* name;
    const char* candidate;
    const char* worn;
    // Speed, health, attack, defence: 1 up, -1 down, 0 hidden.
    std::array<int, 4> icons;
    // Whether the sale button opens a prompt first instead of sending the sale at once.
    bool asksBeforeSale;
};

class CompareIconsTest : public ScreenRulesTest, public ::testing::WithParamInterface<CompareCase> {};

// Checks the icons against the case, then the panel's own count of better stats, then the sale.
// Whichever way the sale goes, exactly one command may have been sent at the end.
TEST_P(CompareIconsTest, IconsFollowEachBaseStatAndSellingAsksOnlyWhenAllFourAreBetter) {
    const CompareCase& c = GetParam();
    CompareEquipmentPanel::StartPanel(Piece(c.candidate), Piece(c.worn));
    Frames();
    // Same order as CompareCase::icons, since one index walks both; attack is the row named
    // DamageAttribute.
    const char* rows[] = {"SpeedAttribute", "HPAttribute", "DamageAttribute", "DefenceAttribute"};
    int ups = 0;
    for (size_t i = 0; i < 4; ++i) {
        const std::string icon = std::string(Block2) + "/" + rows[i] + "/icon";
        EXPECT_EQ(Active(icon), c.icons[i] != 0) << rows[i];
        // A hidden icon is not looked at further. For a visible one some sprite must be set, and
        // just the upward ones are added to ups.
        if (c.icons[i] != 0) {
            auto* image = driver->Find(icon)->GetComponent<Engine::Image>();
            ASSERT_NE(image->GetSprite(), nullptr) << rows[i];
            ups += c.icons[i] > 0 ? 1 : 0;
        }
    }
    auto* panel = driver->Find(LoneCompare)->GetComponent<CompareEquipmentPanel>();
    // Worse and equal stats do not reduce the count: the mixed case, with two up and two down,
    // must give 2.
    EXPECT_EQ(panel->CompareCount(), ups);

    Tap(std::string(LoneCompare) + "/Content/Bottom/SaleBtn");
    // Goes through the prompt twice. Backing out must close it with nothing sent and leave the
    // compare screen usable, so that a second tap on the sale button can ask again and OK then
    // sends the sale.
    if (c.asksBeforeSale) {
        EXPECT_EQ(SentCount("sale"), 0u);
        ASSERT_TRUE(Active("Canvas/UniversalPromptPanel"));
        Tap("Canvas/UniversalPromptPanel/Content/BG/GroupBtn/BackBtn");
        Frames();
        EXPECT_FALSE(Active("Canvas/UniversalPromptPanel"));
        EXPECT_EQ(SentCount("sale"), 0u);
        Tap(std::string(LoneCompare) + "/Content/Bottom/SaleBtn");
        Tap("Canvas/UniversalPromptPanel/Content/BG/GroupBtn/OKBtn");
    }
    EXPECT_EQ(SentCount("sale"), 1u);
}

// In the first case 20 beats 10, 400 beats 300 and 80 beats 60, but defence is 30 on both sides,
// so its icon is hidden and three better stats are not enough for a prompt. Raising defence to 40
// makes it four. In the last, speed 5 against 10 and attack 50 against 60 point down.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareIconsTest,
    ::testing::Values(
        CompareCase{"ThreeUpDefenceEqual", "3_5_9_20#400#80#30", "2_4_9_10#300#60#30", {1, 1, 1, 0}, false},
        CompareCase{"AllFourBetter", "3_5_9_20#400#80#40", "2_4_9_10#300#60#30", {1, 1, 1, 1}, true},
        CompareCase{"MixedUpAndDown", "3_5_9_5#400#50#40", "2_4_9_10#300#60#30", {-1, 1, -1, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With null for the worn piece there is nothing to compare or sell, so the candidate moves to the
// first block and the second block and the sale button are hidden.
TEST_F(ScreenRulesTest, ACandidateForAnEmptySlotShowsOneBlockAndOnlyWearing) {
    CompareEquipmentPanel::StartPanel(Piece("3_5_9_20#400#80#30"), nullptr);
    Frames();
    EXPECT_FALSE(Active(std::string(LoneCompare) + "/Content/EQGroup/EQ2"));
    EXPECT_FALSE(Active(std::string(LoneCompare) + "/Content/Bottom/SaleBtn"));
    EXPECT_EQ(TextOf(std::string(LoneCompare) + "/Content/EQGroup/EQ1/EQInfo/EQName"), "[Fine] Weapon");
    EXPECT_EQ(TextOf(std::string(LoneCompare) + "/Content/EQGroup/EQ1/EQInfo/SpeedAttribute/attribute"),
              "Speed:  20");
    Tap(std::string(LoneCompare) + "/Content/Bottom/EquipBtn");
    EXPECT_EQ(SentCount("wear"), 1u);
    // Plays the server's confirmation. The screen listens for "wear" with an EquipmentPtr payload,
    // so the template argument is spelled out to fix the type; afterwards the panel must be gone
    // from the scene, not just inactive.
    KorvFramework::MulticastProxy::Instance().Send<EquipmentPtr>("wear", Piece("3_5_9_20#400#80#30"));
    Frames();
    EXPECT_EQ(driver->Find(LoneCompare), nullptr);
}

// After a reconnection the server's whole record, and with a refusal its copy of the box, says
// what is pending; the compare screen stays open only while it shows that piece.
TEST_F(ScreenRulesTest, TheCompareScreenClosesWhenTheServersRecordSettlesItsPiece) {
    // What the server reports as pending, and whether the compare screen showing the piece below
    // may stay open after it.
    struct Case {
        const char* name;
        std::string boxPiece; // the record's pending piece, empty for none
        bool staysOpen;
    };
    const char* shown = "3_5_9_20#400#80#30";
    const Case cases[] = {
        {"nothingPending", "", false},
        {"anotherPiece", "4_6_9_30#500#90#40", false},
        {"theSamePiece", shown, true},
    };
    KestroCat::Socket::SocketMessageHandler handler;
    auto& loop = KestroCat::Manager::MainPanelManager::Instance();
    // The whole record, with the box object directly in its body.
    const auto playerInfo = [](const std::string& box) {
        return R"({"type":"playerInfo","body":{"box":)" + box + "}}";
    };
    // The refusal of a wear request, which carries the same box object beside the reason. Both
    // builders take the box as ready JSON, so one set of cases serves both messages.
    const auto refusal = [](const std::string& box) {
        return R"({"type":"error","body":{"requestType":"wear","msg":"nothing to wear","box":)" + box + "}}";
    };
    // The unary plus turns each captureless lambda into a plain function pointer. The two lambdas
    // have different types, and without it they could not share one initializer list.
    for (const auto& message : {+playerInfo, +refusal}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Every round starts from the same state: the shown piece is pending in the box and
            // the compare screen is open on it with nothing worn.
            loop.UpdateBoxEquipment(Piece(shown));
            loop.ShowCompareEquipmentPanel(nullptr);
            Frames();
            ASSERT_TRUE(Active(LoneCompare));
            const std::string box = R"({"lv":1,"count":3,"info":")" + c.boxPiece + R"("})";
            SCOPED_TRACE(message(box));
            // Handed over as raw text, so parsing and the update of the box are covered along with
            // the closing of the screen.
            handler.MessageHandler(message(box));
            Frames();
            EXPECT_EQ(Active(LoneCompare), c.staysOpen);
            // In the case where the screen stays open it has to be closed here, or the next round
            // would begin with the old panel instead of a new one.
            if (auto* uiManager = KorvFramework::KorvEntry::UIManager()) {
                uiManager->ClosePanel<CompareEquipmentPanel>(true);
            }
            Frames();
        }
    }
}

// Opens the screen three times without closing it. Each opening must replace what the previous
// one, or the wear notification in between, left in the blocks, the flag and the buttons.
TEST_F(ScreenRulesTest, OpeningTheCompareScreenWhileItIsOpenShowsTheNewPieces) {
    const std::string block1 =
        std::string(LoneCompare) + "/Content/EQGroup/EQ1/EQInfo/SpeedAttribute/attribute";
    const std::string block2 = std::string(Block2) + "/SpeedAttribute/attribute";
    const std::string newFlag = std::string(LoneCompare) + "/Content/EQGroup/EQ2/NewFlag";
    CompareEquipmentPanel::StartPanel(Piece("3_5_9_20#400#80#30"), Piece("2_4_9_10#300#60#30"));
    Frames();
    EXPECT_EQ(TextOf(block2), "Speed:  20");
    // Wearing over the worn piece hides the "new" flag and swaps the sides.
    KorvFramework::MulticastProxy::Instance().Send<EquipmentPtr>("wear", Piece("3_5_9_20#400#80#30"));
    Frames();
    EXPECT_FALSE(Active(newFlag));

    // The worn piece has speed 5 and the candidate 7, so the first block must read 5 and the
    // second 7. This also shows that the swapped sides and the hidden flag of the earlier wearing
    // are undone.
    CompareEquipmentPanel::StartPanel(Piece("4_6_2_7#100#10#10"), Piece("2_3_2_5#90#9#9"));
    Frames(1);
    EXPECT_EQ(TextOf(block1), "Speed:  5");
    EXPECT_EQ(TextOf(block2), "Speed:  7");
    EXPECT_TRUE(Active(newFlag));

    // Going from two pieces to one moves the candidate, speed 8, into the first block and must
    // hide the second block and the sale button, which the last opening had in use.
    CompareEquipmentPanel::StartPanel(Piece("3_2_11_8#50#5#5"), nullptr);
    Frames(1);
    EXPECT_EQ(TextOf(block1), "Speed:  8");
    EXPECT_FALSE(Active(std::string(LoneCompare) + "/Content/EQGroup/EQ2"));
    EXPECT_FALSE(Active(std::string(LoneCompare) + "/Content/Bottom/SaleBtn"));
}

// The piece carries three pairs, 1:500, 2:600 and 3:700, while the block has its special rows
// filled from the first two, in the order of the text.
TEST_F(ScreenRulesTest, OnlyTheFirstTwoCombatAttributesAreShown) {
    CompareEquipmentPanel::StartPanel(Piece("5_7_9_20#400#80#30_1:500#2:600#3:700"), nullptr);
    Frames();
    const std::string block = std::string(LoneCompare) + "/Content/EQGroup/EQ1/EQInfo/";
    EXPECT_TRUE(Active(block + "SpecialAttribute1"));
    EXPECT_TRUE(Active(block + "SpecialAttribute2"));
    // rfind with position 0 gives 0 just when the text begins with the prefix, so the name and
    // separator are fixed here but not how the value is written.
    EXPECT_EQ(TextOf(block + "SpecialAttribute1/attribute").rfind("Stun:  ", 0), 0u);
    EXPECT_EQ(TextOf(block + "SpecialAttribute2/attribute").rfind("Combo:  ", 0), 0u);
    EXPECT_NE(TextOf(block + "SpecialAttribute1/info"), "");

    // A piece without the fifth field must leave the first special row hidden. Its second field,
    // 3, appears as "Lv.3".
    KestroCat::Panel::EquipmentInfoPanel::StartPanel(Piece("2_3_9_20#400#80#30"));
    Frames();
    EXPECT_FALSE(Active("Canvas/EquipmentInfoPanel/Content/EQAttribute/SpecialAttribute1"));
    EXPECT_EQ(TextOf("Canvas/EquipmentInfoPanel/Content/EQAttribute/HPAttribute/value"), "400");
    EXPECT_EQ(TextOf("Canvas/EquipmentInfoPanel/Content/EQLevel/levelText"), "Lv.3");
}

// No equipment list has been loaded, yet the store already holds twelve entries, one per cell, so
// a cell has to tell a placeholder from a real piece by its content and not by the size of the
// list.
TEST_F(ScreenRulesTest, APlaceholderCellShowsTheSlotNameAndOpensNothing) {
    auto& store = KestroCat::Manager::UserInfoManager::Instance();
    KorvFramework::KorvEntry::UIManager()->ShowPanel<KestroCat::Panel::KestroCatMainPanel>();
    Frames();
    const std::string cell =
        "Canvas/KestroCatMainPanel/MainView/CentreView/CentreBg/BaseEquipBg/Item1/Button";
    ASSERT_EQ(store.Equipments().size(), 12u);
    EXPECT_TRUE(Active(cell + "/Not"));
    EXPECT_FALSE(Active(cell + "/Have"));
    EXPECT_EQ(TextOf(cell + "/Not/DescText"), "Weapon");
    // A tap on a filled cell would be about its piece; here there is none, and the info panel must
    // not even be created.
    Tap(cell);
    Frames();
    EXPECT_EQ(driver->Find("Canvas/EquipmentInfoPanel"), nullptr);
}

// Feeds one view model to the panel in successive states, so each step also checks that the button
// drops what the step before had set.
TEST_F(ScreenRulesTest, TheTaskButtonFollowsItsViewModel) {
    auto* panel = KorvFramework::KorvEntry::UIManager()->ShowPanel<KestroCat::Panel::KestroCatMainPanel>();
    Frames();
    const std::string bottom = "Canvas/KestroCatMainPanel/MainView/BottomView/";
    KestroCat::Model::MainlineTaskUIData data;
    data.TaskID = 47;
    data.rewardMap = {{"11", 20}};
    data.ConditionDesc = "Open 5 boxes";
    data.ConditionValue = "(1/5)";
    panel->RefreshTaskButton(data);
    EXPECT_TRUE(Active(bottom + "TaskButton"));
    EXPECT_FALSE(Active(bottom + "AutoOpenBoxBtn"));
    // The description and the progress are joined by a line break into one text.
    EXPECT_EQ(TextOf(bottom + "TaskButton/DescText"), "Open 5 boxes\n(1/5)");
    EXPECT_EQ(TextOf(bottom + "TaskButton/LightImage/CountText"), "20");
    EXPECT_FALSE(driver->Find(bottom + "TaskButton/LightImage")->GetComponent<Engine::Image>()->Enabled());

    // With task 48 complete, the automatic opening button is back and the image behind the reward
    // lights up.
    data.TaskID = 48;
    data.Complete = true;
    panel->RefreshTaskButton(data);
    EXPECT_TRUE(Active(bottom + "AutoOpenBoxBtn"));
    EXPECT_TRUE(driver->Find(bottom + "TaskButton/LightImage")->GetComponent<Engine::Image>()->Enabled());

    // An empty reward map still shows the task, with diamonds x0; only a missing one hides it.
    data.rewardMap->clear();
    // The map has been cleared, not reset, so the optional still holds a value, and the panel
    // falls back to the diamond icon with a count of 0.
    panel->RefreshTaskButton(data);
    EXPECT_TRUE(Active(bottom + "TaskButton"));
    EXPECT_EQ(TextOf(bottom + "TaskButton/LightImage/CountText"), "0");
    // Compares sprites, not paths, so it relies on the resource manager returning the same sprite
    // for the same path.
    EXPECT_EQ(
        driver->Find(bottom + "TaskButton/LightImage/AwardImage")->GetComponent<Engine::Image>()->GetSprite(),
        KorvFramework::KorvEntry::ResourceManager()->GetSprite(
            *KestroCat::Model::RewardsIconPath::Find(KestroCat::Model::RewardType::Diamond)));

    // Now the optional itself is empty, which is what hides the task; the automatic opening button
    // must stay visible.
    data.rewardMap.reset();
    panel->RefreshTaskButton(data);
    EXPECT_FALSE(Active(bottom + "TaskButton"));
    EXPECT_TRUE(Active(bottom + "AutoOpenBoxBtn"));

    data.Hide = true;
    panel->RefreshTaskButton(data);
    EXPECT_FALSE(Active(bottom + "TaskButton"));

    // "cat" followed by the first five characters of the id.
    EXPECT_EQ(KestroCat::Panel::KestroCatMainPanel::PlayerName("a1b2c3d4-e5f6"), "cata1b2c");
}

// From the main page answer's text to the task button: the first reward in the server's order
// is the one shown, an empty map shows diamonds x0 and only a missing map hides the task.
TEST_F(ScreenRulesTest, TheTaskButtonShowsTheFirstRewardOfTheMainPageAnswer) {
    // One form of the reward member in the answer, with the count and icon expected on the button;
    // both are ignored when the task is hidden.
    struct Case {
        const char* name;
        const char* rewards; // the row's "rewardMapCount" member, or nothing
        bool shown;
        const char* count;
        KestroCat::Model::RewardType icon;
    };
    using KestroCat::Model::RewardType;
    // The first two cases hold the same rewards in opposite order. A container sorted by key would
    // put "1" before "11" in both and fail diamondsFirst, so the answer's own order has to survive
    // parsing.
    const Case cases[] = {
        {"diamondsFirst", R"(,"rewardMapCount":{"11":20,"1":5})", true, "20", RewardType::Diamond},
        {"boxesFirst", R"(,"rewardMapCount":{"1":5,"11":20})", true, "5", RewardType::Box},
        {"empty", R"(,"rewardMapCount":{})", true, "0", RewardType::Diamond},
        {"null", R"(,"rewardMapCount":null)", false, "", RewardType::None},
        {"missing", "", false, "", RewardType::None},
    };
    auto* panel = KorvFramework::KorvEntry::UIManager()->ShowPanel<KestroCat::Panel::KestroCatMainPanel>();
    Frames();
    (void)panel;
    auto& tasks = KestroCat::Manager::MainlineTaskMgr::Instance();
    tasks.Init();
    const std::string button = "Canvas/KestroCatMainPanel/MainView/BottomView/TaskButton";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reward text brings its own leading comma, so leaving it out altogether still gives
        // valid JSON for the missing case.
        const std::string answer =
            std::string(
                R"({"c":0,"m":"","d":{"tasks_data":[{"taskId":1,"desc":"Task/Open","conditionType":1,)") +
            R"("conditionValue":"5","rewardType":[11,1])" + c.rewards + "}]}}";
        // The task list sits under the envelope's "d" member, which is the part converted to
        // AllData.
        auto page = KorvFramework::Network::RestEnvelope::Convert<KestroCat::Model::AllData>(
            answer, std::nullopt, "d");
        // The list has to be in place before the notification below, which names the current task
        // just by id 1 and leaves the description and rewards to the loaded row.
        tasks.UpdateMainlineTaskListData(std::move(page.tasks_data));
        KestroCat::Model::CurMainlineTaskMsg current;
        current.id = 1;
        current.req = 5;
        // The payload is an optional around the message, not the message itself, so the type sent
        // matches what the listeners expect.
        KorvFramework::MulticastProxy::Instance().Send(
            KestroCat::Define::KestroCatNotifyConstants::UpdateCurMainlineTaskData, std::optional(current));
        // No frame runs after the notification, so the button must already be up to date when Send
        // returns. ASSERT ends the test before the lookups below use a button in the wrong state.
        ASSERT_EQ(Active(button), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextOf(button + "/LightImage/CountText"), c.count);
            EXPECT_EQ(
                driver->Find(button + "/LightImage/AwardImage")->GetComponent<Engine::Image>()->GetSprite(),
                KorvFramework::KorvEntry::ResourceManager()->GetSprite(
                    *KestroCat::Model::RewardsIconPath::Find(c.icon)));
        }
    }
}

// The totals are sums over both pieces: speed 20 + 5 = 25, attack 80 + 0 = 80, health 400 + 100 =
// 500 and defence 30 + 10 = 40. The list puts attack before health, unlike the piece text. Rows
// are numbered from 0, so row 15 is the sixteenth.
TEST_F(ScreenRulesTest, TheAttributeDetailListsSixteenTotalsInItsOrder) {
    KestroCat::Manager::UserInfoManager::Instance().UpdateEquipmentList(
        {"3_5_9_20#400#80#30_4:500", "2_4_2_5#100#0#10"});
    KestroCat::Panel::DetailAttributePanel::StartPanel();
    Frames();
    const std::string list = "Canvas/DetailAttributePanel/Content/InfoList/";
    const auto& store = KestroCat::Manager::UserInfoManager::Instance();
    (void)store;
    EXPECT_EQ(TextOf(list + "infoItem (0)/attribute"), "Speed:  25");
    EXPECT_EQ(TextOf(list + "infoItem (1)/attribute"), "Attack:  80");
    EXPECT_EQ(TextOf(list + "infoItem (2)/attribute"), "Health:  500");
    EXPECT_EQ(TextOf(list + "infoItem (3)/attribute"), "Defence:  40");
    EXPECT_EQ(TextOf(list + "infoItem (4)/attribute").rfind("Lifesteal:  ", 0), 0u);
    EXPECT_EQ(TextOf(list + "infoItem (15)/attribute").rfind("Ignore Stun:  ", 0), 0u);
    // Help opens as a panel of its own on the canvas, and closing it must remove it from the
    // scene.
    Tap("Canvas/DetailAttributePanel/Content/BG/Help");
    Frames();
    EXPECT_TRUE(Active("Canvas/HelpPanel"));
    Tap("Canvas/HelpPanel/Content/CloseBtn");
    Frames();
    EXPECT_EQ(driver->Find("Canvas/HelpPanel"), nullptr);
}

// The last toast the screens asked for.
struct LastToast : KestroCat::UI::IToastPresenter {
    // Both kinds of toast write here, so a test sees the latest message whichever way it was
    // shown.
    std::string text;
    void Show(const std::string& message) override { text = message; }
    void ShowCenter(const std::string& message, double) override { text = message; }
};

// The cases run in order on one open main screen, and what one leaves in the managers is still
// there for the next.
TEST_F(ScreenRulesTest, TheMainScreensFixedTextsReadInTheGamesLanguage) {
    auto toast = std::make_shared<LastToast>();
    KestroCat::UI::GameToast::SetPresenter(toast);
    auto& store = KestroCat::Manager::UserInfoManager::Instance();
    auto& loop = KestroCat::Manager::MainPanelManager::Instance();
    // Health 200 in this piece is the total that the attribute line at the end of the test must
    // show.
    store.UpdateEquipmentList({"4_1_9_10#200#30#4"});
    KorvFramework::KorvEntry::UIManager()->ShowPanel<KestroCat::Panel::KestroCatMainPanel>();
    Frames();
    const std::string bottom = "Canvas/KestroCatMainPanel/MainView/BottomView/";
    const struct {
        const char* what;
        std::function<void()> act;
        const char* english;
    } cases[] = {
        {"the closed box without boxes",
         [&] {
             // Sets the count in the store directly, so the tap has to be refused by the screen
             // from its local state.
             store.UserInfo().BoxInfo.Count = 0;
             Tap(bottom + "BoxButton");
         },
         "Not enough boxes"},
        {"the server refusing an open",
         [] {
             // The notification is sent without going through the message handler, so this covers
             // the screen's reaction to a refused "openBox" and not the parsing.
             KestroCat::Model::ErrorMsg error;
             error.RequestType = "openBox";
             KorvFramework::MulticastProxy::Instance().Send(
                 KestroCat::Define::KestroCatNotifyConstants::Error, error);
         },
         "Not enough boxes"},
        {"automatic opening with a piece pending",
         [&] {
             // The piece must be pending before the tap, since that is what blocks automatic
             // opening.
             loop.UpdateBoxEquipment(Piece("3_4_2_1#1#1#1"));
             Tap(bottom + "AutoOpenBoxBtn");
         },
         "Wear or sell the piece in the open box first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two cases expect the same sentence; without clearing, the second would pass on
        // the toast left by the first.
        toast->text.clear();
        c.act();
        EXPECT_EQ(toast->text, c.english);
    }
    // The attribute lines separate name and total the English way, not with a full-width colon.
    EXPECT_EQ(TextOf("Canvas/KestroCatMainPanel/MainView/CentreView/CentreBg/InfoBg/Item1/Text11"),
              "Health: 200");
    // Takes back the pending piece from the last case and detaches the presenter, so later toasts
    // do not go to this test's recorder.
    loop.UpdateBoxEquipment(nullptr);
    KestroCat::UI::GameToast::SetPresenter(nullptr);
}

} // namespace
} // namespace KestroCatScreensTest
