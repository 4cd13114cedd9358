/*
 * Contract between KorvAudioAd and a platform's audio adverts: calls go in with a placement id,
 * and results come back through the callback lists. The events carry no placement id, so a
 * listener cannot tell from them which placement they concern.
 */
#pragma once

#include "engine/core/CallbackList.h"

#include <map>
#include <optional>
#include <string>

namespace KorvSDK {

using TritonExtra = std::map<std::string, std::string>;

class IAudioAd {
public:
    virtual ~IAudioAd() = default;

    virtual void StartFetch(const std::string& placementId) = 0;
    virtual void Show(const std::string& placementId) = 0;
    virtual void Pause(const std::string& placementId) = 0;
    virtual void Resume(const std::string& placementId) = 0;
    virtual bool IsAvailable(const std::string& placementId) = 0;
    // An absent extra can be told apart from an empty map.
    virtual void SetTritonConfig(const std::string& host, const std::string& stationId,
                                 const std::optional<TritonExtra>& extra) = 0;

    Engine::CallbackList<> OnFetchSuccess;
    Engine::CallbackList<int, std::string> OnFetchFailed;
    Engine::CallbackList<> OnImpression;
    Engine::CallbackList<> OnClick;
    // Code, then message. KorvAudioAd leaves its showing flag unchanged for code -1.
    Engine::CallbackList<int, std::string> OnError;
    Engine::CallbackList<> OnReward;
    Engine::CallbackList<> OnClose;
};

} // namespace KorvSDK
