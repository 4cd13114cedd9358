/*
 * Builds the game's REST requests and hands them to the shared KorvRestClient, which gives back a
 * task of the wanted answer type. Each call takes its URL from EndPoint, adds a JSON body where
 * one is needed and goes through Post. The three device-login steps use PostLoginStep instead,
 * which differs only in its token policy. Login starts with GetCasRT, whose answer carries the
 * request token that CasVisitorLogin needs.
 */
#include "game/core/rest/NetworkClient.h"

#include "framework/net/rest/KorvRestClient.h"
#include "framework/util/DateUtility.h"
#include "framework/util/StringExtension.h"
#include "framework/util/StringUtility.h"
#include "game/core/config/EndPoint.h"
#include "game/core/config/GameServiceSettings.h"
#include "game/core/state/UserInfoManager.h"
#include "game/protocol/RestRequests.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace KestroCat::Network {

namespace {

using Body = KorvFramework::Network::KorvRestClient::Body;
using nlohmann::ordered_json;

// Milliseconds from 1601-01-01 to 1970-01-01.
constexpr int64_t FileTimeEpochOffset = 116444736000000000;

// The game server knows the player only by the "atVo" header, so the REST client must read
// the store's identifier for every call; an owner that installed its own source keeps it.
KorvFramework::Network::KorvRestClient& Rest() {
    // The provider is installed once, but the lambda asks UserInfoManager each time it runs, so an
    // identifier that changes later is picked up.
    auto& rest = KorvFramework::Network::KorvRestClient::Instance();
    if (!rest.unionIdProvider) {
        rest.unionIdProvider = [] {
            return std::optional<std::string>(Manager::UserInfoManager::Instance().UnionId());
        };
    }
    return rest;
}

using TokenPolicy = KorvFramework::Network::KorvRestClient::TokenPolicy;

// T is the type the answer is read into. A call without a body passes nullopt, and one that names
// no policy gets Refresh.
template <class T>
Engine::Task<T> Post(std::string url, Body body = std::nullopt, TokenPolicy policy = TokenPolicy::Refresh) {
    return Rest().RequestCmd<T>(std::move(url), std::move(body), std::nullopt, NetworkClient::TimeoutSeconds,
                                "c", "m", "d", std::nullopt, policy);
}

// The device login is what renews an expired session, so its own steps never ask for a
// renewal: an expired answer to them fails the login instead of starting another one.
template <class T>
Engine::Task<T> PostLoginStep(std::string url, Body body) {
    return Post<T>(std::move(url), std::move(body), TokenPolicy::NoRefresh);
}

const EndPoint& Urls() {
    return EndPoint::Instance();
}

const Config::GameServiceSettings& Account() {
    return Config::GameServiceSettings::Current();
}

} // namespace

// The URL accessor has another name than this method: the main page data comes from
// GetMainlineTaskListData.
Engine::Task<Model::AllData> NetworkClient::GetMainPageData() {
    return Post<Model::AllData>(Urls().GetMainlineTaskListData());
}

Engine::Task<Model::AdventureData> NetworkClient::GetAdventureData() {
    return Post<Model::AdventureData>(Urls().GetAdventureData());
}

Engine::Task<Model::ChapterData> NetworkClient::GetAdventureChapterData() {
    return Post<Model::ChapterData>(Urls().GetAdventureChapterData());
}

Engine::Task<Model::AttackResultInfo> NetworkClient::AdventureAttack() {
    return Post<Model::AttackResultInfo>(Urls().AdventureAttack());
}

Engine::Task<Model::ChapterData> NetworkClient::GetChapterReward(int32_t chapterId) {
    return Post<Model::ChapterData>(Urls().GetChapterReward(),
                                    Protocol::ChapterRewardRequest{chapterId}.ToJson());
}

Engine::Task<Model::MopUpResult> NetworkClient::AdventureMopUp() {
    return Post<Model::MopUpResult>(Urls().AdventureMopUp());
}

// On the wire bid becomes bId and vType becomes videoType.
Engine::Task<Model::UpdateDailyTimes> NetworkClient::UpdateDailyTimes(int32_t bid, int32_t vType) {
    return Post<Model::UpdateDailyTimes>(
        Urls().BenefitsUpdateTimes(),
        Protocol::UpdateDailyTimesRequest{.bId = bid, .videoType = vType}.ToJson());
}

Engine::Task<Model::GiftPackMsg> NetworkClient::GiftPackList() {
    return Post<Model::GiftPackMsg>(Urls().BenefitList());
}

Engine::Task<Model::GiftPackRewards> NetworkClient::ReceiveGift(const std::string& id, int32_t progress,
                                                                int32_t type) {
    // Here id travels as benefitId and type as rcvType.
    return Post<Model::GiftPackRewards>(
        Urls().ReceiveGiftPackReward(),
        Protocol::ReceiveGiftRequest{.benefitId = id, .progress = progress, .rcvType = type}.ToJson());
}

// One millisecond is 10000 units of 100 ns. 1000 ms after the Unix epoch gives 116444736000000000
// + 10000000 = 116444736010000000.
int64_t NetworkClient::CurrentFileTime() {
    return KorvFramework::Utility::DateUtility::GetCurrentMilliseconds() * 10000 + FileTimeEpochOffset;
}

ordered_json NetworkClient::CasRTBody(int64_t fileTime) {
    // One string feeds both the hash and the body, so the signed stamp and the sent one cannot
    // differ.
    const std::string timestamp = std::to_string(fileTime);
    // With id "app", secret "key" and stamp 5 the hashed text is "app_key_device_5"; "device" is
    // also the action sent below.
    const std::string sign = KorvFramework::Extensions::StringExtension::GenerateMD5(
        Account().casClientId + "_" + Account().casClientSecret + "_device_" + timestamp);
    ordered_json body = ordered_json::object();
    body["clientId"] = Account().casClientId;
    body["action"] = "device";
    body["timestamp"] = timestamp;
    body["sign"] = sign;
    return body;
}

Engine::Task<std::string> NetworkClient::GetCasRT() {
    return PostLoginStep<std::string>(Urls().GetCasRT(), CasRTBody(CurrentFileTime()));
}

ordered_json NetworkClient::CasVisitorLoginBody(const std::string& requestToken) {
    const std::string& unionId = Manager::UserInfoManager::Instance().UnionId();
    // An ordered object keeps insertion order, so the text encrypted below lists its keys as they
    // are added here.
    ordered_json login = ordered_json::object();
    login["requestToken"] = requestToken;
    login["userName"] = "";
    login["nickName"] = "";
    login["deviceId"] = unionId;
    const std::string& secret = Account().casClientSecret;
    // The key is characters 8 to 23, so 24 is the shortest length that yields all 16. On its own,
    // substr would quietly return fewer: 12 for a secret of 20.
    if (secret.size() < 24) {
        throw std::invalid_argument("account.client_secret is shorter than 24 characters");
    }
    const std::string code =
        KorvFramework::Utility::StringUtility::AesEncrypt(login.dump(), secret.substr(8, 16));
    ordered_json body = ordered_json::object();
    body["client_id"] = Account().casClientId;
    body["provider"] = "device";
    body["code"] = code;
    body["scope"] = "userinfo_full";
    // The same identifier also sits inside the encrypted code.
    body["deviceId"] = unionId;
    return body;
}

Engine::Task<std::string> NetworkClient::CasVisitorLogin(const std::string& requestToken) {
    ordered_json body;
    try {
        // Not a coroutine, so a throw from here would escape at the call itself. Turning it into a
        // failed task lets callers meet it where they meet network failures.
        body = CasVisitorLoginBody(requestToken);
    } catch (...) {
        return Engine::Task<std::string>::FromException(std::current_exception());
    }
    return PostLoginStep<std::string>(Urls().CasVisitorLogin(), std::move(body));
}

Engine::Task<Model::UserRegisterModel> NetworkClient::CheckUserRegister(const std::string& openId) {
    return PostLoginStep<Model::UserRegisterModel>(Urls().CheckUserRegister(),
                                                   Protocol::CheckUserRegisterRequest{openId}.ToJson());
}

Engine::Task<Model::ShopCenterInfo> NetworkClient::ShopCenter() {
    return Post<Model::ShopCenterInfo>(Urls().ShopCenter());
}

// Sends the order as it stands: the caller fills the fields and runs OnSetSign first, since ToJson
// does not sign.
Engine::Task<Model::PayResultInfo> NetworkClient::SaveOrder(const Model::SaveOrderModel& orderModel) {
    return Post<Model::PayResultInfo>(Urls().SaveOrder(), orderModel.ToJson());
}

// Here too OnSetSign must have run; it also fills in the player's unionId.
Engine::Task<Model::PayResultInfo> NetworkClient::BuyProduction(const Model::BuyCoinProduction& body) {
    return Post<Model::PayResultInfo>(Urls().BuyProduction(), body.ToJson());
}

} // namespace KestroCat::Network
