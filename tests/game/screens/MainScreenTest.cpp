// Main screen rules that depend on the server's answers: the shop button after a level-up the
// server grants, and the automatic opening button while a piece waits.
#include "engine/ui/ToastDisplay.h"
#include "game/model/GameDefine.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <numeric>

namespace KestroCatScreensTest::MainScreen {
namespace {

using KestroCat::Define::GameDefine;
using KestroCat::Model::Equipment;
using KestroCat::Model::EquipmentRarity;
using KestroCat::Model::EquipmentType;
using namespace Paths;

const std::string ShopBtn = std::string(Main) + "/MainView/CentreView/Container/ShopBtn";
const std::string PlayerLevelText = std::string(Main) + "/MainView/TopView/LevelBg/LevelText";

class MainScreenTest : public ScreenTestFixture {};

TEST_F(MainScreenTest, TheShopButtonAppearsWhenASaleLiftsThePlayerToTheShopLevel) {
    StartToMainScreen();
    // One point short of the shop level: every sale brings at least that.
    const auto& curve = GameDefine::LevelExpList;
    const int shopLevelExp =
        std::accumulate(curve.begin(), curve.begin() + (GameDefine::ShowShopLevel - 1), 0);
    ChangeServerRecord([&](KestroCatServer::PlayerRecord& record) {
        record.level = GameDefine::ShowShopLevel - 1;
        record.exp = shopLevelExp - 1;
        // Every slot worn, so the first box brings a piece that can be sold.
        for (size_t slot = 0; slot < record.worn.size(); ++slot) {
            record.worn[slot] =
                Equipment(EquipmentRarity::Normal, 1, static_cast<EquipmentType>(slot + 1), 1, 1, 1, 1, {})
                    .ToEquipmentString();
        }
    });
    Frames(2);
    EXPECT_EQ(TextOf(PlayerLevelText), fmt::format("Lv.{}", GameDefine::ShowShopLevel - 1));
    EXPECT_FALSE(Active(ShopBtn));

    OpenBox();
    ASSERT_TRUE(Active(SaleBtn));
    EXPECT_FALSE(Active(ShopBtn));
    SellPending();
    ASSERT_TRUE(RunUntil([&] { return Active(ShopBtn); }, 600)) << "no shop button after the level-up";
    EXPECT_EQ(TextOf(PlayerLevelText), fmt::format("Lv.{}", GameDefine::ShowShopLevel));
    EXPECT_EQ(ServerRecord().level, GameDefine::ShowShopLevel);
}

class AutoOpenTaskScreenTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        // From this task on the automatic opening button is offered.
        RestartServerWith(AutoOpenTaskRules());
    }
};

TEST_F(AutoOpenTaskScreenTest, TheAutomaticOpeningButtonWithAPiecePendingAsksToHandleItFirst) {
    StartToMainScreen();
    ASSERT_TRUE(Active(AutoOpenBtn));
    OpenBox();
    CloseCompare();
    Tap(AutoOpenBtn);
    Frame();
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), "请先处理当前宝箱");
    Frames(10);
    EXPECT_EQ(ComparePanel(), nullptr);
    EXPECT_EQ(driver->Find("Canvas/AutoOpenBoxPanel"), nullptr);
    EXPECT_TRUE(Active(BoxOpenButton));
    ASSERT_NE(Pending(), nullptr);
}

} // namespace
} // namespace KestroCatScreensTest::MainScreen
