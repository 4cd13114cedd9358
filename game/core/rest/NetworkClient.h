#pragma once

#include "engine/coroutine/Task.h"
#include "game/protocol/AdventureData.h"
#include "game/protocol/AllData.h"
#include "game/protocol/AttackResultInfo.h"
#include "game/protocol/ChapterData.h"
#include "game/protocol/GiftPackMsg.h"
#include "game/protocol/GiftPackRewards.h"
#include "game/protocol/MopUpResult.h"
#include "game/protocol/OrderRequests.h"
#include "game/protocol/PayResultInfo.h"
#include "game/protocol/ShopCenterInfo.h"
#include "game/protocol/UpdateDailyTimes.h"
#include "game/protocol/UserRegisterModel.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace KestroCat::Network {

// Every REST call of the game: its URL, body and answer record. Failures are the REST
// client's NetworkExceptions; callers catch and report them. Main thread only.
class NetworkClient {
public:
    NetworkClient() = delete;

    static constexpr double TimeoutSeconds = 10;

    static Engine::Task<Model::AllData> GetMainPageData();
    static Engine::Task<Model::AdventureData> GetAdventureData();
    static Engine::Task<Model::ChapterData> GetAdventureChapterData();
    static Engine::Task<Model::AttackResultInfo> AdventureAttack();
    static Engine::Task<Model::ChapterData> GetChapterReward(int32_t chapterId);
    static Engine::Task<Model::MopUpResult> AdventureMopUp();
    static Engine::Task<Model::UpdateDailyTimes> UpdateDailyTimes(int32_t bid, int32_t vType);
    static Engine::Task<Model::GiftPackMsg> GiftPackList();
    static Engine::Task<Model::GiftPackRewards> ReceiveGift(const std::string& id, int32_t progress,
                                                            int32_t type);
    // The account service's answers are returned as text, envelope and all.
    static Engine::Task<std::string> GetCasRT();
    static Engine::Task<std::string> CasVisitorLogin(const std::string& requestToken);
    static Engine::Task<Model::UserRegisterModel> CheckUserRegister(const std::string& openId);
    static Engine::Task<Model::ShopCenterInfo> ShopCenter();
    static Engine::Task<Model::PayResultInfo> SaveOrder(const Model::SaveOrderModel& orderModel);
    static Engine::Task<Model::PayResultInfo> BuyProduction(const Model::BuyCoinProduction& body);

    // The request-token body for a file-time stamp (100 ns units since 1601-01-01 UTC).
    static nlohmann::ordered_json CasRTBody(int64_t fileTime);
    // The device-login body around the AES-encrypted login code.
    static nlohmann::ordered_json CasVisitorLoginBody(const std::string& requestToken);
    // Now as a file-time count.
    static int64_t CurrentFileTime();
};

} // namespace KestroCat::Network
