/*
 * Checks the text form of a player's worn pieces, a JSON array with one text per slot, against the
 * nlohmann library. EncodeWorn has to produce exactly the library's output, and DecodeWorn has to
 * accept other valid spellings of such an array and throw on everything else tried here. Expected
 * values are built with With, and LibraryDump supplies the reference text.
 */
#include "server/storage/WornColumn.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using Worn = std::array<std::string, KestroCatServer::SlotCount>;

std::string LibraryDump(const Worn& worn) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& piece : worn) {
        array.push_back(piece);
    }
    return array.dump();
}

// Slots that are not listed stay empty. The index is not checked, so it must be below SlotCount.
Worn With(std::initializer_list<std::pair<size_t, std::string>> pieces) {
    Worn worn{};
    for (const auto& [slot, piece] : pieces) {
        worn[slot] = piece;
    }
    return worn;
}

TEST(WornColumn, WritesWhatTheJsonLibraryWritesAndReadsItBack) {
    // Covers the places where a hand-written encoder could differ from the library: quotes and
    // backslashes need escapes, a tab becomes \t, and the two UTF-8 bytes of é stay as they are.
    const Worn cases[] = {
        Worn{},
        With({{0, "3_12_1_5#100#20#8_1:250#4:1200"}, {11, "0_1_12_1#1#1#1"}}),
        With({{5, "with \"quotes\" and \\ backslash"}}),
        With({{2, "caf\xc3\xa9"}, {3, "tab\there"}}),
        With({{0, "a"},
              {1, "b"},
              {2, "c"},
              {3, "d"},
              {4, "e"},
              {5, "f"},
              {6, "g"},
              {7, "h"},
              {8, "i"},
              {9, "j"},
              {10, "k"},
              {11, "l"}}),
    };
    for (const auto& worn : cases) {
        const std::string text = KestroCatServer::EncodeWorn(worn);
        EXPECT_EQ(text, LibraryDump(worn));
        Worn read;
        // Filled beforehand so that a slot DecodeWorn fails to overwrite shows up as "stale",
        // empty slots included.
        read.fill("stale");
        KestroCatServer::DecodeWorn(text, read);
        EXPECT_EQ(read, worn) << text;
    }
}

TEST(WornColumn, ReadsAnyJsonArrayOfTexts) {
    const struct {
        const char* text;
        Worn expected;
    } cases[] = {
        {"[]", Worn{}},
        {R"(["a"])", With({{0, "a"}})},
        {R"([ "a" , "" , "c" ])", With({{0, "a"}, {2, "c"}})},
        {R"(["\u0041\"x"])", With({{0, "A\"x"}})},
        {R"(["1","2","3","4","5","6","7","8","9","10","11","12","13"])", With({{0, "1"},
                                                                               {1, "2"},
                                                                               {2, "3"},
                                                                               {3, "4"},
                                                                               {4, "5"},
                                                                               {5, "6"},
                                                                               {6, "7"},
                                                                               {7, "8"},
                                                                               {8, "9"},
                                                                               {9, "10"},
                                                                               {10, "11"},
                                                                               {11, "12"}})},
    };
    for (const auto& c : cases) {
        Worn read;
        read.fill("stale");
        KestroCatServer::DecodeWorn(c.text, read);
        EXPECT_EQ(read, c.expected) << c.text;
    }
}

TEST(WornColumn, RefusesWhatIsNotAnArrayOfTexts) {
    // The inputs are cut off, have a comma too many or too few, hold a number, are no array at
    // all, or carry text after the closing bracket.
    for (const char* text :
         {"", "[", R"(["a")", R"(["a",])", R"(["a" "b"])", "[1]", R"({"a":"b"})", "null", R"(["a"]x)"}) {
        Worn read{};
        // The library's base exception is expected, so a syntax error and a wrong type both pass;
        // what is left in read is not checked.
        EXPECT_THROW(KestroCatServer::DecodeWorn(text, read), nlohmann::json::exception) << text;
    }
}

} // namespace
