#include "engine/ui/ToastDisplay.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "tests/game/screens/ScreenTestFixture.h"

namespace KestroCatScreensTest::CoreLoopScreen {
namespace {

using KestroCat::Manager::MainPanelManager;
using KestroCat::Manager::UserInfoManager;
using namespace Paths;

class CoreLoopScreenTest : public ScreenTestFixture {
protected:
    // Stops the server and waits until the client shows its overlay; `ports` receives the
    // ports it listened on, for BringServerBack.
    void LoseServer(KestroCatServer::ServerPorts& ports) {
        ports = server->Ports();
        server->Stop();
        server.reset();
        ASSERT_TRUE(RunUntil([&] { return KestroCat::Manager::LoadingManager::Instance().Showing(); }, 5000))
            << "no overlay after the link was lost";
    }
    // A fresh server on the lost one's ports, so the client's reconnection finds it.
    void BringServerBack(const KestroCatServer::ServerPorts& ports) {
        StartServer(fmt::format("[server]\nlog_level = \"warn\"\nhttp_listen = \"127.0.0.1:{}\"\n"
                                "socket_listen = \"127.0.0.1:{}\"\n",
                                ports.http, ports.socket));
    }
};

TEST_F(CoreLoopScreenTest, TappingTheBoxOpensItAndShowsTheCompareScreen) {
    StartToMainScreen();
    EXPECT_EQ(TextOf(BoxCount), "30");
    EXPECT_TRUE(Active(BoxButton));
    EXPECT_FALSE(Active(BoxOpenButton));

    OpenBox();
    EXPECT_EQ(TextOf(BoxCount), "29");
    EXPECT_FALSE(Active(BoxButton));
    EXPECT_TRUE(Active(BoxOpenButton));
    ASSERT_NE(MainPanelManager::Instance().BoxEquipment(), nullptr);
    // A fresh player wears nothing: the piece can only be worn.
    EXPECT_FALSE(Active(SecondBlock));
    EXPECT_FALSE(Active(SaleBtn));

    // Closing keeps the piece pending; the opened box brings the screen back.
    Tap("Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ1/closeBtn");
    ASSERT_TRUE(RunUntil([&] { return !Active(Compare); }, 60));
    Tap(BoxOpenButton);
    ASSERT_TRUE(RunUntil([&] { return Active(Compare); }, 60));
}

TEST_F(CoreLoopScreenTest, WearingIntoAnEmptySlotClosesTheCompareScreenAndFillsTheSlot) {
    StartToMainScreen();
    OpenBox();
    const auto piece = MainPanelManager::Instance().BoxEquipment();
    ASSERT_NE(piece, nullptr);
    Tap(EquipBtn);
    ASSERT_TRUE(RunUntil([&] { return !Active(Compare); }, 2000));
    EXPECT_TRUE(Active(BoxButton));
    EXPECT_FALSE(Active(BoxOpenButton));
    EXPECT_EQ(MainPanelManager::Instance().BoxEquipment(), nullptr);
    EXPECT_EQ(Worn(), 1);
    // The slot's cell shows the level of the piece now worn there.
    const auto& worn = UserInfoManager::Instance().Equipments();
    for (size_t i = 0; i < worn.size(); ++i) {
        if (worn[i]->Slot() == piece->Slot()) {
            const std::string cell = fmt::format(
                "{}/MainView/CentreView/CentreBg/BaseEquipBg/Item{}/Button/Have/DescText", Main, i + 1);
            EXPECT_EQ(TextOf(cell.c_str()), "Lv." + std::to_string(piece->Level()));
        }
    }
}

TEST_F(CoreLoopScreenTest, WearingOverAWornPieceMakesTheOldOnePendingAndSwapsTheSides) {
    StartToMainScreen();
    // Wear into empty slots until a box brings a piece for a slot already worn.
    for (int box = 0; box < 25; ++box) {
        OpenBox();
        if (Active(SecondBlock)) {
            break;
        }
        Tap(EquipBtn);
        ASSERT_TRUE(RunUntil([&] { return !Active(Compare); }, 2000));
    }
    ASSERT_TRUE(Active(SecondBlock)) << "25 boxes without a second piece for any slot";
    const auto candidate = MainPanelManager::Instance().BoxEquipment();
    const auto previous = MainPanelManager::Instance().FindUsedEquipmentByBoxEquipment(candidate);
    ASSERT_NE(previous, nullptr);
    ASSERT_GT(previous->Level(), 0);

    Tap(EquipBtn);
    ASSERT_TRUE(RunUntil([&] { return MainPanelManager::Instance().BoxEquipment() != candidate; }, 2000));
    EXPECT_EQ(*MainPanelManager::Instance().BoxEquipment(), *previous);
    EXPECT_EQ(*MainPanelManager::Instance().FindUsedEquipmentByBoxEquipment(candidate), *candidate);
    Frame();
    EXPECT_TRUE(Active(Compare));
    EXPECT_TRUE(Active(BoxOpenButton));
    EXPECT_FALSE(Active("Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ2/NewFlag"));
}

TEST_F(CoreLoopScreenTest, SellingClosesTheCompareScreenAndPaysGold) {
    StartToMainScreen();
    OpenBox();
    Tap(EquipBtn);
    ASSERT_TRUE(RunUntil([&] { return !Active(Compare); }, 2000));
    // Open until the candidate has a worn piece beside it, so the sell button is offered.
    for (int box = 0; box < 25 && !Active(SecondBlock); ++box) {
        if (Active(Compare)) {
            Tap(EquipBtn);
            ASSERT_TRUE(RunUntil([&] { return !Active(Compare); }, 2000));
        }
        OpenBox();
    }
    ASSERT_TRUE(Active(SaleBtn));
    const int coinBefore = NumberOf(Coin);
    const bool asks = ComparePanel()->CompareCount() == 4;
    Tap(SaleBtn);
    if (asks) {
        ASSERT_TRUE(RunUntil([&] { return Active(Prompt); }, 60));
        // Its buttons are attached when it first starts, on the next frame.
        Frame();
        Frame();
        Tap(PromptOk);
    }
    ASSERT_TRUE(RunUntil([&] { return !Active(Compare); }, 2000));
    EXPECT_FALSE(Active(Prompt));
    EXPECT_TRUE(Active(BoxButton));
    EXPECT_EQ(MainPanelManager::Instance().BoxEquipment(), nullptr);
    EXPECT_GT(NumberOf(Coin), coinBefore);
}

class NoBoxesScreenTest : public CoreLoopScreenTest {
protected:
    void SetUp() override {
        CoreLoopScreenTest::SetUp();
        RestartServerWith("[rules.player]\nstart_box_count = 0\n");
    }
};

TEST_F(NoBoxesScreenTest, TheBoxWithoutStockSaysSoAndOpensNothing) {
    StartToMainScreen();
    EXPECT_EQ(TextOf(BoxCount), "0");
    Tap(BoxButton);
    Frame();
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), "宝箱不足");
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_FALSE(Active(Compare));
    EXPECT_TRUE(Active(BoxButton));
}

TEST_F(CoreLoopScreenTest, AfterTheServerRestartsTheClientReconnectsAndRestoresThePendingPiece) {
    StartToMainScreen();
    OpenBox();
    const auto pending = MainPanelManager::Instance().BoxEquipment();
    ASSERT_NE(pending, nullptr);
    Tap("Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ1/closeBtn");
    KestroCatServer::ServerPorts ports;
    ASSERT_NO_FATAL_FAILURE(LoseServer(ports));
    auto& loading = KestroCat::Manager::LoadingManager::Instance();
    // The pending piece forgotten locally must come back from the server's record.
    MainPanelManager::Instance().UpdateBoxEquipment(nullptr);

    BringServerBack(ports);
    ASSERT_TRUE(RunUntil(
        [&] { return !loading.Showing() && MainPanelManager::Instance().BoxEquipment() != nullptr; }, 10000))
        << "no reconnection";
    EXPECT_EQ(*MainPanelManager::Instance().BoxEquipment(), *pending);
    Frame();
    EXPECT_TRUE(Active(BoxOpenButton));
    EXPECT_EQ(TextOf(BoxCount), "29");
}

// Boxes that come back reach the client as a pushed record, at any moment: one that lands
// between a tap and its piece must not let a second tap ask for another box.
TEST_F(CoreLoopScreenTest, ARecordPushedWhileABoxOpensLeavesTheNextTapUnsent) {
    using KestroCat::Define::KestroCatNotifyConstants;
    StartToMainScreen();
    auto& game = server->Server().Game();
    int pushedRecords = 0;
    const Engine::Subscription tapInTheRoundTrip = KorvFramework::MulticastProxy::Instance().Listen(
        KestroCatNotifyConstants::UpdateUserInfo, [&](const std::string&) {
            ++pushedRecords;
            if (MainPanelManager::Instance().BoxEquipment() == nullptr) {
                MainPanelManager::Instance().OpenBox();
            }
        });
    // The server pushes the record before the box is tapped, and the client reads it only in
    // the frames after the tap: it arrives while the "openBox" is unanswered.
    game.Update(UserInfoManager::Instance().UnionId(), [&](KestroCatServer::GameService::PlayerWork& work) {
        work.pushes.push_back(game.Loop().PlayerInfoMessage(work.record, work.now));
        return nlohmann::json::object();
    });
    MainPanelManager::Instance().OpenBox();
    ASSERT_TRUE(RunUntil(CompareShown, 2000)) << "no compare screen";
    Frames(30);
    EXPECT_EQ(pushedRecords, 1);
    EXPECT_NE(Engine::ToastDisplay::Instance().CurrentText(), "宝箱不足");
    EXPECT_EQ(ServerRecord().boxCount, 29) << "a second box was asked for";
    EXPECT_EQ(TextOf(BoxCount), "29");
}

// An "openBox" whose link is lost is never answered: the record of the next link ends it, so
// the box can be opened again after the reconnection.
TEST_F(CoreLoopScreenTest, AnOpenLostWithTheLinkEndsWithTheNextLinksRecord) {
    StartToMainScreen();
    KestroCatServer::ServerPorts ports;
    ASSERT_NO_FATAL_FAILURE(LoseServer(ports));
    auto& loading = KestroCat::Manager::LoadingManager::Instance();
    auto& loop = MainPanelManager::Instance();
    loop.OpenBox();
    ASSERT_TRUE(loop.OpenBoxInFlight());

    BringServerBack(ports);
    ASSERT_TRUE(RunUntil([&] { return !loading.Showing() && !loop.OpenBoxInFlight(); }, 10000))
        << "the reconnection's record left the lost open in flight";
    EXPECT_EQ(loop.BoxEquipment(), nullptr);
    OpenBox();
    EXPECT_EQ(TextOf(BoxCount), "29");
}

} // namespace
} // namespace KestroCatScreensTest::CoreLoopScreen
