/*
 * Contract for rewarded videos: loading and showing are requested per placement, and their outcome
 * arrives through the callback lists, not as a return value.
 */
#pragma once

#include "engine/core/CallbackList.h"
#include "sdk/ads/QuibVideo.h"

#include <string>

namespace KorvSDK {

// A platform's rewarded-video object. Its events are raised on whatever thread the platform
// delivers them on.
class IKorvRewardAd {
public:
    virtual ~IKorvRewardAd() = default;

    virtual void LoadRewardVideo(const std::string& placementId) = 0;
    virtual bool IsRewardVideoAvailable(const std::string& placementId) = 0;
    virtual void ShowRewardVideo(const std::string& placementId) = 0;

    // Load failures have their own list, apart from OnRewardedVideoError.
    Engine::CallbackList<int, std::string> OnLoadFailed;
    Engine::CallbackList<QuibVideoPtr> OnLoadSuccess;
    Engine::CallbackList<> OnRewardedVideoStart;
    Engine::CallbackList<> OnRewardedVideoPlaying;
    Engine::CallbackList<> OnRewardedVideoClose;
    Engine::CallbackList<> OnRewardedVideoFinish;
    Engine::CallbackList<> OnRewardedVideoClick;
    // The reward is an event of its own with a string, so finish or close alone does not tell a
    // listener that one was given.
    Engine::CallbackList<std::string> OnRewardedVideoRewarded;
    Engine::CallbackList<int, std::string> OnRewardedVideoError;
};

} // namespace KorvSDK
