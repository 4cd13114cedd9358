#include "server/storage/StoredRecords.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace StoredColumnsTest {
namespace {

using KestroCatServer::GiftPackState;

TEST(StoredColumns, ClaimedChaptersAreAJsonArrayOfNumbers) {
    const std::pair<std::set<int>, const char*> cases[] = {{{}, "[]"}, {{3}, "[3]"}, {{7, 1, 4}, "[1,4,7]"}};
    for (const auto& [claimed, text] : cases) {
        EXPECT_EQ(KestroCatServer::EncodeClaimedChapters(claimed), text);
        EXPECT_EQ(KestroCatServer::DecodeClaimedChapters(text), claimed) << text;
    }
    EXPECT_THROW(KestroCatServer::DecodeClaimedChapters("[\"1\"]"), nlohmann::json::exception);
    EXPECT_THROW(KestroCatServer::DecodeClaimedChapters("not json"), nlohmann::json::exception);
}

TEST(StoredColumns, GiftPackRowsAreOneBitSetPerRow) {
    GiftPackState state;
    state.rec = {true, false, true, false};
    state.vipRec = {false, true, true, false};
    EXPECT_EQ(KestroCatServer::EncodeGiftPackRows(state), "[1,2,3,0]");

    struct Case {
        const char* name;
        const char* text;
        size_t rows;
        std::vector<bool> rec, vipRec;
    };
    const Case cases[] = {
        {"as many rows as stored", "[1,2,3,0]", 4, {true, false, true, false}, {false, true, true, false}},
        {"a table that grew keeps its new rows clear", "[3]", 3, {true, false, false}, {true, false, false}},
        {"a table that shrank reads only its rows", "[2,1,3]", 2, {false, true}, {true, false}},
        {"nothing stored", "[]", 2, {false, false}, {false, false}},
    };
    for (const Case& c : cases) {
        GiftPackState read;
        read.rec.assign(c.rows, false);
        read.vipRec.assign(c.rows, false);
        KestroCatServer::DecodeGiftPackRows(c.text, read);
        EXPECT_EQ(read.rec, c.rec) << c.name;
        EXPECT_EQ(read.vipRec, c.vipRec) << c.name;
    }
}

} // namespace
} // namespace StoredColumnsTest
