#include "server/account/AccountService.h"

#include "framework/util/Base64.h"
#include "framework/util/StringExtension.h"
#include "framework/util/SymmetricCipher.h"
#include "tests/server/TestPeer.h"

#include <gtest/gtest.h>

namespace KestroCatServerTest::AccountServiceTests {

using KorvFramework::Extensions::StringExtension;
using KorvFramework::Utility::SymmetricCipher;

namespace {

std::string FileTime(int64_t unixMs) {
    return std::to_string(KestroCatServer::AccountService::FileTimeFromUnixMs(unixMs));
}

nlohmann::json RtBody(const std::string& timestamp, const std::string& secret = TestSecret) {
    return {{"clientId", TestClientId},
            {"action", "device"},
            {"timestamp", timestamp},
            {"sign", StringExtension::GenerateMD5(std::string(TestClientId) + "_" + secret + "_device_" +
                                                  timestamp)}};
}

nlohmann::json LoginBody(const std::string& requestToken, const std::string& deviceId,
                         const std::string& codeDevice = "") {
    nlohmann::ordered_json code;
    code["requestToken"] = requestToken;
    code["userName"] = "";
    code["nickName"] = "";
    code["deviceId"] = codeDevice.empty() ? deviceId : codeDevice;
    const SymmetricCipher::Spec aesEcb{SymmetricCipher::Algorithm::Aes, SymmetricCipher::Mode::Ecb,
                                       SymmetricCipher::Padding::Pkcs7};
    const std::string cipher =
        SymmetricCipher::Encrypt(aesEcb, std::string(TestSecret).substr(8, 16), "", code.dump());
    return {{"client_id", TestClientId},
            {"provider", "device"},
            {"code", KorvFramework::Utility::Base64::Encode(cipher)},
            {"scope", "userinfo_full"},
            {"deviceId", deviceId}};
}

class AccountFlow : public ::testing::Test {
protected:
    std::string Token() {
        auto answer = peer.Post("/api/rt", RtBody(FileTime(peer.now)), std::nullopt);
        EXPECT_EQ(answer["code"], "0");
        EXPECT_EQ(answer["msg"], "success");
        return answer["data"]["requestToken"].get<std::string>();
    }

    ServerUnderTest peer;
};

TEST_F(AccountFlow, SignedRequestTokenThenDeviceLoginGivesAStableOpenId) {
    const auto first = peer.Post("/login/third", LoginBody(Token(), "device-a"), std::nullopt);
    ASSERT_TRUE(first.contains("openid")) << first;
    for (const char* key : {"access_token", "refresh_token", "openid", "scope", "token_type", "expires_in"}) {
        EXPECT_TRUE(first[key].is_string()) << key;
    }
    const auto again = peer.Post("/login/third", LoginBody(Token(), "device-a"), std::nullopt);
    EXPECT_EQ(again["openid"], first["openid"]);
    const auto other = peer.Post("/login/third", LoginBody(Token(), "device-b"), std::nullopt);
    EXPECT_NE(other["openid"], first["openid"]);
}

TEST_F(AccountFlow, RequestTokenRefusals) {
    const std::string now = FileTime(peer.now);
    struct Case {
        const char* name;
        nlohmann::json body;
    };
    auto wrongClient = RtBody(now);
    wrongClient["clientId"] = "ffffffffffffffffffffffffffffffff";
    const Case cases[] = {
        {"wrong signature", RtBody(now, "00000000000000000000000000000000")},
        {"stale timestamp", RtBody(FileTime(peer.now - 11 * 60 * 1000))},
        {"future timestamp", RtBody(FileTime(peer.now + 11 * 60 * 1000))},
        {"not a number", RtBody("12ab")},
        {"wrong client", wrongClient},
        {"not an object", nlohmann::json::array({1, 2})},
    };
    for (const auto& c : cases) {
        const auto answer = peer.Post("/api/rt", c.body, std::nullopt);
        EXPECT_NE(answer["code"], "0") << c.name;
        EXPECT_TRUE(answer["msg"].is_string()) << c.name;
        EXPECT_FALSE(answer.contains("data")) << c.name;
    }
    // Inside the window is fine.
    EXPECT_EQ(peer.Post("/api/rt", RtBody(FileTime(peer.now - 9 * 60 * 1000)), std::nullopt)["code"], "0");
}

TEST_F(AccountFlow, DeviceLoginRefusals) {
    const std::string reused = Token();
    ASSERT_TRUE(peer.Post("/login/third", LoginBody(reused, "device-a"), std::nullopt).contains("openid"));

    const std::string stale = Token();
    const std::string mismatch = Token();
    peer.now += 11 * 60 * 1000;
    const std::string fresh = Token();
    auto badCode = LoginBody(fresh, "device-a");
    badCode["code"] = "bm90IGEgY2lwaGVy";
    struct Case {
        const char* name;
        nlohmann::json body;
    };
    const Case cases[] = {
        {"reused token", LoginBody(reused, "device-a")},
        {"stale token", LoginBody(stale, "device-a")},
        {"unknown token", LoginBody("00112233445566778899aabbccddeeff", "device-a")},
        {"device differs from code", LoginBody(mismatch, "device-a", "device-z")},
        {"undecryptable code", badCode},
    };
    for (const auto& c : cases) {
        const auto answer = peer.Post("/login/third", c.body, std::nullopt);
        EXPECT_FALSE(answer.contains("openid")) << c.name << ": " << answer;
        EXPECT_NE(answer["code"], "0") << c.name;
    }
    // The refused attempts did not burn the fresh token.
    EXPECT_TRUE(peer.Post("/login/third", LoginBody(fresh, "device-a"), std::nullopt).contains("openid"));
}

TEST_F(AccountFlow, RegistrationCreatesThePlayerOfTheDevice) {
    const auto login = peer.Post("/login/third", LoginBody(Token(), "device-r"), std::nullopt);
    const auto answer = peer.Post("/cat/v1/checkUserRegister", {{"openId", login["openid"]}}, std::nullopt);
    ASSERT_EQ(answer["c"], 0) << answer;
    EXPECT_FALSE(answer["d"]["casId"].get<std::string>().empty());
    EXPECT_EQ(answer["d"]["unionId"], "device-r");
    const auto again = peer.Post("/cat/v1/checkUserRegister", {{"openId", login["openid"]}}, std::nullopt);
    EXPECT_EQ(again["d"]["casId"], answer["d"]["casId"]);

    EXPECT_NE(peer.Post("/cat/v1/checkUserRegister", {{"openId", "never-issued"}}, std::nullopt)["c"], 0);
    EXPECT_NE(peer.Post("/cat/v1/checkUserRegister", nlohmann::json::object(), std::nullopt)["c"], 0);
}

} // namespace

} // namespace KestroCatServerTest::AccountServiceTests
