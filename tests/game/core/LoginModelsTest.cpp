#include "game/core/rest/CASRTModel.h"
#include "game/core/rest/VisitorLoginModel.h"
#include "game/model/ModelDecodeError.h"

#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

namespace {

using KestroCat::Model::CASRTModel;
using KestroCat::Model::VisitorLoginModel;

// Values the login only carries arrive as texts from some account services and as numbers from
// others; either is kept as its text, so the login goes on instead of failing every retry.
TEST(LoginModels, CarriedValuesAcceptATextOrANumber) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"("7200")", "7200"}, {"7200", "7200"},
        {"-1", "-1"},          {"18446744073709551615", "18446744073709551615"},
        {"0.5", "0.5"},
    };
    for (const Case& c : cases) {
        const auto login = VisitorLoginModel::FromJson(
            nlohmann::json::parse(std::string(R"({"openid":"o-1","expires_in":)") + c.json + "}"));
        EXPECT_EQ(login.expires_in, c.expected) << c.json;
        EXPECT_EQ(login.openid, "o-1");
        const auto token = CASRTModel::FromJson(
            nlohmann::json::parse(std::string(R"({"code":)") + c.json + R"(,"data":{"requestToken":"rt"}})"));
        EXPECT_EQ(token.code, c.expected) << c.json;
        ASSERT_TRUE(token.data);
        EXPECT_EQ(token.data->requestToken, "rt");
    }
    // Absent or null leaves the field; another kind of value is still refused.
    EXPECT_EQ(VisitorLoginModel::FromJson(nlohmann::json::parse(R"({"expires_in":null})")).expires_in, "");
    EXPECT_THROW((void)VisitorLoginModel::FromJson(nlohmann::json::parse(R"({"expires_in":true})")),
                 KestroCat::Model::ModelDecodeError);
    EXPECT_THROW((void)CASRTModel::FromJson(nlohmann::json::parse(R"({"code":{"n":1}})")),
                 KestroCat::Model::ModelDecodeError);
}

} // namespace
