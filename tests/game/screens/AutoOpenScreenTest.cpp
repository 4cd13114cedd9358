// Automatic opening against the embedded server: a run sells what its filters let go, stops on
// the first piece they keep, goes on once that piece is sold from the compare screen, and ends
// when a box button is tapped.
#include "engine/input/Key.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ToastDisplay.h"
#include "engine/ui/Toggle.h"
#include "framework/MulticastProxy.h"
#include "game/features/autoopen/AutoOpenBoxMgr.h"
#include "game/model/EquipmentRarity.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <algorithm>
#include <vector>

namespace KestroCatScreensTest::AutoOpenScreen {
namespace {

using KestroCat::Manager::AutoOpenBoxMgr;
using KestroCat::Model::EquipmentPtr;
using KestroCat::Model::EquipmentRarity;
using namespace Paths;

class AutoOpenScreenTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        // From this task on the automatic opening button is offered; enough boxes that a run of
        // low pieces never runs out.
        RestartServerWith("[rules.player]\nstart_box_count = 60\n" + AutoOpenTaskRules());
        KorvFramework::MulticastProxy::Instance().Register<EquipmentPtr>(
            "openBox", this, std::function<void(const EquipmentPtr&)>([this](const EquipmentPtr& piece) {
                opened.push_back(piece);
            }));
    }
    void TearDown() override {
        KorvFramework::MulticastProxy::Instance().Unregister<EquipmentPtr>("openBox", this);
        ScreenTestFixture::TearDown();
    }

    static bool Running() { return AutoOpenBoxMgr::Instance().AutoOpenBoxState(); }

    // Runs until the run stops on a piece (the compare screen shows it), and checks that every
    // piece before it was low and sold.
    void RunUntilAKeptPiece(size_t from, EquipmentRarity kept = EquipmentRarity::Excellent) {
        ASSERT_TRUE(RunUntil(CompareShown, 60 * 130)) << "the run never stopped on a piece";
        ASSERT_GT(opened.size(), from);
        for (size_t i = from; i + 1 < opened.size(); ++i) {
            EXPECT_LT(opened[i]->Rarity(), kept) << opened[i]->ToEquipmentString();
        }
        EXPECT_GE(opened.back()->Rarity(), kept);
        ASSERT_NE(Pending(), nullptr);
        EXPECT_EQ(*Pending(), *opened.back());
        EXPECT_TRUE(Running()) << "the run waits on the kept piece";
        EXPECT_EQ(ServerRecord().pending, opened.back()->ToEquipmentString());
    }

    std::vector<EquipmentPtr> opened;
};

TEST_F(AutoOpenScreenTest, ARunSellsLowPiecesStopsOnAKeptOneAndEndsOnABoxTap) {
    StartToMainScreen();
    // A weak piece in every slot, so the compare screen offers the sale of what the run keeps.
    ChangeServerRecord([](KestroCatServer::PlayerRecord& record) {
        for (size_t slot = 0; slot < record.worn.size(); ++slot) {
            record.worn[slot] = KestroCat::Model::Equipment(
                                    EquipmentRarity::Normal, 1,
                                    static_cast<KestroCat::Model::EquipmentType>(slot + 1), 1, 1, 1, 1, {})
                                    .ToEquipmentString();
        }
    });
    const int coin = ServerRecord().coin;
    AutoOpenBoxMgr::Instance().StartAutoOpenBox();
    ASSERT_NO_FATAL_FAILURE(RunUntilAKeptPiece(0));
    const size_t firstRun = opened.size();
    EXPECT_EQ(ServerRecord().boxCount, 60 - static_cast<int>(firstRun));
    if (firstRun > 1) {
        EXPECT_GT(ServerRecord().coin, coin) << "the low pieces were not sold";
    }

    // Selling the kept piece goes on with the run.
    SellPending();
    ASSERT_NO_FATAL_FAILURE(RunUntilAKeptPiece(firstRun));

    // The opened box only ends the run now, and nothing opens afterwards.
    CloseCompare();
    Tap(BoxOpenButton);
    Frame();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), "开箱委托结束");
    EXPECT_EQ(ComparePanel(), nullptr);
    const size_t openedBefore = opened.size();
    Frames(300);
    EXPECT_EQ(opened.size(), openedBefore);
    EXPECT_FALSE(Running());
}

TEST_F(AutoOpenScreenTest, TheClosedBoxAndTheAutomaticButtonEndARunWithoutActing) {
    StartToMainScreen();
    // Every piece is sold: the rarity floor is the top and Divine pieces are not kept.
    auto& settings = AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate();
    settings.EquipRarityValue = 7;
    settings.Filter3Toggle = false;
    for (const std::string& button : {std::string(BoxButton), std::string(AutoOpenBtn)}) {
        SCOPED_TRACE(button);
        const size_t before = opened.size();
        AutoOpenBoxMgr::Instance().StartAutoOpenBox();
        // Between the sale's answer and the next opening the closed box shows again.
        ASSERT_TRUE(RunUntil([&] { return opened.size() > before && Pending() == nullptr; }, 600));
        ASSERT_TRUE(Running());
        Tap(button);
        Frame();
        EXPECT_FALSE(Running());
        EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), "开箱委托结束");
        Frame();
        EXPECT_EQ(TextsUnderTheToast(Main), std::vector<std::string>{}) << "the toast hides a label";
        Frames(300);
        EXPECT_EQ(opened.size(), before + 1) << "a box opened after the run ended";
        EXPECT_EQ(Pending(), nullptr);
        EXPECT_EQ(driver->Find("Canvas/AutoOpenBoxPanel"), nullptr);
    }
}

TEST_F(AutoOpenScreenTest, TheScreenWritesTheSettingsKeepsThemOverARestartAndStarts) {
    const std::string panel = "Canvas/AutoOpenBoxPanel";
    const auto dropdown = [&](const std::string& path) {
        Engine::SceneObject* object = driver->Find(panel + "/" + path);
        return object != nullptr ? object->GetComponent<Engine::Dropdown>() : nullptr;
    };
    const auto toggle = [&](const std::string& path) {
        Engine::SceneObject* object = driver->Find(panel + "/" + path);
        return object != nullptr ? object->GetComponent<Engine::Toggle>() : nullptr;
    };
    StartToMainScreen();
    Tap(AutoOpenBtn);
    ASSERT_TRUE(RunUntil([&] { return Active(panel); }, 60));
    Frames(2);
    ASSERT_NE(dropdown("Content/CenterView/Dropdown"), nullptr);
    EXPECT_EQ(dropdown("Content/CenterView/Dropdown")->Options().size(), 8u);
    EXPECT_EQ(dropdown("Content/CenterView/Dropdown")->Options()[3].text, "史诗及以上");
    dropdown("Content/CenterView/Dropdown")->SetValue(3);
    dropdown("Content/BottomView/Filter1/Dropdown1")->SetValue(1);
    toggle("Content/BottomView/Filter1/Toggle")->SetIsOn(true);
    toggle("Content/BottomView/Filter3/Toggle")->SetIsOn(false);
    dropdown("Content/BottomView/OpenTimes/Dropdown")->SetValue(2);
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), "20级解锁");
    EXPECT_EQ(dropdown("Content/BottomView/OpenTimes/Dropdown")->Value(), 0);
    Tap(panel + "/Content/CloseBtn");
    Frame();
    EXPECT_FALSE(Active(panel));
    EXPECT_FALSE(Running()) << "closing does not start";

    KestroCat::Model::AutoOpenBoxData expected;
    expected.EquipRarityValue = 3;
    expected.EquipPropertiesFilter0Value = 1;
    expected.Filter1Toggle = true;
    expected.Filter3Toggle = false;
    EXPECT_EQ(KestroCat::Model::AutoOpenBoxData::FromJson(
                  Engine::KeyValueStore::Instance().GetString("AUTOOPENBOXDATA")),
              expected);

    // A restart of the client reads them back and the screen shows them.
    if (auto* client = KestroCat::Socket::SocketManager::Instance().Client()) {
        client->Disconnect();
    }
    Engine::Application::ResetForTesting();
    services.reset();
    Engine::KeyValueStore::Instance().Reload();
    StartToMainScreen();
    EXPECT_EQ(AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate(), expected);
    Tap(AutoOpenBtn);
    ASSERT_TRUE(RunUntil([&] { return Active(panel); }, 60));
    Frames(2);
    EXPECT_EQ(dropdown("Content/CenterView/Dropdown")->Value(), 3);
    EXPECT_TRUE(toggle("Content/BottomView/Filter1/Toggle")->IsOn());
    EXPECT_FALSE(toggle("Content/BottomView/Filter3/Toggle")->IsOn());
    EXPECT_EQ(AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate(), expected)
        << "setting the controls changed the record";
    Tap(panel + "/Content/BottomView/StartBtn");
    Frame();
    EXPECT_FALSE(Active(panel));
    EXPECT_TRUE(Running());
}

// The option lists show their terms in the game's language, also after it changed while the
// screen was kept hidden, and the stored choices stay chosen.
TEST_F(AutoOpenScreenTest, TheOptionsFollowALanguageChangeAndKeepTheChoices) {
    const std::string rarity = std::string(AutoOpenPanel) + "/Content/CenterView/Dropdown";
    const std::string firstCondition = std::string(AutoOpenPanel) + "/Content/BottomView/Filter2/Dropdown1";
    const auto dropdown = [&](const std::string& path) {
        Engine::SceneObject* object = driver->Find(path);
        return object != nullptr ? object->GetComponent<Engine::Dropdown>() : nullptr;
    };
    StartToMainScreen();
    Tap(AutoOpenBtn);
    ASSERT_TRUE(RunUntil([&] { return Active(AutoOpenPanel); }, 60));
    Frames(2);
    ASSERT_NE(dropdown(rarity), nullptr);
    dropdown(rarity)->SetValue(3);
    dropdown(firstCondition)->SetValue(4);
    Tap(std::string(AutoOpenPanel) + "/Content/CloseBtn");
    Frame();
    ASSERT_FALSE(Active(AutoOpenPanel));

    ASSERT_TRUE(Engine::Localization::SetLanguage("en"));
    Tap(AutoOpenBtn);
    ASSERT_TRUE(RunUntil([&] { return Active(AutoOpenPanel); }, 60));
    Frames(2);
    const struct {
        std::string path;
        int chosen;
        std::string shown;
        std::string firstOption;
    } lists[] = {
        {rarity, 3, "Epic or better", "Excellent or better"},
        {firstCondition, 4, Engine::Localization::Get("EquipmentAttributes/Combo"), "Any"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.path);
        Engine::Dropdown* control = dropdown(list.path);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Value(), list.chosen);
        ASSERT_GT(control->Options().size(), static_cast<size_t>(list.chosen));
        EXPECT_EQ(control->Options()[0].text, list.firstOption);
        EXPECT_EQ(control->Options()[static_cast<size_t>(list.chosen)].text, list.shown);
        EXPECT_EQ(TextOf(list.path + "/Label"), list.shown);
    }
    EXPECT_EQ(AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().EquipRarityValue, 3);
    EXPECT_EQ(AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().EquipPropertiesFilter2Value, 4);
    Engine::Localization::SetLanguage("zh-CN");
}

// The toast of a locked box count leaves every label of the screen readable, and the rarity's
// caption sits above its list as the filters' captions do.
TEST_F(AutoOpenScreenTest, TheLockedBoxCountsToastCoversNoLabelInEitherLanguage) {
    const std::string panel = "Canvas/AutoOpenBoxPanel";
    StartToMainScreen();
    Tap(AutoOpenBtn);
    ASSERT_TRUE(RunUntil([&] { return Active(panel); }, 60));
    // A caption sits as far above its control as every caption of the screen does.
    const auto gap = [&](const std::string& above, const std::string& below) {
        const Engine::Rect a = driver->Find(panel + "/Content/" + above)->GetRectTransform().WorldRect();
        const Engine::Rect b = driver->Find(panel + "/Content/" + below)->GetRectTransform().WorldRect();
        // The space between two rectangles one above the other, whichever way y runs.
        return std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
    };
    EXPECT_NEAR(gap("CenterView/Label", "CenterView/Dropdown"),
                gap("BottomView/Filter1/Toggle", "BottomView/Filter1/Dropdown1"), 0.5);
    // Chinese last: the language the other cases run in.
    for (const char* language : {"en", "zh-CN"}) {
        ASSERT_TRUE(Engine::Localization::SetLanguage(language));
        Frames(2);
        for (const int option : {1, 2}) {
            SCOPED_TRACE(fmt::format("{} option {}", language, option));
            Engine::SceneObject* count = driver->Find(panel + "/Content/BottomView/OpenTimes/Dropdown");
            ASSERT_NE(count, nullptr);
            count->GetComponent<Engine::Dropdown>()->SetValue(option);
            Frames(2);
            ASSERT_TRUE(Engine::ToastDisplay::Instance().IsShowing());
            EXPECT_EQ(TextsUnderTheToast(panel), std::vector<std::string>{});
        }
    }
}

// The rarity chosen on the screen's list decides what the run started by its button sells.
TEST_F(AutoOpenScreenTest, TheRarityChosenOnTheScreenDecidesWhatTheRunSells) {
    const std::string rarity = std::string(AutoOpenPanel) + "/Content/CenterView/Dropdown";
    StartToMainScreen();
    Tap(AutoOpenBtn);
    ASSERT_TRUE(RunUntil([&] { return Active(AutoOpenPanel); }, 60));
    Frames(2);
    Tap(rarity);
    Engine::SceneObject* list = driver->Find(rarity + "/Dropdown List");
    ASSERT_NE(list, nullptr) << "the list did not open";
    ASSERT_EQ(list->ChildCount(), 8u);
    Frame();
    // The list's arrow points up while it is open.
    EXPECT_EQ(driver->Find(rarity + "/Arrow")->GetRectTransform().LocalRotation(), 180.0f);
    // "Box/AboveFine": pieces below Fine are sold.
    Tap(list->Child(1)->Path());
    Frame();
    EXPECT_EQ(AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().EquipRarityValue, 1);
    Tap(std::string(AutoOpenPanel) + "/Content/BottomView/StartBtn");
    ASSERT_NO_FATAL_FAILURE(RunUntilAKeptPiece(0, EquipmentRarity::Fine));
}

// The mask around the panel and the back key (Escape on the desktop) close the screen as its
// close button does: the changed settings are saved, nothing starts and no box opens.
TEST_F(AutoOpenScreenTest, TheMaskAndTheBackKeyCloseTheScreenSavingWithoutStarting) {
    const std::string panel = AutoOpenPanel;
    const std::string rarity = panel + "/Content/CenterView/Dropdown";
    struct Closer {
        const char* name;
        std::function<void()> close;
    };
    const std::vector<Closer> closers = {
        {"the mask",
         [&] {
             g_clockOffset += 1000;
             // Its edge above the content, where the player sees it.
             ASSERT_TRUE(driver->TapAt(panel + "/Mask", {0.5f, 0.99f})) << driver->LastError();
         }},
        {"Escape", [&] { driver->PressKey(Engine::Key::Escape); }},
        {"the back key", [&] { driver->PressKey(Engine::Key::Back); }},
    };
    StartToMainScreen();
    for (size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE(closers[i].name);
        Tap(AutoOpenBtn);
        ASSERT_TRUE(RunUntil([&] { return Active(panel); }, 60));
        Frames(2);
        auto* dropdown = driver->Find(rarity)->GetComponent<Engine::Dropdown>();
        ASSERT_NE(dropdown, nullptr);
        const int chosen = static_cast<int>(i) + 1;
        dropdown->SetValue(chosen);
        ASSERT_NO_FATAL_FAILURE(closers[i].close());
        Frames(2);
        EXPECT_FALSE(Active(panel));
        EXPECT_FALSE(Running()) << "closing does not start";
        const auto saved = KestroCat::Model::AutoOpenBoxData::FromJson(
            Engine::KeyValueStore::Instance().GetString("AUTOOPENBOXDATA"));
        ASSERT_TRUE(saved.has_value()) << "the settings were not saved";
        EXPECT_EQ(saved->EquipRarityValue, chosen) << "the change was not saved";
        Frames(120);
        EXPECT_TRUE(opened.empty()) << "a box opened";
        EXPECT_TRUE(Active(BoxButton));
    }
}

} // namespace
} // namespace KestroCatScreensTest::AutoOpenScreen
