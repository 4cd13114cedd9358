/*
 * Drives the auto-open manager through whole runs and through its single decisions: which piece is
 * sold, what ends a run and how the settings are stored. Outgoing commands are caught by a
 * substitute transport and compared by type, so a run reads as a sequence such as openBox, sale,
 * openBox. A run begins with StartAutoOpenBox, goes on when CheckAutoOpenBox is handed the piece
 * that came out, and passes its waits only as the test runs frames. The manager, the player record
 * and the main panel are shared singletons, so each test sets the box count and ends the opening
 * flight itself.
 */
#include "game/features/autoopen/AutoOpenBoxMgr.h"

#include "engine/app/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/SceneObject.h"
#include "framework/KorvEntry.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/state/UserInfoManager.h"
#include "tests/game/core/GameCoreTestSupport.h"

#include <nlohmann/json.hpp>

namespace GameCoreTests {
namespace {

using KestroCat::Manager::AutoOpenBoxMgr;
using KestroCat::Manager::MainPanelManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::AutoOpenBoxData;
using KestroCat::Model::Equipment;

// The key the manager saves its settings under. The settings test reads and writes it directly, so
// it must stay equal to the key the manager uses.
constexpr const char* StoreKey = "AUTOOPENBOXDATA";

class AutoOpenBoxMgrTest : public GameCoreTest {
protected:
    // The base SetUp runs first, and the transport is replaced last, so that commands sent by the
    // test bodies land in sent.
    void SetUp() override {
        GameCoreTest::SetUp();
        Engine::KeyValueStore::Instance().Reload();
        Engine::SceneObject::Create("KorvEntry")->AddComponent<KorvFramework::KorvEntry>();
        // The lambda captures this and appends to a member, so it must not outlive the fixture;
        // TearDown removes it.
        KestroCat::Socket::SocketManager::Sender().transport = [this](std::string_view text) {
            sent.emplace_back(text);
        };
    }
    void TearDown() override {
        // Cleared before the base tears down, so a command sent during that teardown cannot reach
        // this fixture's list.
        KestroCat::Socket::SocketManager::Sender().transport = nullptr;
        GameCoreTest::TearDown();
    }
    // Time in these tests is counted in frames. The sale and the next opening happen only while
    // frames run, so nothing moves between two calls of this.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Application::Instance().RunFrame();
        }
    }
    // The wire type of every command sent, in order.
    std::vector<std::string> SentTypes() const {
        std::vector<std::string> types;
        for (const auto& text : sent) {
            // A command without a type shows up as "?" and fails the comparison, while text that
            // is not JSON makes parse throw.
            types.push_back(nlohmann::json::parse(text).value("type", "?"));
        }
        return types;
    }

    // Bound when the fixture is built, which is before SetUp runs. A reference cannot be rebound,
    // so code that follows RestartServices asks Instance() again.
    AutoOpenBoxMgr& manager = AutoOpenBoxMgr::Instance();
    std::vector<std::string> sent;
};

// One filter setting, and pieces as the server writes them with the expected decision.
TEST_F(AutoOpenBoxMgrTest, FilterDecidesWhichPiecesAreSold) {
    struct Piece {
        const char* equipment;
        bool sold;
    };
    // The settings are whole objects, so a case states only what differs from the defaults and
    // cannot inherit a toggle from the case before it.
    struct Case {
        const char* name;
        AutoOpenBoxData settings;
        std::vector<Piece> pieces;
    };
    AutoOpenBoxData threshold3;
    // The leading number of a piece is sold up to the setting plus one: with 3 here, pieces
    // starting with 3 and 4 are sold and 5 is kept. With the default 0 only 1 is sold.
    threshold3.EquipRarityValue = 3;
    AutoOpenBoxData origin;
    // By the threshold alone 7 would sell everything up to 8. The third toggle, on by default,
    // still keeps 7 and 8, which is why the next settings switch it off to show the bare
    // threshold.
    origin.EquipRarityValue = 7;
    AutoOpenBoxData originNoDivineStop = origin;
    originNoDivineStop.Filter3Toggle = false;
    AutoOpenBoxData anyAny;
    // Both conditions stay at 0, which accepts whichever attribute a piece has but still asks for
    // one: a piece without attributes is sold. The filter only rescues pieces above the threshold,
    // so a piece starting with 1 is sold even with an attribute.
    anyAny.Filter1Toggle = true;
    AutoOpenBoxData twoFilters;
    // The two filters are alternatives: matching either one keeps the piece. A setting is a
    // position in the option list and not the number in the piece text, so Lifesteal is 1 here and
    // 4 in the piece, and IgnoreStun is 6 here and 7 there.
    twoFilters.Filter1Toggle = true;
    twoFilters.EquipPropertiesFilter0Value = 1; // Lifesteal
    twoFilters.Filter2Toggle = true;
    twoFilters.EquipPropertiesFilter3Value = 6; // IgnoreStun
    AutoOpenBoxData lifestealIgnoreCombo;
    // Two conditions inside one filter must both hold. A piece with only 4 or only 8 is sold, and
    // the one carrying 4 and 8 is kept.
    lifestealIgnoreCombo.Filter1Toggle = true;
    lifestealIgnoreCombo.EquipPropertiesFilter0Value = 1; // Lifesteal
    lifestealIgnoreCombo.EquipPropertiesFilter1Value = 3; // IgnoreCombo

    const Case cases[] = {
        {"defaults",
         AutoOpenBoxData{},
         {{"1_5_1_10#20#30#40", true}, {"2_5_1_10#20#30#40", false}, {"9_5_1_10#20#30#40_2:306", false}}},
        {"thresholdEpic",
         threshold3,
         {{"4_5_1_10#20#30#40_4:100", true}, {"5_5_1_10#20#30#40", false}, {"3_5_1_10#20#30#40", true}}},
        {"divineStopWithOriginThreshold",
         origin,
         {{"7_5_1_10#20#30#40", false}, {"8_5_1_10#20#30#40", false}}},
        {"noDivineStopWithOriginThreshold",
         originNoDivineStop,
         {{"7_5_1_10#20#30#40", true}, {"8_5_1_10#20#30#40", true}, {"9_5_1_10#20#30#40", false}}},
        {"firstFilterAnyAny",
         anyAny,
         {{"2_5_1_10#20#30#40", true},
          {"2_5_1_10#20#30#40_6:100", false},
          {"1_5_1_10#20#30#40_6:100", true}}},
        {"twoFilters",
         twoFilters,
         {{"3_5_1_10#20#30#40_7:100", false},
          {"3_5_1_10#20#30#40_2:100", true},
          {"3_5_1_10#20#30#40_4:100", false},
          {"3_5_1_10#20#30#40", true}}},
        {"bothConditionsOfOneFilter",
         lifestealIgnoreCombo,
         {{"3_5_1_10#20#30#40_4:100", true},
          {"3_5_1_10#20#30#40_8:100", true},
          {"3_5_1_10#20#30#40_4:100#8:50", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The getter hands out the live settings by reference, so this assignment replaces what
        // CheckAutoSale reads next, without a save.
        manager.GetAutoOpenBoxUIDate() = c.settings;
        for (const auto& piece : c.pieces) {
            SCOPED_TRACE(piece.equipment);
            EXPECT_EQ(manager.CheckAutoSale(Equipment::ParseEquipment(piece.equipment)), piece.sold);
        }
    }
}

// Unknown stands for a condition that is not set. It matches whatever attribute the piece has, yet
// two Unknowns still refuse a piece with none, and a named condition must be met by an attribute
// really on the piece.
TEST_F(AutoOpenBoxMgrTest, AttributeFilterNeedsBothConditions) {
    using C = KestroCat::Model::CombatAttributesType;
    const Equipment bare = Equipment::ParseEquipment("3_5_1_10#20#30#40");
    const Equipment stun = Equipment::ParseEquipment("3_5_1_10#20#30#40_1:100");
    EXPECT_FALSE(AutoOpenBoxMgr::CheckEquipemtAttributes(bare, C::Unknown, C::Unknown));
    EXPECT_TRUE(AutoOpenBoxMgr::CheckEquipemtAttributes(stun, C::Unknown, C::Unknown));
    EXPECT_TRUE(AutoOpenBoxMgr::CheckEquipemtAttributes(stun, C::Stun, C::Unknown));
    EXPECT_FALSE(AutoOpenBoxMgr::CheckEquipemtAttributes(stun, C::Stun, C::IgnoreStun));
    EXPECT_FALSE(AutoOpenBoxMgr::CheckEquipemtAttributes(stun, C::Combo, C::Unknown));
}

TEST_F(AutoOpenBoxMgrTest, SoldPieceIsFollowedByTheNextBoxAndAKeptPieceStopsThere) {
    // A run needs boxes in stock; with a count of zero the start would end at once, as a later
    // test shows.
    UserInfoManager::Instance().UserInfo().BoxInfo.Count = 5;
    manager.StartAutoOpenBox();
    EXPECT_TRUE(manager.AutoOpenBoxState());
    EXPECT_EQ(SentTypes(), std::vector<std::string>{"openBox"});
    MainPanelManager::Instance().EndOpenBoxFlight();

    // True means the piece will be sold and the run goes on. The sale is not sent here but by a
    // held routine after a first wait.
    EXPECT_TRUE(manager.CheckAutoOpenBox(Equipment::ParseShared("1_5_1_10#20#30#40")));
    Frames(30);
    EXPECT_EQ(SentTypes(), std::vector<std::string>{"openBox"}) << "sold before the first second";
    // By now 70 frames have run since the piece came out, which is past the first wait but not the
    // second, so exactly the sale has been added.
    Frames(40);
    EXPECT_EQ(SentTypes(), (std::vector<std::string>{"openBox", "sale"}));
    // At 140 frames the second wait is over too: the routine has asked for the next box and let go
    // of itself.
    Frames(70);
    EXPECT_EQ(SentTypes(), (std::vector<std::string>{"openBox", "sale", "openBox"}));
    EXPECT_FALSE(manager.SaleRoutineHeld());
    MainPanelManager::Instance().EndOpenBoxFlight();

    // The leading 2 is above the default threshold, so the piece is kept. The answer is false and
    // no routine is started, but the run's state stays on.
    EXPECT_FALSE(manager.CheckAutoOpenBox(Equipment::ParseShared("2_5_1_10#20#30#40")));
    EXPECT_TRUE(manager.AutoOpenBoxState()) << "the run waits on the kept piece";
    ASSERT_FALSE(toasts->toasts.empty());
    EXPECT_EQ(toasts->toasts.back().text,
              KorvFramework::Extensions::LocalizationExtension::Localization("Box/AutoOpenEnd"));
    // At the top, for the top toast's time: the compare screen of the kept piece fills the middle.
    EXPECT_FALSE(toasts->toasts.back().centred);
    EXPECT_EQ(toasts->toasts.back().seconds, 3);
    // Far longer than both waits together, so a sale or an opening wrongly scheduled for the kept
    // piece would have been sent by now.
    Frames(200);
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(AutoOpenBoxMgrTest, StoppingBetweenStepsSendsNothingFurther) {
    struct Case {
        const char* name;
        int framesBeforeStop;
        std::vector<std::string> sent;
    };
    // The frame counts place the stop inside each wait: 30 falls before the sale, 90 after the
    // sale but before the next opening.
    const Case cases[] = {
        {"duringTheFirstWait", 30, {"openBox"}},
        {"duringTheSecondWait", 90, {"openBox", "sale"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        UserInfoManager::Instance().UserInfo().BoxInfo.Count = 5;
        // The flight is ended before the start and again after it, so that no opening still under
        // way carries over from one case into the next.
        MainPanelManager::Instance().EndOpenBoxFlight();
        manager.StartAutoOpenBox();
        MainPanelManager::Instance().EndOpenBoxFlight();
        ASSERT_TRUE(manager.CheckAutoOpenBox(Equipment::ParseShared("1_5_1_10#20#30#40")));
        Frames(c.framesBeforeStop);
        manager.StopAutoSaleEquipmnet();
        EXPECT_FALSE(manager.AutoOpenBoxState());
        EXPECT_FALSE(manager.SaleRoutineHeld());
        Frames(200);
        EXPECT_EQ(SentTypes(), c.sent);
    }
}

TEST_F(AutoOpenBoxMgrTest, NoBoxLeftOrARefusedOpeningStopsTheRun) {
    // Through the core loop: no box to open.
    manager.StartAutoOpenBox();
    EXPECT_FALSE(manager.AutoOpenBoxState());
    EXPECT_TRUE(sent.empty());

    // The server refuses the opening the run asked for.
    UserInfoManager::Instance().UserInfo().BoxInfo.Count = 5;
    // This time a box is in stock and the run is on, so the refusal below is the only thing that
    // can end it.
    manager.StartAutoOpenBox();
    ASSERT_TRUE(manager.AutoOpenBoxState());
    KestroCat::Model::ErrorMsg refused;
    // The error is broadcast to every listener, so the manager has to compare the request type; a
    // refused wear command must leave the run alone.
    refused.RequestType = "wear";
    KorvFramework::MulticastProxy::Instance().Send(KestroCatNotifyConstants::Error, refused);
    EXPECT_TRUE(manager.AutoOpenBoxState()) << "another command's refusal is not the run's";
    refused.RequestType = "openBox";
    KorvFramework::MulticastProxy::Instance().Send(KestroCatNotifyConstants::Error, refused);
    EXPECT_FALSE(manager.AutoOpenBoxState());
}

TEST_F(AutoOpenBoxMgrTest, StartingAgainStopsTheHeldRoutine) {
    UserInfoManager::Instance().UserInfo().BoxInfo.Count = 5;
    manager.StartAutoOpenBox();
    MainPanelManager::Instance().EndOpenBoxFlight();
    ASSERT_TRUE(manager.CheckAutoOpenBox(Equipment::ParseShared("1_5_1_10#20#30#40")));
    Frames(30);
    // Started while the first routine is still in its first wait. The new start must drop that
    // routine, or its late sale and opening would mix with those of the new run.
    manager.StartAutoOpenBox();
    EXPECT_FALSE(manager.SaleRoutineHeld());
    Frames(200);
    // The routine held before never sells the piece of the new start, nor opens a box of its own.
    EXPECT_EQ(SentTypes(), (std::vector<std::string>{"openBox", "openBox"}));

    // A second piece while a routine is held: one sale and one opening, not two.
    MainPanelManager::Instance().EndOpenBoxFlight();
    sent.clear();
    ASSERT_TRUE(manager.CheckAutoOpenBox(Equipment::ParseShared("1_5_1_10#20#30#40")));
    Frames(30);
    // Arrives 30 frames after the first piece, before that one's sale. Only one routine may be
    // held at a time, so the two pieces together give a single sale and a single opening.
    ASSERT_TRUE(manager.CheckAutoOpenBox(Equipment::ParseShared("1_5_1_10#20#30#40")));
    Frames(200);
    EXPECT_EQ(SentTypes(), (std::vector<std::string>{"sale", "openBox"}));
}

TEST_F(AutoOpenBoxMgrTest, SettingsSurviveAndBadStoredSettingsGiveTheDefaults) {
    // The values differ from the defaults, so that a load which silently fell back to them could
    // not pass.
    AutoOpenBoxData changed;
    changed.EquipRarityValue = 4;
    changed.EquipPropertiesFilter1Value = 6;
    changed.Filter2Toggle = true;
    changed.Filter3Toggle = false;
    manager.GetAutoOpenBoxUIDate() = changed;
    manager.Save();
    EXPECT_EQ(AutoOpenBoxData::FromJson(Engine::KeyValueStore::Instance().GetString(StoreKey)), changed);
    RestartServices();
    Engine::KeyValueStore::Instance().Reload();
    EXPECT_EQ(AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate(), changed);

    struct Case {
        const char* name;
        const char* stored;
        AutoOpenBoxData expected;
        bool logged;
    };
    AutoOpenBoxData partial;
    partial.EquipRarityValue = 2;
    // One bad member discards the whole record and not just itself: the case with condition 7 also
    // stores Filter2Toggle as true, yet the expected result has it off. Absent members are no
    // error; they keep their defaults and nothing is logged.
    const Case cases[] = {
        {"missingMembersKeepDefaults", R"({"EquipRarityValue":2})", partial, false},
        {"notJson", "EquipRarityValue:2", AutoOpenBoxData{}, true},
        {"notAnObject", "[2]", AutoOpenBoxData{}, true},
        {"wrongType", R"({"EquipRarityValue":"2"})", AutoOpenBoxData{}, true},
        {"rarityPastTheOptions", R"({"EquipRarityValue":8})", AutoOpenBoxData{}, true},
        {"negativeRarity", R"({"EquipRarityValue":-1})", AutoOpenBoxData{}, true},
        {"conditionPastTheList", R"({"EquipPropertiesFilter3Value":7,"Filter2Toggle":true})",
         AutoOpenBoxData{}, true},
        {"boxCountPastTheOptions", R"({"OpenBoxCount":3})", AutoOpenBoxData{}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::KeyValueStore::Instance().SetString(StoreKey, c.stored);
        RestartServices();
        // Opened before the first Instance() call that follows the restart, because the message
        // about falling back is written while the stored settings are being read.
        LogCapture log;
        auto& fresh = AutoOpenBoxMgr::Instance();
        EXPECT_EQ(fresh.GetAutoOpenBoxUIDate(), c.expected);
        EXPECT_EQ(log.Contains("the defaults apply"), c.logged);
        // The settings judge pieces without reading past a list.
        EXPECT_TRUE(fresh.CheckAutoSale(Equipment::ParseEquipment("1_5_1_10#20#30#40")));
    }
}

// The whole line is compared, spacing included, so adding, renaming or reordering a member means
// changing this text as well.
TEST_F(AutoOpenBoxMgrTest, TextFormForLogs) {
    EXPECT_EQ(
        AutoOpenBoxData{}.ToString(),
        "EquipRarityValue:0 EquipPropertiesFilter0Value:0 EquipPropertiesFilter1Value:0 Filter1Toggle:false "
        "EquipPropertiesFilter2Value:0EquipPropertiesFilter3Value:0 Filter2Toggle:false Filter3Toggle:true "
        "OpenBoxCount:0 ;");
}

} // namespace
} // namespace GameCoreTests
