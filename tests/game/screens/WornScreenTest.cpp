// The screens that read the worn set, against the embedded server: the attribute detail screen
// and the main screen's totals, and the information screen of one worn piece. Boxes give only
// the top rarity here, so every piece carries combat attributes.
#include "game/model/CombatAttributesTypeExtension.h"
#include "game/model/EquipmentRarityExtension.h"
#include "game/model/EquipmentTypeExtension.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace KestroCatScreensTest::WornScreen {
namespace {

using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::CombatAttribute;
using KestroCat::Model::CombatAttributesType;
using KestroCat::Model::Equipment;
using KestroCat::Model::EquipmentRarity;
using namespace Paths;

// Totals of a worn set, summed here from the server's equipment strings.
struct Totals {
    // The sums are 64-bit integers, so adding up a whole set neither rounds nor comes near a
    // limit.
    int64_t speed = 0, health = 0, attack = 0, defense = 0;
    // Percentages are kept as whole hundredths, 12.34 as 1234, so that sums stay exact. A type
    // that no piece carries has no entry.
    std::map<CombatAttributesType, int64_t> hundredths;

    // Formats a total the way the screens write it: 1300 gives "13.00%", and a type without an
    // entry gives "0.00%".
    std::string Combat(CombatAttributesType type) const {
        const auto found = hundredths.find(type);
        return fmt::format("{:.2f}%", (found == hundredths.end() ? 0 : found->second) / 100.0);
    }
};

// Works from the server's strings and not from the client's store, so an error in the client's own
// adding up cannot hide in the expected values.
Totals TotalsOf(const KestroCatServer::PlayerRecord& record) {
    Totals totals;
    for (const std::string& text : record.worn) {
        // An empty string is a slot with nothing worn; it adds nothing and is not parsed.
        if (text.empty()) {
            continue;
        }
        const Equipment piece = Equipment::ParseEquipment(text);
        totals.speed += piece.Speed();
        totals.health += piece.Health();
        totals.attack += piece.Attack();
        totals.defense += piece.Defense();
        for (const CombatAttribute& attribute : piece.Attributes()) {
            // Each value is rounded before it is added, because a float such as 12.34f is not
            // exact. 12.34 and 0.66 become 1234 and 66, together 1300.
            totals.hundredths[attribute.Id()] += std::lround(attribute.Value() * 100.0);
        }
    }
    return totals;
}

// The value after the last separator of a "name<separator>value" line.
std::string ValueOf(const std::string& line, const std::string& separator) {
    // The last separator counts, and its whole length is skipped: the full-width colon of the main
    // screen takes several bytes. A line without a separator comes back inside a message, so the
    // failed comparison shows what was drawn.
    const size_t at = line.rfind(separator);
    return at == std::string::npos ? "<no separator in " + line + ">" : line.substr(at + separator.size());
}

// Sets the expected texts, built from Totals, against the drawn ones, read from the scene. Both
// sides are lists in screen order, so one comparison covers a whole screen and a swapped pair of
// lines fails.
class WornScreenTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        // All the weight lies on the last of the nine odds. The server is restarted before the
        // client starts, which each test does itself.
        RestartServerWith("[rules.box]\nodds_first = [0, 0, 0, 0, 0, 0, 0, 0, 1]\n");
    }

    // The sixteen detail texts in screen order, as expected from the totals.
    static std::vector<std::string> DetailValues(const Totals& t) {
        // Speed, attack, health, defense: not the order of the main screen. With the twelve
        // percentages below this makes sixteen entries, and entry i belongs to "infoItem (i)".
        std::vector<std::string> values{std::to_string(t.speed), std::to_string(t.attack),
                                        std::to_string(t.health), std::to_string(t.defense)};
        for (CombatAttributesType type :
             {CombatAttributesType::Lifesteal, CombatAttributesType::Counterattack,
              CombatAttributesType::Combo, CombatAttributesType::Evasion,
              CombatAttributesType::CriticalStrike, CombatAttributesType::Stun,
              CombatAttributesType::IgnoreLifesteal, CombatAttributesType::IgnoreCounterattack,
              CombatAttributesType::IgnoreCombo, CombatAttributesType::IgnoreEvasion,
              CombatAttributesType::IgnoreCriticalStrike, CombatAttributesType::IgnoreStun}) {
            values.push_back(t.Combat(type));
        }
        return values;
    }
    // The main screen's ten totals in screen order.
    static std::vector<std::string> MainValues(const Totals& t) {
        // Health comes first here, and the six Ignore types are left out: 4 + 6 = 10.
        std::vector<std::string> values{std::to_string(t.health), std::to_string(t.speed),
                                        std::to_string(t.attack), std::to_string(t.defense)};
        for (CombatAttributesType type :
             {CombatAttributesType::Stun, CombatAttributesType::Evasion, CombatAttributesType::Lifesteal,
              CombatAttributesType::Counterattack, CombatAttributesType::Combo,
              CombatAttributesType::CriticalStrike}) {
            values.push_back(t.Combat(type));
        }
        return values;
    }
    std::vector<std::string> DrawnDetail() const {
        std::vector<std::string> values;
        for (int i = 0; i < 16; ++i) {
            values.push_back(ValueOf(
                TextOf(fmt::format("{}/Content/InfoList/infoItem ({})/attribute", Detail, i)), ":  "));
        }
        return values;
    }
    // Reads row by row, two texts to an item. Item3/Text31 is the fifth value read and so must
    // match the first percentage, Stun.
    std::vector<std::string> DrawnMain() const {
        std::vector<std::string> values;
        for (int i = 1; i <= 5; ++i) {
            for (int j = 1; j <= 2; ++j) {
                values.push_back(
                    ValueOf(TextOf(fmt::format("{}/MainView/CentreView/CentreBg/InfoBg/Item{}/Text{}{}", Main,
                                               i, i, j)),
                            "："));
            }
        }
        return values;
    }
    void OpenDetail() {
        Tap(InfoButton);
        ASSERT_TRUE(RunUntil([&] { return Active(Detail); }, 120)) << "no attribute detail screen";
        // Its texts are filled when it first starts.
        Frames(2);
    }
    // Level 0 marks the placeholder of an empty slot. The result is a position in the client's
    // list, which is also the grid cell, and not a slot number. It is -1 if there is no such
    // entry, so callers check it before casting to size_t.
    static int FirstIndex(bool worn) {
        const auto& list = UserInfoManager::Instance().Equipments();
        for (size_t i = 0; i < list.size(); ++i) {
            if ((list[i]->Level() > 0) == worn) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(WornScreenTest, TheDetailScreenShowsTheServersTotalsAndKeepsThemWhileOpen) {
    StartToMainScreen();
    WearUntil(3);
    // Taken after the pieces are worn, as the state both screens have to show first.
    const Totals before = TotalsOf(ServerRecord());
    EXPECT_EQ(DrawnMain(), MainValues(before));

    OpenDetail();
    EXPECT_EQ(DrawnDetail(), DetailValues(before));

    // The server changes the worn set while the screen is open: one slot gets another piece and
    // an empty one gets its first, both with combat attributes the totals must add up.
    const int replaced = FirstIndex(true);
    const int filled = FirstIndex(false);
    ASSERT_GE(replaced, 0);
    ASSERT_GE(filled, 0);
    const auto& list = UserInfoManager::Instance().Equipments();
    // The stats differ from each other in both new pieces, so a mixed-up field changes the totals.
    // Stun is on both: 12.34 and 0.66 add 13.00 to whatever the other slots carry.
    const Equipment first(EquipmentRarity::Origin, 7, list[static_cast<size_t>(replaced)]->Slot(), 1000, 2000,
                          3000, 4000,
                          {CombatAttribute(CombatAttributesType::Stun, 12.34f),
                           CombatAttribute(CombatAttributesType::IgnoreStun, 5.5f)});
    const Equipment second(EquipmentRarity::Normal, 2, list[static_cast<size_t>(filled)]->Slot(), 11, 22, 33,
                           44,
                           {CombatAttribute(CombatAttributesType::Stun, 0.66f),
                            CombatAttribute(CombatAttributesType::Lifesteal, 1.01f)});
    ChangeServerRecord([&](KestroCatServer::PlayerRecord& record) {
        // The server's list is indexed by slot number less one, slot 1 at index 0, so the position
        // found in the client's list cannot be used here.
        record.worn[static_cast<size_t>(first.Slot()) - 1] = first.ToEquipmentString();
        record.worn[static_cast<size_t>(second.Slot()) - 1] = second.ToEquipmentString();
    });
    Frames(2);
    const Totals after = TotalsOf(ServerRecord());
    // If the change left the totals as they were, the checks below could not tell old values from
    // new ones.
    ASSERT_NE(DetailValues(after), DetailValues(before));
    // The main screen follows the push at once, while the open detail screen keeps the values it
    // was filled with.
    EXPECT_EQ(DrawnMain(), MainValues(after));
    EXPECT_EQ(DrawnDetail(), DetailValues(before));

    Tap(std::string(Detail) + "/Content/CloseBtn");
    // The old screen must be gone first; otherwise the wait in OpenDetail would be met by it and
    // the old texts read again.
    ASSERT_TRUE(RunUntil([&] { return driver->Find(Detail) == nullptr; }, 120));
    OpenDetail();
    EXPECT_EQ(DrawnDetail(), DetailValues(after));
}

TEST_F(WornScreenTest, AWornSlotOpensItsPieceAndAnEmptyOneOpensNothing) {
    StartToMainScreen();
    // A fresh player's grid is all placeholders.
    Tap(Cell(0));
    Frames(10);
    // Looks for the object itself and not for its active state: the screen must not even have been
    // created.
    EXPECT_EQ(driver->Find(Info), nullptr);

    WearUntil(1);
    const int index = FirstIndex(true);
    ASSERT_GE(index, 0);
    const auto slot = UserInfoManager::Instance().Equipments()[static_cast<size_t>(index)]->Slot();
    // The expected piece is parsed from the server's record, so the screen is not compared with
    // the client's copy it may draw from.
    const Equipment piece = Equipment::ParseEquipment(ServerRecord().worn[static_cast<size_t>(slot) - 1]);
    // Without an attribute the loop below would compare no names or values, only see that both
    // rows are hidden.
    ASSERT_FALSE(piece.Attributes().empty());

    Tap(Cell(static_cast<size_t>(index)));
    ASSERT_TRUE(RunUntil([&] { return Active(Info); }, 120)) << "no information screen";
    Frames(2);
    const std::string content = std::string(Info) + "/Content/";
    EXPECT_EQ(TextOf(content + "EQName"),
              "[" + KestroCat::Model::EquipmentRarityExtension::GetName(piece.Rarity()) + "] " +
                  KestroCat::Model::EquipmentTypeExtension::GetName(slot));
    EXPECT_EQ(TextOf(content + "EQLevel/levelText"), fmt::format("Lv.{}", piece.Level()));
    EXPECT_EQ(TextOf(content + "EQAttribute/SpeedAttribute/value"), std::to_string(piece.Speed()));
    EXPECT_EQ(TextOf(content + "EQAttribute/HPAttribute/value"), std::to_string(piece.Health()));
    EXPECT_EQ(TextOf(content + "EQAttribute/DamageAttribute/value"), std::to_string(piece.Attack()));
    EXPECT_EQ(TextOf(content + "EQAttribute/DefenceAttribute/value"), std::to_string(piece.Defense()));
    for (size_t n = 1; n <= 2; ++n) {
        const std::string element = fmt::format("{}EQAttribute/SpecialAttribute{}", content, n);
        // A row is active only if the piece has an attribute for it: with one attribute the first
        // row shows and the second is hidden. Rows count from 1 and attributes from 0, hence n - 1
        // below.
        ASSERT_EQ(Active(element), piece.Attributes().size() >= n) << element;
        if (piece.Attributes().size() >= n) {
            const CombatAttribute& attribute = piece.Attributes()[n - 1];
            EXPECT_EQ(TextOf(element + "/attribute"),
                      KestroCat::Model::CombatAttributesTypeExtension::GetName(attribute.Id()));
            EXPECT_EQ(TextOf(element + "/value"), attribute.GetValueStr());
        }
    }

    Tap(content + "CloseBtn");
    // Waiting until the screen is destroyed keeps the last check honest, as that one expects to
    // find no such object.
    ASSERT_TRUE(RunUntil([&] { return driver->Find(Info) == nullptr; }, 120));
    // The grid was rebuilt around the worn piece; its placeholders still open nothing.
    const int empty = FirstIndex(false);
    ASSERT_GE(empty, 0);
    Tap(Cell(static_cast<size_t>(empty)));
    Frames(10);
    EXPECT_EQ(driver->Find(Info), nullptr);
}

} // namespace
} // namespace KestroCatScreensTest::WornScreen
