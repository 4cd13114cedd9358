#include "game/protocol/RestRequests.h"

#include <nlohmann/json.hpp>

namespace KestroCat::Protocol {

nlohmann::ordered_json ChapterRewardRequest::ToJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body[ChapterIdKey] = chapterId;
    return body;
}

nlohmann::ordered_json UpdateDailyTimesRequest::ToJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body[BenefitIdKey] = bId;
    body[VideoTypeKey] = videoType;
    return body;
}

nlohmann::ordered_json ReceiveGiftRequest::ToJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body[BenefitIdKey] = benefitId;
    body[ProgressKey] = progress;
    body[ReceiveTypeKey] = rcvType;
    return body;
}

nlohmann::ordered_json CheckUserRegisterRequest::ToJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body[OpenIdKey] = openId;
    return body;
}

} // namespace KestroCat::Protocol
