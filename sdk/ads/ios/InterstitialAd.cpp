/*
 * Passes interstitial requests to the native SDK by placement id and raises its answers as events.
 * The native callbacks name no object, so Create stores the new object's handle in a static atomic
 * and each callback resolves it through Current. Creating a second object therefore redirects
 * later events to it, including answers to loads the first one asked for. If the handle no longer
 * resolves, the event is dropped.
 */
#include "sdk/ads/ios/InterstitialAd.h"

#include "engine/platform/ios/NativeString.h"
#include "engine/platform/ios/NativeTable.h"
#include "sdk/ads/ios/IOSAdsNative.h"

namespace KorvSDK::iOS {

using Engine::Ios::NativeString;
using Native = Engine::Ios::NativeTable<IOSAdsNative>;

namespace {

const InterstitialCallbacks& InterstitialEntryPoints() {
    // Positional, in the order of InterstitialCallbacks; the load-failed and error entries have
    // the same type, so swapping them would compile. The table is static because the native side
    // receives its address.
    static const InterstitialCallbacks callbacks{
        &InterstitialAd::OnInterstitialLoadSuccessCallBack, &InterstitialAd::OnInterstitialLoadFailedCallBack,
        &InterstitialAd::OnInterstitialErrorCallBack,       &InterstitialAd::OnInterstitialCloseCallBack,
        &InterstitialAd::OnInterstitialClickCallBack,       &InterstitialAd::OnInterstitialImpressionCallBack,
    };
    return callbacks;
}

} // namespace

std::shared_ptr<InterstitialAd> InterstitialAd::Create() {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd());
    ad->_handle = Engine::Ios::HandleTable::Register(ad);
    // Published before the callbacks are installed, so an event that arrives at once finds this
    // object.
    _interstitialAdPtr = ad->_handle;
    Native::Call(&IOSAdsNative::setInterstitialCallbacks, &InterstitialEntryPoints());
    return ad;
}

InterstitialAd::~InterstitialAd() {
    // The shared _interstitialAdPtr is left alone, since a newer object may have replaced it by
    // now.
    Engine::Ios::HandleTable::Release(_handle);
}

std::shared_ptr<InterstitialAd> InterstitialAd::Current() {
    return Engine::Ios::HandleTable::Resolve<InterstitialAd>(_interstitialAdPtr.load());
}

bool InterstitialAd::IsInterstitialAvailable(const std::string& placementId) {
    return Native::CallOr(false, &IOSAdsNative::isInterstitialAvailable, placementId.c_str());
}

void InterstitialAd::LoadInterstitial(const std::string& placementId) {
    Native::Call(&IOSAdsNative::loadInterstitial, placementId.c_str());
}

void InterstitialAd::ShowInterstitial(const std::string& placementId) {
    Native::Call(&IOSAdsNative::showInterstitial, placementId.c_str());
}

void InterstitialAd::DestroyInterstitial(const std::string& placementId) {
    Native::Call(&IOSAdsNative::destroyInterstitial, placementId.c_str());
}

void InterstitialAd::OnInterstitialLoadSuccessCallBack(const char* adId) {
    // The local shared pointer lets a handler give up its own reference to the advert without
    // destroying it mid-call.
    if (auto self = Current()) {
        auto interstitial = std::make_shared<QuibInterstitial>();
        interstitial->setAdId(NativeString::From(adId));
        self->OnInterstitialLoadSuccess.Invoke(interstitial);
    }
}

void InterstitialAd::OnInterstitialLoadFailedCallBack(int code, const char* msg) {
    if (auto self = Current()) {
        self->OnInterstitialLoadFailed.Invoke(code, NativeString::From(msg));
    }
}

void InterstitialAd::OnInterstitialErrorCallBack(int code, const char* msg) {
    if (auto self = Current()) {
        self->OnInterstitialError.Invoke(code, NativeString::From(msg));
    }
}

void InterstitialAd::OnInterstitialCloseCallBack() {
    if (auto self = Current()) {
        self->OnInterstitialClose.Invoke();
    }
}

void InterstitialAd::OnInterstitialClickCallBack() {
    if (auto self = Current()) {
        self->OnInterstitialClick.Invoke();
    }
}

void InterstitialAd::OnInterstitialImpressionCallBack() {
    if (auto self = Current()) {
        self->OnInterstitialImpression.Invoke();
    }
}

} // namespace KorvSDK::iOS
