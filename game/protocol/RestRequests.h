#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace KestroCat::Protocol {

// Bodies of the game API calls that send one. The client writes them with ToJson (keys in
// the order of the wire); the server reads each key under the same constant, with its own
// refusals for a missing or mistyped value.

// GetChapterReward
struct ChapterRewardRequest {
    static constexpr const char* ChapterIdKey = "chapterId";

    int32_t chapterId = 0;

    nlohmann::ordered_json ToJson() const;
};

// UpdateDailyTimes
struct UpdateDailyTimesRequest {
    static constexpr const char* BenefitIdKey = "bId";
    static constexpr const char* VideoTypeKey = "videoType";

    int32_t bId = 0;
    int32_t videoType = 0;

    nlohmann::ordered_json ToJson() const;
};

// ReceiveGift
struct ReceiveGiftRequest {
    static constexpr const char* BenefitIdKey = "benefitId";
    static constexpr const char* ProgressKey = "progress";
    static constexpr const char* ReceiveTypeKey = "rcvType";

    std::string benefitId; // the pack's name
    int32_t progress = 0;
    int32_t rcvType = 0;

    nlohmann::ordered_json ToJson() const;
};

// CheckUserRegister
struct CheckUserRegisterRequest {
    static constexpr const char* OpenIdKey = "openId";

    std::string openId;

    nlohmann::ordered_json ToJson() const;
};

} // namespace KestroCat::Protocol
