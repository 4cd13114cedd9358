#pragma once

#include "engine/platform/ios/HandleTable.h"
#include "sdk/ads/IKorvRewardAd.h"

#include <atomic>
#include <memory>

namespace KorvSDK::iOS {

// Rewarded videos through the native iOS SDK. Its callbacks carry no handle: they reach the most
// recently created bridge object, on the native SDK's thread.
class RewardVideoAd : public IKorvRewardAd {
public:
    // Registers the new object's handle and makes it the one the callbacks reach.
    static std::shared_ptr<RewardVideoAd> Create();
    ~RewardVideoAd() override;

    void LoadRewardVideo(const std::string& placementId) override;
    bool IsRewardVideoAvailable(const std::string& placementId) override;
    void ShowRewardVideo(const std::string& placementId) override;

    Engine::Ios::NativeHandle Handle() const { return _handle; }
    static Engine::Ios::NativeHandle rewardVideoAdPtr() { return _rewardVideoAdPtr.load(); }

    static void OnLoadSuccessCallBack(const char* placementId);
    static void OnLoadFailedCallBack(int code, const char* msg);
    static void OnRewardedVideoErrorCallBack(int code, const char* msg);
    static void OnRewardedVideoStartCallBack();
    static void OnRewardedVideoPlayingCallBack();
    static void OnRewardedVideoCloseCallBack();
    static void OnRewardedVideoFinishCallBack();
    static void OnRewardedVideoClickCallBack();
    static void OnRewardedVideoRewardedCallBack(const char* virtualAmount);

private:
    RewardVideoAd() = default;
    static std::shared_ptr<RewardVideoAd> Current();

    Engine::Ios::NativeHandle _handle = 0;
    inline static std::atomic<Engine::Ios::NativeHandle> _rewardVideoAdPtr{0};
};

} // namespace KorvSDK::iOS
