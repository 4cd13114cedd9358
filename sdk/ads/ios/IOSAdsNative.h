/*
 * Describes the boundary to the native advertising SDK as tables of function pointers: one of
 * functions to call, and one of callbacks for each advert format. A bridge passes its callback
 * table's address through the matching set function, then makes requests through the main table.
 * Banner functions and callbacks identify their object by handle, while rewarded video and
 * interstitial requests go by placement id and their callbacks name no object.
 */
#pragma once

#include "engine/platform/ios/HandleTable.h"

namespace KorvSDK::iOS {

using Engine::Ios::NativeHandle;

// Positional initialisers depend on this order. Some members share a signature, such as
// onLoadFailed and onError, so a swap would still compile and send events to the wrong handler.
struct RewardVideoCallbacks {
    void (*onLoadSuccess)(const char* placementId) = nullptr;
    void (*onLoadFailed)(int code, const char* msg) = nullptr;
    void (*onStart)() = nullptr;
    void (*onPlaying)() = nullptr;
    void (*onClose)() = nullptr;
    void (*onFinish)() = nullptr;
    void (*onClick)() = nullptr;
    void (*onRewarded)(const char* virtualAmount) = nullptr;
    void (*onError)(int code, const char* msg) = nullptr;
};

// The order differs from RewardVideoCallbacks: onError is third here but last there.
struct InterstitialCallbacks {
    void (*onLoadSuccess)(const char* adId) = nullptr;
    void (*onLoadFailed)(int code, const char* msg) = nullptr;
    void (*onError)(int code, const char* msg) = nullptr;
    void (*onClose)() = nullptr;
    void (*onClick)() = nullptr;
    void (*onImpression)() = nullptr;
};

// The banner argument is the handle given to createBanner and selects the object that gets the
// event.
struct BannerCallbacks {
    void (*onImpression)(NativeHandle banner) = nullptr;
    void (*onClick)(NativeHandle banner) = nullptr;
    void (*onError)(NativeHandle banner, int code, const char* message) = nullptr;
    void (*onLoaded)(NativeHandle banner, const char* placementId) = nullptr;
};

// The exported functions of the native iOS advertising SDK; all null when it is not linked.
struct IOSAdsNative {
    void (*init)(const char* token, const char* appKey) = nullptr;
    void (*setDebug)(bool debug) = nullptr;
    void (*setTestMode)(bool testMode) = nullptr;
    void (*setMuted)(bool muted) = nullptr;
    void (*showDebugView)() = nullptr;
    // The callback takes no context argument, so a receiver has to find its listener through
    // static state.
    void (*registerAdRevenueListener)(void (*callback)(const char* json)) = nullptr;

    void (*setRewardVideoCallbacks)(const RewardVideoCallbacks* callbacks) = nullptr;
    void (*loadRewardVideo)(const char* placementId) = nullptr;
    bool (*isRewardVideoAvailable)(const char* placementId) = nullptr;
    void (*showRewardVideo)(const char* placementId) = nullptr;

    void (*setInterstitialCallbacks)(const InterstitialCallbacks* callbacks) = nullptr;
    void (*loadInterstitial)(const char* placementId) = nullptr;
    bool (*isInterstitialAvailable)(const char* placementId) = nullptr;
    void (*showInterstitial)(const char* placementId) = nullptr;
    void (*destroyInterstitial)(const char* placementId) = nullptr;

    void (*setBannerCallbacks)(const BannerCallbacks* callbacks) = nullptr;
    // Introduces the handle that the banner functions below take.
    void (*createBanner)(NativeHandle banner, const char* unitId, int width, int height, int x, int y,
                         int fixedPos, int offsetX, int offsetY) = nullptr;
    void (*loadBanner)(NativeHandle banner) = nullptr;
    void (*loadFixedBanner)(NativeHandle banner) = nullptr;
    void (*loadCachedBanner)(NativeHandle banner) = nullptr;
    bool (*isBannerAvailable)(NativeHandle banner) = nullptr;
    void (*showBanner)(NativeHandle banner) = nullptr;
    void (*hideBanner)(NativeHandle banner) = nullptr;
    float (*bannerYPosInPixel)(NativeHandle banner) = nullptr;
    void (*addTestAreaAtBottom)(NativeHandle banner) = nullptr;
    void (*destroyBanner)(NativeHandle banner) = nullptr;
};

} // namespace KorvSDK::iOS
