#include "framework/util/ByteExtension.h"
#include "framework/util/DecodeError.h"
#include "framework/util/EnumNames.h"
#include "framework/util/IntExtension.h"
#include "framework/util/StringExtension.h"
#include "framework/util/StringToEnumExtension.h"
#include "framework/util/StringUtility.h"

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::Extensions::ByteExtension;
using KorvFramework::Extensions::IntExtension;
using KorvFramework::Extensions::StringExtension;
using KorvFramework::Extensions::StringToEnumExtension;
using KorvFramework::Utility::StringUtility;

namespace {
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
}

TEST(UtilStringExtension, ToIntTable) {
    const std::vector<std::pair<std::string, int32_t>> cases{
        {"42", 42},
        {"-17", -17},
        {"+5", 5},
        {" 12 ", 12},
        {"2147483647", 2147483647},
        {"-2147483648", IntMin},
        {"2147483648", IntMin},
        {"abc", IntMin},
        {"", IntMin},
        {"1.5", IntMin},
        {"12abc", IntMin},
        {"+-1", IntMin},
        {"- 1", IntMin},
        {"0x10", IntMin},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StringExtension::ToInt(text), expected) << '"' << text << '"';
    }
}

TEST(UtilStringExtension, ToLongUsesDefaultWhenItDoesNotParse) {
    EXPECT_EQ(StringExtension::ToLong("1700000000000", -1), 1700000000000);
    EXPECT_EQ(StringExtension::ToLong("9223372036854775807", -1), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StringExtension::ToLong("9223372036854775808", -1), -1);
    EXPECT_EQ(StringExtension::ToLong("x", 77), 77);
    EXPECT_EQ(StringExtension::ToLong(""), 0);
}

TEST(UtilStringExtension, ToBoolIsPositiveInteger) {
    for (const auto& [text, expected] : std::vector<std::pair<std::string, bool>>{
             {"0", false}, {"2", true}, {"1", true}, {"-3", false}, {"true", false}, {"", false}}) {
        EXPECT_EQ(StringExtension::ToBool(text), expected) << text;
    }
    EXPECT_FALSE(IntExtension::ToBool(0));
    EXPECT_TRUE(IntExtension::ToBool(-1));
}

TEST(UtilStringExtension, ToDecimalTable) {
    const long double min = StringExtension::DecimalMinValue;
    const std::vector<std::pair<std::string, long double>> cases{
        {"1.5", 1.5L}, {"-0.25", -0.25L}, {"1,234.5", 1234.5L},
        {" 7 ", 7.0L}, {".5", 0.5L},      {"abc", min},
        {"", min},     {"1e5", min},      {"1.2.3", min},
        {",1", min},   {"-", min},        {"100000000000000000000000000000", min},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(static_cast<double>(StringExtension::ToDecimal(text)), static_cast<double>(expected))
            << text;
    }
}

TEST(UtilStringExtension, TextHelpers) {
    EXPECT_EQ(StringExtension::TrimSpace("a b  c"), "a\u00A0b\u00A0\u00A0c");
    EXPECT_EQ(StringExtension::TrimNull(std::nullopt), "");
    EXPECT_EQ(StringExtension::TrimNull("x"), "x");
    EXPECT_FALSE(StringExtension::IsNotEmpty(std::nullopt));
    EXPECT_FALSE(StringExtension::IsNotEmpty(""));
    EXPECT_TRUE(StringExtension::IsNotEmpty(" "));
    const std::vector<uint8_t> bytes = StringExtension::GetBytes("猫a");
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xE7, 0x8C, 0xAB, 'a'}));
    EXPECT_EQ(ByteExtension::GetString(bytes), "猫a");
}

TEST(UtilNumToChinese, Table) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "零"},
        {"0", "零"},
        {"1", "一"},
        {"10", "十"},
        {"15", "十五"},
        {"20", "二十"},
        {"105", "一百零五"},
        {"110", "一百一十"},
        {"1001", "一千零一"},
        {"10000", "一万"},
        {"10005", "一万零五"},
        {"100000000", "一亿"},
        {"1000010000", "十亿零一万"},
        {"123456789", "一亿二千三百四十五万六千七百八十九"},
        {"1000000000000", "一万亿"},
    };
    for (const auto& [digits, chinese] : cases) {
        EXPECT_EQ(StringExtension::NumToChinese(digits), chinese) << digits;
    }
    EXPECT_EQ(StringExtension::NumToChinese(std::nullopt), "零");
}

TEST(UtilNumToChinese, RejectsNonDigitsAndTooManyDigits) {
    EXPECT_THROW(StringExtension::NumToChinese("12a"), std::invalid_argument);
    EXPECT_THROW(StringExtension::NumToChinese("-1"), std::invalid_argument);
    EXPECT_THROW(StringExtension::NumToChinese(std::string(17, '1')), std::invalid_argument);
    EXPECT_NO_THROW(StringExtension::NumToChinese(std::string(16, '9')));
}

TEST(UtilStringUtility, RandomStringHasDistinctDigits) {
    for (int length : {0, 1, 6, 10}) {
        const std::string text = StringUtility::GetRandomString(length);
        ASSERT_EQ(text.size(), static_cast<size_t>(length));
        EXPECT_EQ(std::set<char>(text.begin(), text.end()).size(), text.size());
        for (char c : text) {
            EXPECT_TRUE(c >= '0' && c <= '9');
        }
    }
    EXPECT_THROW(StringUtility::GetRandomString(11), std::invalid_argument);
}

TEST(UtilStringUtility, RandomChineseComesFromTheGb2312ChineseArea) {
    // Every character is three UTF-8 bytes in the CJK block.
    const std::string text = StringUtility::GetRandomChinese(300);
    ASSERT_EQ(text.size(), 900u);
    for (size_t i = 0; i < text.size(); i += 3) {
        const unsigned lead = static_cast<unsigned char>(text[i]);
        const unsigned cp = ((lead & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                            (static_cast<unsigned char>(text[i + 2]) & 0x3F);
        EXPECT_EQ(lead & 0xF0, 0xE0u);
        EXPECT_TRUE(cp >= 0x4E00 && cp <= 0x9FFF) << std::hex << cp;
    }
    EXPECT_EQ(StringUtility::GetRandomChinese(0), "");
}

TEST(UtilStringUtility, Gb2312Decoding) {
    EXPECT_EQ(StringUtility::Gb2312ToUtf8("\xB0\xA1"), "啊"); // first code of the area
    EXPECT_EQ(StringUtility::Gb2312ToUtf8("\xD7\xF9"), "座"); // last assigned code of row D7
    EXPECT_THROW(StringUtility::Gb2312ToUtf8("\xD7\xFA"), KorvFramework::Utility::DecodeError);
}

enum class Rarity { Normal = 0, Rare = 2, Epic = 5 };

template <>
struct KorvFramework::Utility::EnumNames<Rarity> {
    static constexpr std::string_view typeName = "Rarity";
    static constexpr std::array<EnumMember<Rarity>, 3> members{
        {{Rarity::Normal, "Normal"}, {Rarity::Rare, "Rare"}, {Rarity::Epic, "Epic"}}};
};

TEST(UtilStringToEnum, CaseInsensitiveNamesAndDefinedNumbers) {
    EXPECT_EQ(StringToEnumExtension::ToEnum<Rarity>("Rare"), Rarity::Rare);
    EXPECT_EQ(StringToEnumExtension::ToEnum<Rarity>("ePIC"), Rarity::Epic);
    EXPECT_EQ(StringToEnumExtension::ToEnum<Rarity>(" normal "), Rarity::Normal);
    EXPECT_EQ(StringToEnumExtension::ToEnum<Rarity>("5"), Rarity::Epic);
    for (const std::string bad : {"Legend", "", "3", "Rar"}) {
        try {
            StringToEnumExtension::ToEnum<Rarity>(bad);
            FAIL() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("Rarity"), std::string::npos);
        }
    }
}
