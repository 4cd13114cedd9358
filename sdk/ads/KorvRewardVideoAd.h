#pragma once

#include "sdk/ads/IKorvRewardAd.h"

#include <memory>
#include <string>

namespace KorvSDK {

// Rewarded videos. Events are raised on the thread the platform delivers them on (see the
// platform bridge); subscribing and unsubscribing are safe from any thread.
class KorvRewardVideoAd {
public:
    // A new facade with a new platform object on every call.
    static std::shared_ptr<KorvRewardVideoAd> GetKorvRewardVideoAd();
    // A facade over the given platform object (nullptr: every operation a no-op).
    static std::shared_ptr<KorvRewardVideoAd> Create(std::shared_ptr<IKorvRewardAd> client);

    void LoadRewardVideo(const std::string& placementId);
    bool IsRewardVideoAvailable(const std::string& placementId);
    void ShowRewardVideo(const std::string& placementId);

    const std::shared_ptr<IKorvRewardAd>& client() const { return _client; }

    Engine::CallbackList<int, std::string> OnLoadFailed;
    Engine::CallbackList<QuibVideoPtr> OnLoadSuccess;
    Engine::CallbackList<> OnRewardedVideoStart;
    Engine::CallbackList<> OnRewardedVideoPlaying;
    Engine::CallbackList<> OnRewardedVideoClose;
    Engine::CallbackList<> OnRewardedVideoFinish;
    Engine::CallbackList<> OnRewardedVideoClick;
    Engine::CallbackList<std::string> OnRewardedVideoRewarded;
    Engine::CallbackList<int, std::string> OnRewardedVideoError;

private:
    explicit KorvRewardVideoAd(std::shared_ptr<IKorvRewardAd> client) : _client(std::move(client)) {}
    static void Connect(const std::shared_ptr<KorvRewardVideoAd>& self);

    std::shared_ptr<IKorvRewardAd> _client;
};

} // namespace KorvSDK
