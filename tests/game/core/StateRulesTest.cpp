/*
 * Checks the rules that change the player's state, first as plain functions on records and then
 * through whole socket messages. The first tests call Rules directly with small tables of before
 * and after values. The later ones send JSON through SocketMessageHandler and read UserInfoManager
 * and MainPanelManager from inside the recorder's hook, so they see the state at the moment of
 * each event. Together they follow a piece from opened to pending to worn or sold.
 */
#include "game/core/state/StateRules.h"

#include "GameCoreTestSupport.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketMessageHandler.h"
#include "game/core/state/UserInfoManager.h"

#include <limits>
#include <string>
#include <vector>

namespace GameCoreTests {
namespace {

namespace Rules = KestroCat::Manager::Rules;
using KestroCat::Manager::MainPanelManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::Equipment;
using KestroCat::Model::EquipmentPtr;

// The third number is the slot. Both helmets have slot 2, so wearing one replaces the other, while
// the shoes go to slot 11, which starts empty.
constexpr const char* WornHelmet = "2_3_2_4#40#6#3";
constexpr const char* NewHelmet = "3_10_2_5#100#20#8_2:306";
constexpr const char* NewShoes = "3_4_11_6#60#8#5";

// Gives a null piece a readable text, so having no pending piece can be compared and printed like
// any other value.
std::string TextOf(const EquipmentPtr& piece) {
    return piece ? piece->ToEquipmentString() : "none";
}

// Twelve placeholders with a helmet worn (slot 2, index 1).
std::vector<EquipmentPtr> WornWithHelmet() {
    auto worn = UserInfoManager::GetEquipmentList();
    worn[1] = Equipment::ParseShared(WornHelmet);
    return worn;
}

TEST(StateRulesTest, WearTable) {
    struct Case {
        const char* name;
        const char* piece;
        const char* pendingBefore;
        // Position in the worn list, which Wear returns: slot 2 is index 1 and slot 11 is index
        // 11.
        int index;
        std::string pendingAfter;
    };
    const Case cases[] = {
        // The replaced piece is handed back to be sold or worn again.
        {"overAWornPiece", NewHelmet, NewHelmet, 1, WornHelmet},
        // An empty slot hands nothing back.
        {"intoAnEmptySlot", NewShoes, NewShoes, 11, "none"},
        // The piece the server put on is worn whatever the client thought was pending.
        {"nothingPendingBefore", NewShoes, nullptr, 11, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto worn = WornWithHelmet();
        EquipmentPtr pending = c.pendingBefore ? Equipment::ParseShared(c.pendingBefore) : nullptr;
        const auto piece = Equipment::ParseShared(c.piece);
        // Wear changes both arguments: the new piece goes into the list, and pending becomes what
        // was there before, or null for an empty slot.
        EXPECT_EQ(Rules::Wear(worn, pending, piece), c.index);
        EXPECT_EQ(TextOf(pending), c.pendingAfter);
        // Compares pointers, so the list must hold this very object and not an equal copy.
        EXPECT_EQ(worn[static_cast<size_t>(c.index)], piece);
        // The piece is replaced in place; the list keeps its twelve entries.
        EXPECT_EQ(worn.size(), 12u);
    }
}

TEST(StateRulesTest, OpenBoxMakesThePiecePendingAndUsesOneBoxNeverBelowZero) {
    // Pairs of box count before and after. The last one opens with no box counted: the piece still
    // becomes pending and the count stays at 0.
    for (const auto& [before, after] : std::vector<std::pair<int32_t, int32_t>>{{5, 4}, {1, 0}, {0, 0}}) {
        SCOPED_TRACE(before);
        KestroCat::Model::BoxInfo box;
        box.Count = before;
        EquipmentPtr pending;
        Rules::OpenBox(box, pending, Equipment::ParseShared(NewHelmet));
        EXPECT_EQ(box.Count, after);
        EXPECT_EQ(TextOf(pending), NewHelmet);
    }
}

TEST(StateRulesTest, SaleTakesTheServersGoldAndExperienceAndReportsTheGain) {
    KestroCat::Model::UserBaseInfo base;
    base.Level = 4;
    base.Coin = 1200;
    base.AllExp = 100;
    base.Gem = 9;
    // Level and Gem are left at their defaults here, so copying the whole answer over base would
    // lose the values set above.
    KestroCat::Model::UserBaseInfo answer;
    answer.Coin = 1500;
    answer.AllExp = 640;
    EquipmentPtr pending = Equipment::ParseShared(NewHelmet);
    // The result is the gain against the old balance, 1500 - 1200 = 300, while base takes the new
    // totals.
    EXPECT_EQ(Rules::Sale(base, pending, answer), 300);
    EXPECT_EQ(base.Coin, 1500);
    EXPECT_EQ(base.AllExp, 640);
    EXPECT_EQ(base.Level, 4) << "the sale answer carries no level";
    EXPECT_EQ(base.Gem, 9);
    // The sold piece is no longer pending, so it cannot be worn or sold again from here.
    EXPECT_EQ(pending, nullptr);
}

TEST(StateRulesTest, TaskRewardsGrantBoxesAndDiamondsAndNameTheRest) {
    struct Case {
        const char* name;
        std::vector<int32_t> types;
        // Amounts by reward type, with the type written as text.
        KestroCat::Model::RewardCountMap counts;
        int32_t gem = 10;
        int32_t boxes = 3;
        int32_t gemAfter;
        int32_t boxesAfter;
        // Types that changed no balance because the rule does not know them, in the order they
        // were given. A known type without an amount is not listed.
        std::vector<int32_t> ungranted;
    };
    // The largest balance, for the row where adding 5 must leave the diamonds at the limit while
    // the boxes still grow from 3 to 8.
    const int32_t max = std::numeric_limits<int32_t>::max();
    // Type 11 adds diamonds and type 1 adds boxes, so the first row goes from 10 + 20 to 30 and
    // from 3 + 5 to 8. A negative amount is ignored, not cut off at zero: -5 on 3 boxes leaves 3.
    const Case cases[] = {
        {"both", {11, 1}, {{"11", 20}, {"1", 5}}, 10, 3, 30, 8, {}},
        {"unknownTypesAreNamedInOrder", {2, 11, 9}, {{"11", 1}, {"2", 4}}, 10, 3, 11, 3, {2, 9}},
        {"aMissingAmountGrantsNothing", {1}, {}, 10, 3, 10, 3, {}},
        {"aBalanceNeverOverflows", {11, 1}, {{"11", 5}, {"1", 5}}, max, 3, max, 8, {}},
        {"aNegativeAmountNeverTakesBelowZero", {1}, {{"1", -5}}, 10, 3, 10, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KestroCat::Model::UserInfo info;
        info.BaseInfo.Gem = c.gem;
        info.BoxInfo.Count = c.boxes;
        EXPECT_EQ(Rules::TaskRewards(info, c.types, c.counts), c.ungranted);
        EXPECT_EQ(info.BaseInfo.Gem, c.gemAfter);
        EXPECT_EQ(info.BoxInfo.Count, c.boxesAfter);
    }
}

TEST(StateRulesTest, TotalsSetWhatTheAnswerCarries) {
    struct Case {
        const char* name;
        int32_t box;
        int32_t diamond;
        // What Totals returns: whether at least one of the two values was set.
        bool set;
        int32_t boxesAfter;
        int32_t gemAfter;
    };
    // -1 marks a total the answer does not carry, so that balance keeps its start value of 3 boxes
    // or 10 diamonds. Zero is a real total and overwrites the balance.
    const Case cases[] = {
        {"both", 12, 40, true, 12, 40},           {"onlyTheBoxes", 12, -1, true, 12, 10},
        {"onlyTheDiamonds", -1, 40, true, 3, 40}, {"zeroIsATotalToo", 0, 0, true, 0, 0},
        {"neither", -1, -1, false, 3, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KestroCat::Model::UserInfo info;
        info.BaseInfo.Gem = 10;
        info.BoxInfo.Count = 3;
        EXPECT_EQ(Rules::Totals(info, c.box, c.diamond), c.set);
        EXPECT_EQ(info.BoxInfo.Count, c.boxesAfter);
        EXPECT_EQ(info.BaseInfo.Gem, c.gemAfter);
    }
}

// The state follows the server's messages whether or not any screen is alive: nothing but
// the store and a recorder listens here.
class StoreAppliesMessagesTest : public GameCoreTest {
protected:
    // The body is pasted in as it stands, so it must already be valid JSON.
    void Handle(const std::string& type, const std::string& body) {
        handler.MessageHandler(R"({"type":")" + type + R"(","body":)" + body + "}");
    }
    static std::string Piece(const char* text) { return std::string(R"({"equipId":")") + text + R"("})"; }

    KestroCat::Socket::SocketMessageHandler handler;
    UserInfoManager& store = UserInfoManager::Instance();
    MainPanelManager& loop = MainPanelManager::Instance();
};

TEST_F(StoreAppliesMessagesTest, EachChangeIsInPlaceBeforeItsEvent) {
    store.UserInfo().BoxInfo.Count = 2;
    // One text is enough: the helmet is placed by its slot, at index 1, and not at the front of
    // the list.
    store.UpdateEquipmentList({WornHelmet});
    EventRecorder recorder;
    std::vector<std::string> seen;
    recorder.onEvent = [&](const EventRecorder::Event& event) {
        // The handler raises task progress events as well; they are left out, so one line per
        // message remains.
        if (event.name == "openBox" || event.name == "wear" || event.name == "BASEUSERINFOCHANGE") {
            seen.push_back(event.name + " pending " + TextOf(loop.BoxEquipment()) + " boxes " +
                           std::to_string(store.UserInfo().BoxInfo.Count) + " helmet " +
                           TextOf(store.Equipments()[1]) + " coin " + std::to_string(store.BaseInfo().Coin));
        }
    };
    // The six messages in numbers: opening takes the boxes from 2 to 1, wearing makes the old
    // helmet pending, and the sale clears it and sets 70 coins. The second opening takes the boxes
    // to 0, the shoes fill an empty slot so nothing is pending, and the level-up leaves all of
    // this alone.
    Handle("openBox", Piece(NewHelmet));
    Handle("wear", Piece(NewHelmet));
    Handle("sale", R"({"coin":70,"exp":5})");
    Handle("openBox", Piece(NewShoes));
    Handle("wear", Piece(NewShoes));
    Handle("levelUp", R"({"lv":3,"exp":900})");
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  std::string("openBox pending ") + NewHelmet + " boxes 1 helmet " + WornHelmet + " coin 0",
                  std::string("wear pending ") + WornHelmet + " boxes 1 helmet " + NewHelmet + " coin 0",
                  std::string("BASEUSERINFOCHANGE pending none boxes 1 helmet ") + NewHelmet + " coin 70",
                  std::string("openBox pending ") + NewShoes + " boxes 0 helmet " + NewHelmet + " coin 70",
                  std::string("wear pending none boxes 0 helmet ") + NewHelmet + " coin 70",
                  std::string("BASEUSERINFOCHANGE pending none boxes 0 helmet ") + NewHelmet + " coin 70",
              }));
    EXPECT_EQ(store.BaseInfo().Level, 3);
    EXPECT_EQ(store.BaseInfo().AllExp, 900);
    EXPECT_EQ(TextOf(store.Equipments()[11]), NewShoes);
}

TEST_F(StoreAppliesMessagesTest, AdventureTotalsAreInPlaceBeforeTheirOneEventAndNothingSetSendsNone) {
    store.UserInfo().BoxInfo.Count = 2;
    store.BaseInfo().Gem = 5;
    EventRecorder recorder;
    std::vector<std::string> seen;
    recorder.onEvent = [&](const EventRecorder::Event& event) {
        if (event.name == "BASEUSERINFOCHANGE") {
            seen.push_back("boxes " + std::to_string(store.UserInfo().BoxInfo.Count) + " gem " +
                           std::to_string(store.BaseInfo().Gem));
        }
    };
    // The first call sets the boxes and keeps 5 diamonds, the second carries nothing and stays
    // silent, and the third sets both with a single event. Three calls therefore leave two lines.
    store.ApplyTotals(7, -1);
    store.ApplyTotals(-1, -1);
    store.ApplyTotals(9, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"boxes 7 gem 5", "boxes 9 gem 0"}));
}

// The whole record arrives on every (re)connection; its box says which piece is pending, also
// when the client still holds one whose settling answer was lost with the connection.
TEST_F(StoreAppliesMessagesTest, TheWholeRecordDecidesThePendingPiece) {
    struct Case {
        const char* name;
        std::string box; // the record's "box" member, or nothing
        std::string pendingAfter;
    };
    const Case cases[] = {
        {"noPieceNamed", R"(,"box":{"lv":1,"count":3})", "none"},
        {"anEmptyPiece", R"(,"box":{"lv":1,"count":3,"info":""})", "none"},
        {"noBoxAtAll", "", "none"},
        {"anotherPiece", std::string(R"(,"box":{"lv":1,"count":3,"info":")") + NewShoes + R"("})", NewShoes},
        {"theSamePiece", std::string(R"(,"box":{"lv":1,"count":3,"info":")") + NewHelmet + R"("})",
         NewHelmet},
        // An undecodable piece is logged and what the client held stays.
        {"anUndecodablePiece", R"(,"box":{"lv":1,"count":3,"info":"99_1_1"})", NewHelmet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the helmet pending, as if left over from before the connection was
        // lost.
        loop.UpdateBoxEquipment(Equipment::ParseShared(NewHelmet));
        EventRecorder recorder;
        std::string pendingAtEvent;
        recorder.onEvent = [&](const EventRecorder::Event& event) {
            if (event.name == "UPDATEUSERINFO") {
                pendingAtEvent = TextOf(loop.BoxEquipment());
            }
        };
        // The box text is either nothing or starts with its own comma, so it can follow the player
        // member directly.
        handler.MessageHandler(R"({"type":"playerInfo","body":{"player":{"lv":2})" + c.box + "}}");
        EXPECT_EQ(TextOf(loop.BoxEquipment()), c.pendingAfter);
        // A listener of the event must already see the final pending piece, not the one held
        // before the message.
        EXPECT_EQ(pendingAtEvent, c.pendingAfter);
    }
}

// A refusal carries the server's copy of the box; like the whole record, it says which piece
// is pending (the server refuses a wear or sale of any other).
TEST_F(StoreAppliesMessagesTest, TheBoxOfARefusalDecidesThePendingPiece) {
    struct Case {
        const char* name;
        std::string box; // the refusal's "box" member, or nothing
        std::string pendingAfter;
    };
    // Unlike the whole record, a refusal without a box says nothing about the pending piece, so
    // the helmet stays. A box that names no piece clears it in both kinds of message.
    const Case cases[] = {
        {"noPieceNamed", R"(,"box":{"lv":1,"count":3})", "none"},
        {"anEmptyPiece", R"(,"box":{"lv":1,"count":3,"info":""})", "none"},
        {"noBoxCarried", "", NewHelmet},
        {"anotherPiece", std::string(R"(,"box":{"lv":1,"count":3,"info":")") + NewShoes + R"("})", NewShoes},
        {"anUndecodablePiece", R"(,"box":{"lv":1,"count":3,"info":"99_1_1"})", NewHelmet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loop.UpdateBoxEquipment(Equipment::ParseShared(NewHelmet));
        EventRecorder recorder;
        // A marker that differs from "none", so an event that never came is not mistaken for one
        // that saw no pending piece.
        std::string pendingAtSync = "<no sync>";
        recorder.onEvent = [&](const EventRecorder::Event& event) {
            if (event.name == "SYNCBOXINFO") {
                pendingAtSync = TextOf(loop.BoxEquipment());
            }
        };
        handler.MessageHandler(R"({"type":"error","body":{"requestType":"sale","msg":"nothing to sell")" +
                               c.box + "}}");
        EXPECT_EQ(TextOf(loop.BoxEquipment()), c.pendingAfter);
        // The event depends on the box being carried, not on its piece being readable: the
        // undecodable piece still raises SYNCBOXINFO, with the helmet unchanged.
        EXPECT_EQ(pendingAtSync, c.box.empty() ? "<no sync>" : c.pendingAfter);
    }
}

} // namespace
} // namespace GameCoreTests
