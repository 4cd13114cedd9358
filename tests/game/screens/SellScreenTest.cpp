// Selling from the compare screen against the embedded server. The server draws every piece at
// random, its slot included, so each case opens one box for an empty slot and then gives the
// server's record a worn piece in that slot whose stats are set relative to the candidate's:
// the comparison, and with it whether selling asks first, is then certain.
#include "engine/ui/Image.h"
#include "game/model/Equipment.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <array>
#include <ostream>

namespace KestroCatScreensTest::SellScreen {
namespace {

using KestroCat::Model::Equipment;
using KestroCat::Model::EquipmentRarity;
using KestroCat::Panel::CompareEquipmentPanel;
using namespace Paths;

using Stats = std::array<int32_t, 4>; // speed, health, attack, defence

constexpr const char* StatRows[] = {"SpeedAttribute", "HPAttribute", "DamageAttribute", "DefenceAttribute"};

Stats StatsOf(const Equipment& piece) {
    return {piece.Speed(), piece.Health(), piece.Attack(), piece.Defense()};
}

struct SellCase {
    const char* name;
    // The worn piece's stats, from the candidate's.
    Stats (*worn)(const Stats& candidate);
    // Speed, health, attack, defence: 1 up, -1 down, 0 hidden.
    std::array<int, 4> icons;
    bool asks;
};

void PrintTo(const SellCase& c, std::ostream* out) {
    *out << c.name;
}

class SellScreenTest : public ScreenTestFixture, public ::testing::WithParamInterface<SellCase> {
protected:
    // The value of a drawn "name:  value" line.
    int32_t DrawnValue(const std::string& block, const char* row) const {
        const std::string line = TextOf(block + "/" + row + "/attribute");
        const size_t gap = line.rfind("  ");
        EXPECT_NE(gap, std::string::npos) << line;
        return gap == std::string::npos ? -1 : std::stoi(line.substr(gap + 2));
    }

    // The server's record and the screens agree that nothing was sold.
    void ExpectNothingSold(const Equipment& candidate, int coin) {
        Frames(30);
        EXPECT_EQ(NumberOf(Coin), coin);
        EXPECT_TRUE(CompareShown());
        ASSERT_NE(Pending(), nullptr);
        EXPECT_EQ(*Pending(), candidate);
        const auto record = ServerRecord();
        EXPECT_EQ(record.coin, coin);
        EXPECT_EQ(record.pending, candidate.ToEquipmentString());
    }
};

TEST_P(SellScreenTest, IconsFollowTheDrawnValuesAndSellingAsksOnlyWhenAllFourAreBetter) {
    const SellCase& c = GetParam();
    StartToMainScreen();
    OpenBox();
    // A fresh player wears nothing, so this piece is for an empty slot.
    ASSERT_FALSE(Active(SecondBlock));
    const Equipment candidate = *Pending();
    CloseCompare();

    const Stats worn = c.worn(StatsOf(candidate));
    const Equipment wornPiece(EquipmentRarity::Normal, 1, candidate.Slot(), worn[0], worn[1], worn[2],
                              worn[3], {});
    ChangeServerRecord([&](KestroCatServer::PlayerRecord& record) {
        record.worn[static_cast<size_t>(candidate.Slot()) - 1] = wornPiece.ToEquipmentString();
    });
    ReopenCompare();
    ASSERT_TRUE(Active(SecondBlock));
    ASSERT_TRUE(Active(SaleBtn));

    // The worn piece is drawn first, the candidate beside it with one icon per stat.
    const auto up = Sprite(CompareEquipmentPanel::UpIcon);
    const auto down = Sprite(CompareEquipmentPanel::DownIcon);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    for (size_t i = 0; i < 4; ++i) {
        const int32_t drawnWorn = DrawnValue(FirstBlock, StatRows[i]);
        const int32_t drawnCandidate = DrawnValue(SecondInfo, StatRows[i]);
        EXPECT_EQ(drawnWorn, worn[i]) << StatRows[i];
        EXPECT_EQ(drawnCandidate, StatsOf(candidate)[i]) << StatRows[i];
        const int expected = drawnCandidate > drawnWorn ? 1 : drawnCandidate < drawnWorn ? -1 : 0;
        ASSERT_EQ(expected, c.icons[i]) << "the case's stats do not give its icons: " << StatRows[i];
        const std::string icon = std::string(SecondInfo) + "/" + StatRows[i] + "/icon";
        EXPECT_EQ(Active(icon), expected != 0) << StatRows[i];
        if (expected != 0) {
            EXPECT_EQ(ImageOf(icon)->GetSprite(), expected > 0 ? up : down) << StatRows[i];
        }
    }

    const int coin = NumberOf(Coin);
    ASSERT_EQ(ServerRecord().coin, coin);
    const int gain = server->Server().Game().Loop().Generator().SaleCoin(candidate);
    ASSERT_GT(gain, 0);

    Tap(SaleBtn);
    if (c.asks) {
        // Leaving the dialog either way sells nothing; the piece waits on the compare screen.
        for (const char* dismiss : {PromptBack, PromptClose}) {
            WaitForPrompt();
            Tap(dismiss);
            ASSERT_TRUE(RunUntil([&] { return driver->Find(Prompt) == nullptr; }, 60)) << dismiss;
            ExpectNothingSold(candidate, coin);
            Tap(SaleBtn);
        }
        WaitForPrompt();
        Tap(PromptOk);
    } else {
        EXPECT_EQ(driver->Find(Prompt), nullptr);
    }

    ASSERT_TRUE(RunUntil([] { return ComparePanel() == nullptr && Pending() == nullptr; }, 2000))
        << "no sale";
    Frame();
    EXPECT_EQ(driver->Find(Prompt), nullptr);
    EXPECT_EQ(NumberOf(Coin), coin + gain);
    EXPECT_TRUE(Active(BoxButton));
    EXPECT_FALSE(Active(BoxOpenButton));
    const auto record = ServerRecord();
    EXPECT_EQ(record.coin, coin + gain);
    EXPECT_TRUE(record.pending.empty());
    // The worn piece stays.
    EXPECT_EQ(record.worn[static_cast<size_t>(candidate.Slot()) - 1], wornPiece.ToEquipmentString());
}

INSTANTIATE_TEST_SUITE_P(Cases, SellScreenTest,
                         ::testing::Values(SellCase{"AllFourBetter",
                                                    [](const Stats& s) {
                                                        return Stats{s[0] - 1, s[1] - 1, s[2] - 1, s[3] - 1};
                                                    },
                                                    {1, 1, 1, 1},
                                                    true},
                                           SellCase{"ThreeBetterDefenceEqual",
                                                    [](const Stats& s) {
                                                        return Stats{s[0] - 1, s[1] - 1, s[2] - 1, s[3]};
                                                    },
                                                    {1, 1, 1, 0},
                                                    false},
                                           SellCase{"ThreeBetterDefenceWorse",
                                                    [](const Stats& s) {
                                                        return Stats{s[0] - 1, s[1] - 1, s[2] - 1, s[3] + 1};
                                                    },
                                                    {1, 1, 1, -1},
                                                    false},
                                           SellCase{"Mixed",
                                                    [](const Stats& s) {
                                                        return Stats{s[0] + 1, s[1] - 1, s[2] + 5, s[3] - 1};
                                                    },
                                                    {-1, 1, -1, 1},
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace KestroCatScreensTest::SellScreen
