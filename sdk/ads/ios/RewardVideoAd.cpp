/*
 * Sends rewarded-video requests to the native SDK by placement id and raises the replies as events
 * on one current object. Create registers the object, stores its handle in a static atomic and
 * then installs the callbacks; that order lets the first reply find its target. Each callback
 * resolves the handle and invokes the event, or does nothing if the object is gone. Requests do
 * not use the handle, so an older object can still load and show, but the replies go to the
 * newest.
 */
#include "sdk/ads/ios/RewardVideoAd.h"

#include "engine/platform/ios/NativeString.h"
#include "engine/platform/ios/NativeTable.h"
#include "sdk/ads/ios/IOSAdsNative.h"

namespace KorvSDK::iOS {

using Engine::Ios::NativeString;
using Native = Engine::Ios::NativeTable<IOSAdsNative>;

namespace {

const RewardVideoCallbacks& RewardVideoEntryPoints() {
    // Initialised by position to match RewardVideoCallbacks. onLoadSuccess and onRewarded have the
    // same type, as do onLoadFailed and onError, so a mix-up would compile.
    static const RewardVideoCallbacks callbacks{
        &RewardVideoAd::OnLoadSuccessCallBack,        &RewardVideoAd::OnLoadFailedCallBack,
        &RewardVideoAd::OnRewardedVideoStartCallBack, &RewardVideoAd::OnRewardedVideoPlayingCallBack,
        &RewardVideoAd::OnRewardedVideoCloseCallBack, &RewardVideoAd::OnRewardedVideoFinishCallBack,
        &RewardVideoAd::OnRewardedVideoClickCallBack, &RewardVideoAd::OnRewardedVideoRewardedCallBack,
        &RewardVideoAd::OnRewardedVideoErrorCallBack,
    };
    return callbacks;
}

} // namespace

std::shared_ptr<RewardVideoAd> RewardVideoAd::Create() {
    std::shared_ptr<RewardVideoAd> ad(new RewardVideoAd());
    ad->_handle = Engine::Ios::HandleTable::Register(ad);
    // After creating A and then B this holds B's handle; if B is destroyed first, A does not get
    // the callbacks back.
    _rewardVideoAdPtr = ad->_handle;
    Native::Call(&IOSAdsNative::setRewardVideoCallbacks, &RewardVideoEntryPoints());
    return ad;
}

RewardVideoAd::~RewardVideoAd() {
    // The callback table stays installed, as it points to static functions and not to this object.
    Engine::Ios::HandleTable::Release(_handle);
}

std::shared_ptr<RewardVideoAd> RewardVideoAd::Current() {
    return Engine::Ios::HandleTable::Resolve<RewardVideoAd>(_rewardVideoAdPtr.load());
}

void RewardVideoAd::LoadRewardVideo(const std::string& placementId) {
    Native::Call(&IOSAdsNative::loadRewardVideo, placementId.c_str());
}

bool RewardVideoAd::IsRewardVideoAvailable(const std::string& placementId) {
    return Native::CallOr(false, &IOSAdsNative::isRewardVideoAvailable, placementId.c_str());
}

void RewardVideoAd::ShowRewardVideo(const std::string& placementId) {
    Native::Call(&IOSAdsNative::showRewardVideo, placementId.c_str());
}

void RewardVideoAd::OnLoadSuccessCallBack(const char* placementId) {
    // The shared pointer keeps the object alive until Invoke returns.
    if (auto self = Current()) {
        auto video = std::make_shared<QuibVideo>();
        video->setPlacementId(NativeString::From(placementId));
        self->OnLoadSuccess.Invoke(video);
    }
}

void RewardVideoAd::OnLoadFailedCallBack(int code, const char* msg) {
    if (auto self = Current()) {
        self->OnLoadFailed.Invoke(code, NativeString::From(msg));
    }
}

void RewardVideoAd::OnRewardedVideoErrorCallBack(int code, const char* msg) {
    if (auto self = Current()) {
        self->OnRewardedVideoError.Invoke(code, NativeString::From(msg));
    }
}

void RewardVideoAd::OnRewardedVideoStartCallBack() {
    if (auto self = Current()) {
        self->OnRewardedVideoStart.Invoke();
    }
}

void RewardVideoAd::OnRewardedVideoPlayingCallBack() {
    if (auto self = Current()) {
        self->OnRewardedVideoPlaying.Invoke();
    }
}

void RewardVideoAd::OnRewardedVideoCloseCallBack() {
    if (auto self = Current()) {
        self->OnRewardedVideoClose.Invoke();
    }
}

void RewardVideoAd::OnRewardedVideoFinishCallBack() {
    if (auto self = Current()) {
        self->OnRewardedVideoFinish.Invoke();
    }
}

void RewardVideoAd::OnRewardedVideoClickCallBack() {
    if (auto self = Current()) {
        self->OnRewardedVideoClick.Invoke();
    }
}

void RewardVideoAd::OnRewardedVideoRewardedCallBack(const char* virtualAmount) {
    // The amount is passed on as text; no number is parsed here.
    if (auto self = Current()) {
        self->OnRewardedVideoRewarded.Invoke(NativeString::From(virtualAmount));
    }
}

} // namespace KorvSDK::iOS
