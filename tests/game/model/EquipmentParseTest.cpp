/*
 * Pins down the text form of an equipment piece in both directions. Fields are split by "_" into
 * rarity, level, slot, base stats and an optional attribute list; stats and attributes are split
 * by "#", and an attribute is id:value with the value in hundredths. Decoding forgives bad numbers
 * but throws on empty input, a wrong field count or an unlisted rarity or slot. The list of valid
 * cases serves twice, for decoding and for the round trip through the encoder.
 */
#include "game/model/Equipment.h"
#include "game/model/EquipmentParseError.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace EquipmentParseTests {

using namespace KestroCat::Model;

namespace {

using R = EquipmentRarity;
using S = EquipmentType;
using C = CombatAttributesType;

// Pairs a wire string with the piece it must decode to.
struct ValidCase {
    std::string input;
    Equipment expected;
};

constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();

// In the first case, 6 is the rarity, 92 the level and 9 the slot. Then come four stats in the
// order speed, health, attack, defense, and 2:306 becomes Combo with 306 / 100 = 3.06. "____" is
// accepted because four separators make five empty fields.
const std::vector<ValidCase> ValidCases = {
    {"6_92_9_342#9451#2108#786_2:306#16:388",
     Equipment(R::Legendary, 92, S::Weapon, 342, 9451, 2108, 786, {{C::Combo, 3.06f}, {C::Recovery, 3.88f}})},
    {"1_94_2_226#7901#1870#668", Equipment(R::Normal, 94, S::Helmet, 226, 7901, 1870, 668, {})},
    {"2_92_8_232#7863#1864#664_6:1",
     Equipment(R::Excellent, 92, S::Pants, 232, 7863, 1864, 664, {{C::Counterattack, 0.01f}})},
    // Unreadable numbers read as 0, which is the defined Unknown rarity and slot.
    {"x_5_y_1#2#3#4", Equipment(R::Unknown, 5, S::Unknown, 1, 2, 3, 4, {})},
    {"0_0_0_0#0#0#0", Equipment(R::Unknown, 0, S::Unknown, 0, 0, 0, 0, {})},
    {"____", Equipment(R::Unknown, 0, S::Unknown, 0, 0, 0, 0, {})},
    {"9_1_12_1#1#1#1", Equipment(R::Origin, 1, S::Shield, 1, 1, 1, 1, {})},
    // Base stats are all or nothing.
    {"1_1_1_1#2#3", Equipment(R::Normal, 1, S::Shoulder, 0, 0, 0, 0, {})},
    {"1_1_1_1#2#3#4#5", Equipment(R::Normal, 1, S::Shoulder, 0, 0, 0, 0, {})},
    {"1_1_1_ \t ", Equipment(R::Normal, 1, S::Shoulder, 0, 0, 0, 0, {})},
    {"1_1_1_#2##4", Equipment(R::Normal, 1, S::Shoulder, 0, 2, 0, 4, {})},
    // Attribute entries that do not split into id and value are skipped; bad numbers read as 0.
    {"1_1_1_1#2#3#4_5:250#bad#7:x",
     Equipment(R::Normal, 1, S::Shoulder, 1, 2, 3, 4, {{C::Evasion, 2.5f}, {C::IgnoreStun, 0.0f}})},
    {"1_1_1_1#2#3#4_1:2:3#4#:5", Equipment(R::Normal, 1, S::Shoulder, 1, 2, 3, 4, {{C::Unknown, 0.05f}})},
    {"1_1_1_1#2#3#4_##", Equipment(R::Normal, 1, S::Shoulder, 1, 2, 3, 4, {})},
    {"1_1_1_1#2#3#4_", Equipment(R::Normal, 1, S::Shoulder, 1, 2, 3, 4, {})},
    {"1_1_1_1#2#3#4_  ", Equipment(R::Normal, 1, S::Shoulder, 1, 2, 3, 4, {})},
    // Ids are not checked and duplicates are kept, in order.
    {"1_1_1_1#2#3#4_25:100#25:100#3:-150",
     Equipment(R::Normal, 1, S::Shoulder, 1, 2, 3, 4,
               {{static_cast<C>(25), 1.0f}, {static_cast<C>(25), 1.0f}, {C::CriticalStrike, -1.5f}})},
    // White space around a number and one sign are accepted.
    {" +3 _ -7 _\t12\r\n_ 1 #-2#+3# 4 _ 19 : 300 ",
     Equipment(R::Fine, -7, S::Shield, 1, -2, 3, 4, {{C::Gladiator, 3.0f}})},
    // Anything else, including 32-bit overflow, reads as 0; the level is never checked.
    {"1_2147483648_1_2147483647#-2147483648#-2147483649#99999999999",
     Equipment(R::Normal, 0, S::Shoulder, IntMax, IntMin, 0, 0, {})},
    {"1_1.5_1_0x10#1e3#+-1#- 1", Equipment(R::Normal, 0, S::Shoulder, 0, 0, 0, 0, {})},
    {"1_ _1_1#2#3#4", Equipment(R::Normal, 0, S::Shoulder, 1, 2, 3, 4, {})},
    {"1_-2147483648_1_1#2#3#4", Equipment(R::Normal, IntMin, S::Shoulder, 1, 2, 3, 4, {})},
};

TEST(ModelEquipmentParse, DecodesTheGrammarLeniently) {
    for (const auto& c : ValidCases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Equipment::ParseEquipment(c.input), c.expected);
    }
}

// The field count and empty input errors share one message, so the kind is what tells them apart.
struct ErrorCase {
    std::string input;
    EquipmentParseErrorKind kind;
    std::string message;
};

// A single space is not empty input but one field, so it fails on the count. "_____" makes six
// fields, one more than allowed. An unreadable rarity reads as 0 and passes, but a readable 10 is
// rejected.
const std::vector<ErrorCase> ErrorCases = {
    {"", EquipmentParseErrorKind::EmptyInput, "Invalid input string."},
    {" ", EquipmentParseErrorKind::FieldCount, "Invalid input string."},
    {"1_1_1", EquipmentParseErrorKind::FieldCount, "Invalid input string."},
    {"1_1_1_1#1#1#1_2:1_9", EquipmentParseErrorKind::FieldCount, "Invalid input string."},
    {"_____", EquipmentParseErrorKind::FieldCount, "Invalid input string."},
    {"10_1_1_1#1#1#1", EquipmentParseErrorKind::InvalidValue, "无法解析的稀有度类型"},
    {"-1_1_1_1#1#1#1", EquipmentParseErrorKind::InvalidValue, "无法解析的稀有度类型"},
    {"1_1_13_1#1#1#1", EquipmentParseErrorKind::InvalidValue, "无法解析的装备类型"},
    {"1_1_-1_1#1#1#1", EquipmentParseErrorKind::InvalidValue, "无法解析的装备类型"},
    // The rarity is checked first.
    {"10_1_13_1#1#1#1", EquipmentParseErrorKind::InvalidValue, "无法解析的稀有度类型"},
};

TEST(ModelEquipmentParse, ReportsTheThreeErrors) {
    for (const auto& c : ErrorCases) {
        SCOPED_TRACE(c.input);
        try {
            (void)Equipment::ParseEquipment(c.input);
            // Reached just when nothing was thrown; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const EquipmentParseError& error) {
            EXPECT_EQ(error.Kind(), c.kind);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// The shared form must follow the same rules as the plain one, including the exception: a bad
// string throws and does not give a null pointer.
TEST(ModelEquipmentParse, SharedPieceIsTheSameAsTheValue) {
    const EquipmentPtr shared = Equipment::ParseShared("6_92_9_342#9451#2108#786_2:306#16:388");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(*shared, Equipment::ParseEquipment("6_92_9_342#9451#2108#786_2:306#16:388"));
    EXPECT_THROW(Equipment::ParseShared("10_1_1_1#1#1#1"), EquipmentParseError);
}

TEST(ModelEquipmentParse, EncodingReadsBackToTheSamePiece) {
    // Strings already in the encoder's own form, so they must come back character for character.
    // The last one keeps a negative level, duplicate ids and a 0:0 entry, and 12345 must survive
    // the trip through 123.45.
    const std::vector<std::string> canonical = {
        "6_92_9_342#9451#2108#786_2:306#16:388",
        "1_94_2_226#7901#1870#668",
        "2_92_8_232#7863#1864#664_6:1",
        "0_0_0_0#0#0#0",
        "9_-3_12_-1#2147483647#-2147483648#0_25:100#25:100#3:-150#19:12345#0:0",
    };
    for (const auto& text : canonical) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Equipment::ParseEquipment(text).ToEquipmentString(), text);
    }
    // A sloppy string encodes to its canonical form, which decodes to the same piece.
    for (const auto& c : ValidCases) {
        SCOPED_TRACE(c.input);
        const Equipment piece = Equipment::ParseEquipment(c.input);
        // Compares pieces rather than text, since a string with spaces or signs is not reproduced
        // as it was written.
        EXPECT_EQ(Equipment::ParseEquipment(piece.ToEquipmentString()), piece);
    }
}

} // namespace

} // namespace EquipmentParseTests
