/*
 * Checks that request logs stay readable while credentials are hidden. A field's name decides
 * whether its value is masked, and Masked applies that rule through nested JSON. Exchange and
 * Failure build the multi-line log entries and show the request body, and in Exchange the answer,
 * in masked form. Text that is not JSON has no field names to go by and is cut when it is long.
 */
#include "framework/net/rest/RequestLog.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using KorvFramework::Network::HttpRequest;
using KorvFramework::Network::RequestLog;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(RequestLog, SecretFieldNames) {
    const char* secret[] = {"requestToken", "access_token", "refresh_token", "token",        "X-Auth-Token",
                            "clientSecret", "password",     "sign",          "Sign",         "signature",
                            "code",         "clientId",     "client_id",     "Authorization"};
    // "design" contains "sign", so a plain substring search for the secret words would hide too
    // much.
    const char* plain[] = {"unionId", "openid", "casId", "orderNum", "userName",
                           "c",       "d",      "m",     "scope",    "design"};
    for (const char* key : secret) {
        EXPECT_TRUE(RequestLog::IsSecretKey(key)) << key;
    }
    for (const char* key : plain) {
        EXPECT_FALSE(RequestLog::IsSecretKey(key)) << key;
    }
}

TEST(RequestLog, MasksSecretsAtAnyDepthAndKeepsTheRest) {
    // The value of "secret" is an object and is replaced as a whole, so "deep" disappears with it.
    // Inside the array only "sign" changes, "n" stays, and the keys keep their order.
    const std::string masked = RequestLog::Masked(
        R"({"c":0,"d":{"access_token":"A1","openid":"o","nested":[{"sign":"S1","n":2}],"secret":{"deep":"X"}}})");
    EXPECT_EQ(
        masked,
        R"({"c":0,"d":{"access_token":"***","openid":"o","nested":[{"sign":"***","n":2}],"secret":"***"}})");
}

TEST(RequestLog, TextThatIsNotJsonIsShortened) {
    EXPECT_EQ(RequestLog::Masked("<html>oops</html>"), "<html>oops</html>");
    // Three times the limit is sure to be cut. The shortened text still names the full size, so a
    // reader can tell how much is gone.
    const std::string huge(RequestLog::MaxPlainTextBytes * 3, 'x');
    const std::string shown = RequestLog::Masked(huge);
    EXPECT_LT(shown.size(), huge.size());
    EXPECT_THAT(shown, HasSubstr(std::to_string(huge.size()) + " bytes"));
}

TEST(RequestLog, ExchangeAndFailureLines) {
    HttpRequest request;
    request.url = "http://host/api/rt";
    request.body = R"({"clientId":"CID","action":"device","timestamp":"1","sign":"SIG"})";
    request.headers = {{"atVo", R"({"unionId":null})"}, {"clientVo", R"({"appEnv":"0"})"}};

    // Header values are themselves JSON texts held as strings, hence the escaped quotes. The
    // answer's "code" is masked too, since that name counts as secret wherever it occurs.
    EXPECT_EQ(RequestLog::Exchange(request, R"({"code":"0","data":{"requestToken":"RT"}})"),
              "Request: http://host/api/rt\n"
              R"(Header: {"atVo":"{\"unionId\":null}","clientVo":"{\"appEnv\":\"0\"}"})"
              "\n"
              R"(Body: {"clientId":"***","action":"device","timestamp":"1","sign":"***"})"
              "\n"
              R"(Response: {"code":"***","data":{"requestToken":"***"}})");
    const std::string failure = RequestLog::Failure(request, "Timeout was reached");
    EXPECT_THAT(failure, HasSubstr("\nError: Timeout was reached"));
    EXPECT_THAT(failure, Not(HasSubstr("SIG")));

    // Without a body the label stays and its text is empty, so the entry keeps the same lines.
    request.body.reset();
    EXPECT_THAT(RequestLog::Failure(request, "e"), HasSubstr("\nBody: \nError: e"));
}

} // namespace
