#include "game/core/loop/MainPanelManager.h"

#include "GameCoreTestSupport.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/socket/SocketMessageHandler.h"
#include "game/core/state/UserInfoManager.h"

namespace GameCoreTests {
namespace {

using KestroCat::Manager::MainPanelManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::Equipment;

struct RecordingScreens : KestroCat::Manager::IMainPanelScreens {
    std::vector<std::string> opened;
    void OpenCompareEquipmentPanel(Engine::SceneObject*, const KestroCat::Model::EquipmentPtr& candidate,
                                   const KestroCat::Model::EquipmentPtr& current) override {
        opened.push_back("compare " + candidate->ToEquipmentString() + " vs " +
                         (current ? current->ToEquipmentString() : "none"));
    }
    void OpenEquipmentInfoPanel(const KestroCat::Model::EquipmentPtr& equipment) override {
        opened.push_back("info " + equipment->ToEquipmentString());
    }
    void OpenDetailAttributePanel() override { opened.push_back("detail"); }
};

class MainPanelManagerTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        manager.SetScreens(screens);
        KestroCat::Socket::SocketManager::Sender().transport = [this](std::string_view text) {
            sent.emplace_back(text);
        };
    }
    MainPanelManager& manager = MainPanelManager::Instance();
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    std::vector<std::string> sent;
};

TEST_F(MainPanelManagerTest, OpenBoxNeedsABox) {
    int stops = 0;
    manager.stopAutoOpen = [&] { ++stops; };
    manager.OpenBox();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(stops, 1);
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_EQ(toasts->toasts[0].text, "宝箱不足");
    EXPECT_EQ(toasts->toasts[0].seconds, 3);
    EXPECT_TRUE(toasts->toasts[0].centred);

    UserInfoManager::Instance().UserInfo().BoxInfo.Count = 1;
    manager.OpenBox();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(R"("type":"openBox")"), std::string::npos);
    EXPECT_EQ(stops, 1);
}

TEST_F(MainPanelManagerTest, OneOpenBoxIsInFlightUntilItsAnswer) {
    struct Case {
        const char* name;
        const char* answer;
        bool endsTheFlight;
    };
    const Case cases[] = {
        {"thePiece", R"({"type":"openBox","body":{"equipId":"3_4_2_1#1#1#1"}})", true},
        {"itsRefusal", R"({"type":"error","body":{"requestType":"openBox","msg":"no box"}})", true},
        {"theWholeRecordAfterAReconnection", R"({"type":"playerInfo","body":{"box":{"lv":1,"count":5}}})",
         true},
        {"anotherRefusal", R"({"type":"error","body":{"requestType":"wear","msg":"nothing pending"}})",
         false},
        {"anotherAnswer", R"({"type":"sale","body":{"coin":10,"exp":1}})", false},
    };
    KestroCat::Socket::SocketMessageHandler handler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager.EndOpenBoxFlight();
        UserInfoManager::Instance().UserInfo().BoxInfo.Count = 5;
        sent.clear();
        manager.OpenBox();
        manager.OpenBox();
        EXPECT_EQ(sent.size(), 1u) << "a second tap while the first is unanswered";
        EXPECT_TRUE(manager.OpenBoxInFlight());
        handler.MessageHandler(c.answer);
        EXPECT_EQ(manager.OpenBoxInFlight(), !c.endsTheFlight);
        manager.OpenBox();
        EXPECT_EQ(sent.size(), c.endsTheFlight ? 2u : 1u);
    }
}

// The server sends the whole record at the start of every session and pushes it again when
// boxes come back; only the first ends an open whose answer the old link took with it.
TEST_F(MainPanelManagerTest, OnlyANewLinksRecordEndsAnOpenBesidesItsAnswer) {
    constexpr const char* Link = "<new link>";
    constexpr const char* Record = R"({"type":"playerInfo","body":{"box":{"lv":1,"count":5}}})";
    constexpr const char* BoxesBack = R"({"type":"playerInfo","body":{"box":{"lv":1,"count":6}}})";
    constexpr const char* BrokenRecord = R"({"type":"playerInfo","body":null})";
    constexpr const char* Piece = R"({"type":"openBox","body":{"equipId":"3_4_2_1#1#1#1"}})";
    struct Case {
        const char* name;
        std::vector<const char*> whileInFlight;
        bool endsTheFlight;
    };
    const Case cases[] = {
        {"boxesPushedBack", {BoxesBack}, false},
        {"twoPushes", {BoxesBack, BoxesBack}, false},
        {"aPushThenThePiece", {BoxesBack, Piece}, true},
        {"aNewLinksRecord", {Link, Record}, true},
        {"aNewLinkWithoutItsRecordYet", {Link}, false},
        {"aBrokenRecordLeavesTheLinksRecordToCome", {Link, BrokenRecord, Record}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KestroCat::Socket::SocketMessageHandler handler;
        handler.MessageHandler(Record); // this link's own record, before any tap
        manager.EndOpenBoxFlight();
        sent.clear();
        manager.OpenBox();
        ASSERT_EQ(sent.size(), 1u);
        for (const char* step : c.whileInFlight) {
            if (step == Link) {
                handler.BeginLink();
            } else {
                handler.MessageHandler(step);
            }
        }
        EXPECT_EQ(manager.OpenBoxInFlight(), !c.endsTheFlight);
        manager.OpenBox();
        EXPECT_EQ(sent.size(), c.endsTheFlight ? 2u : 1u) << "a second tap while the first is unanswered";
    }
}

TEST_F(MainPanelManagerTest, UpdateEquipmentReplacesTheSlotInPlace) {
    const auto helmet = Equipment::ParseShared("3_4_2_1#1#1#1");
    EXPECT_EQ(manager.UpdateEquipment(helmet), 1);
    EXPECT_EQ(manager.EquipmentList()[1], helmet);
    EXPECT_EQ(manager.EquipmentList().size(), 12u);
    const auto unknownSlot = std::make_shared<const Equipment>(
        KestroCat::Model::EquipmentRarity::Fine, 3, KestroCat::Model::EquipmentType::Unknown, 1, 1, 1, 1,
        std::vector<KestroCat::Model::CombatAttribute>{});
    EXPECT_EQ(manager.UpdateEquipment(unknownSlot), -1);
    EXPECT_EQ(manager.UpdateEquipment(nullptr), -1);
    EXPECT_EQ(manager.FindUsedEquipmentByBoxEquipment(Equipment::ParseShared("5_9_2_2#2#2#2")), helmet);
    EXPECT_EQ(manager.FindUsedEquipmentByBoxEquipment(nullptr), nullptr);
}

TEST_F(MainPanelManagerTest, PendingPieceFromTheBoxRecord) {
    manager.UpdateBoxEquipmentByStr("3_4_2_1#1#1#1");
    ASSERT_TRUE(manager.BoxEquipment());
    manager.UpdateBoxEquipmentByStr("");
    ASSERT_TRUE(manager.BoxEquipment());
    LogCapture log;
    manager.UpdateBoxEquipmentByStr("99_1_1");
    ASSERT_TRUE(manager.BoxEquipment());
    EXPECT_EQ(manager.BoxEquipment()->ToEquipmentString(), "3_4_2_1#1#1#1");
    EXPECT_FALSE(log.Lines().empty());
    manager.UpdateBoxEquipment(nullptr);
    EXPECT_FALSE(manager.BoxEquipment());
}

TEST_F(MainPanelManagerTest, ScreensOpenOnlyForRealPieces) {
    manager.ShowCompareEquipmentPanel(nullptr);
    manager.ShowEquipmentInfoPanel(manager.EquipmentList()[0]);
    manager.ShowEquipmentInfoPanel(nullptr);
    EXPECT_TRUE(screens->opened.empty());

    manager.UpdateBoxEquipmentByStr("3_4_2_1#1#1#1");
    manager.ShowCompareEquipmentPanel(nullptr);
    manager.UpdateEquipment(Equipment::ParseShared("2_2_2_2#2#2#2"));
    manager.ShowCompareEquipmentPanel(nullptr);
    manager.ShowEquipmentInfoPanel(manager.EquipmentList()[1]);
    manager.ShowDetailAttributePanel();
    EXPECT_EQ(screens->opened, (std::vector<std::string>{"compare 3_4_2_1#1#1#1 vs none",
                                                         "compare 3_4_2_1#1#1#1 vs 2_2_2_2#2#2#2",
                                                         "info 2_2_2_2#2#2#2", "detail"}));
}

TEST_F(MainPanelManagerTest, AttributeLinesInSummaryOrder) {
    UserInfoManager::Instance().UpdateEquipmentList({"4_1_9_10#200#30#4_1:150#5:25#4:100#6:1#2:2#3:300"});
    EXPECT_EQ(
        manager.GetAttributesList(),
        (std::vector<std::string>{
            "Attribute/Health：200", "Attribute/Speed：10", "Attribute/Attack：30", "Attribute/Defence：4",
            "EquipmentAttributes/Stun：1.50%", "EquipmentAttributes/Evasion：0.25%",
            "EquipmentAttributes/Lifesteal：1.00%", "EquipmentAttributes/Counterattack：0.01%",
            "EquipmentAttributes/Combo：0.02%", "EquipmentAttributes/CriticalStrike：3.00%"}));
}

} // namespace
} // namespace GameCoreTests
