#include "engine/core/WallClock.h"
#include "engine/ui/ToastDisplay.h"
#include "framework/MulticastProxy.h"
#include "framework/util/DateUtility.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/screens/CompareEquipmentPanel.h"
#include "tests/app/LocalGameFixture.h"

#include <atomic>

namespace KestroCatScreensTest {
namespace {

using KestroCat::Manager::MainPanelManager;
using KestroCat::Manager::UserInfoManager;

constexpr const char* Main = "Canvas/KestroCatMainPanel";
constexpr const char* BoxButton = "Canvas/KestroCatMainPanel/MainView/BottomView/BoxButton";
constexpr const char* BoxOpenButton = "Canvas/KestroCatMainPanel/MainView/BottomView/BoxOpenButton";
constexpr const char* BoxCount = "Canvas/KestroCatMainPanel/MainView/BottomView/BoxCountBg/BoxCountText";
constexpr const char* Coin = "Canvas/KestroCatMainPanel/MainView/TopView/CoinBg/CoinText";
constexpr const char* Compare = "Canvas/KestroCatMainPanel/CompareEquipmentPanel";
constexpr const char* EquipBtn = "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/Bottom/EquipBtn";
constexpr const char* SaleBtn = "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/Bottom/SaleBtn";
constexpr const char* SecondBlock = "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ2";
constexpr const char* Prompt = "Canvas/UniversalPromptPanel";
constexpr const char* PromptOk = "Canvas/UniversalPromptPanel/Content/BG/GroupBtn/OKBtn";

// Added to the real clock, so signed requests stay within the server's window.
std::atomic<int64_t> g_offset{0};

int64_t Now() {
    return Engine::WallClock::NowMilliseconds() + g_offset.load();
}

// The screens' tap guards read the wall clock; every tap here comes a second after the last.
class CoreLoopScreenTest : public KestroCatAppTest::LocalGameFixture {
protected:
    void SetUp() override {
        LocalGameFixture::SetUp();
        KorvFramework::Utility::DateUtility::SetNowSource(&Now);
    }
    void TearDown() override {
        KorvFramework::Utility::DateUtility::SetNowSource(nullptr);
        LocalGameFixture::TearDown();
    }

    bool Active(const char* path) const {
        Engine::SceneObject* object = driver->Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextOf(const char* path) const { return driver->ReadText(path).value_or("<none>"); }
    void Tap(const char* path) {
        g_offset += 1000;
        ASSERT_TRUE(driver->Tap(path)) << driver->LastError();
    }
    // Opens one box through the closed box and waits for the compare screen.
    void OpenBox() {
        Tap(BoxButton);
        // Shown means set up: its buttons are attached and both blocks drawn.
        ASSERT_TRUE(RunUntil([&] { return ComparePanel() != nullptr && ComparePanel()->IsSetUp(); }, 2000))
            << "no compare screen";
    }
    static KestroCat::Panel::CompareEquipmentPanel* ComparePanel() {
        Engine::SceneObject* object = Engine::SceneManager::Current().Find(Compare);
        return object != nullptr ? object->GetComponent<KestroCat::Panel::CompareEquipmentPanel>() : nullptr;
    }
    int Worn() const {
        int worn = 0;
        for (const auto& piece : UserInfoManager::Instance().Equipments()) {
            worn += piece->Level() > 0 ? 1 : 0;
        }
        return worn;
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
    const int coinBefore = std::stoi(TextOf(Coin));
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
    EXPECT_GT(std::stoi(TextOf(Coin)), coinBefore);
}

class NoBoxesScreenTest : public CoreLoopScreenTest {
protected:
    void SetUp() override {
        KestroCatAppTest::LocalGameFixture::SetUp();
        KorvFramework::Utility::DateUtility::SetNowSource(&Now);
        server.reset();
        StartServer("[server]\nlog_level = \"warn\"\n[rules.player]\nstart_box_count = 0\n");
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

} // namespace
} // namespace KestroCatScreensTest

namespace KestroCatScreensTest {
namespace {

TEST_F(CoreLoopScreenTest, AfterTheServerRestartsTheClientReconnectsAndRestoresThePendingPiece) {
    StartToMainScreen();
    OpenBox();
    const auto pending = MainPanelManager::Instance().BoxEquipment();
    ASSERT_NE(pending, nullptr);
    Tap("Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ1/closeBtn");
    const auto ports = server->Ports();
    server->Stop();
    server.reset();
    auto& loading = KestroCat::Manager::LoadingManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return loading.Showing(); }, 5000)) << "no overlay after the link was lost";
    // The pending piece forgotten locally must come back from the server's record.
    MainPanelManager::Instance().UpdateBoxEquipment(nullptr);

    StartServer(fmt::format("[server]\nlog_level = \"warn\"\nhttp_listen = \"127.0.0.1:{}\"\n"
                            "socket_listen = \"127.0.0.1:{}\"\n",
                            ports.http, ports.socket));
    ASSERT_TRUE(RunUntil(
        [&] { return !loading.Showing() && MainPanelManager::Instance().BoxEquipment() != nullptr; }, 10000))
        << "no reconnection";
    EXPECT_EQ(*MainPanelManager::Instance().BoxEquipment(), *pending);
    Frame();
    EXPECT_TRUE(Active(BoxOpenButton));
    EXPECT_EQ(TextOf(BoxCount), "29");
}

} // namespace
} // namespace KestroCatScreensTest
