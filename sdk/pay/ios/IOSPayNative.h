#pragma once

#include <cstdint>

namespace KorvSDK::InAppPurchase {

// The callback entry points handed to the native iOS payment SDK.
struct IOSPayCallbacks {
    void (*onInit)(bool success, const char* errorJson) = nullptr;
    void (*onIAPInit)(bool success, const char* placements, const char* errorJson) = nullptr;
    void (*onPurchase)(std::int64_t status, const char* errorJson, const char* extraJson) = nullptr;
    void (*onDownloadProgress)(int currentTask, int totalTasks, double progress) = nullptr;
    void (*onDownloadDone)(bool success, const char* result, const char* errorJson) = nullptr;
    void (*onCountdown)(float secondsLeft) = nullptr;
    void (*onCountdownError)(const char* errorJson) = nullptr;
    void (*onRestore)(std::int64_t status, const char* userInfos, const char* errorJson) = nullptr;
};

// The exported functions of the native iOS payment SDK; all null when it is not linked.
// Returned strings belong to the native side and are copied at once.
struct IOSPayNative {
    void (*initSDK)(const char* casClientId, const char* misAppId, int mode,
                    const IOSPayCallbacks* callbacks) = nullptr;
    void (*initIAP)(const char* uid, const char* accessToken) = nullptr;
    void (*purchase)(const char* placementId, const char* developerExtra) = nullptr;
    void (*setAutoRestore)(bool autoRestore) = nullptr;
    void (*restore)() = nullptr;
    void (*monitorForPlacement)(const char* placementId) = nullptr;
    const char* (*getPlacementInfo)(const char* placementId) = nullptr;
    const char* (*getPlacementInfos)(const char* groupId) = nullptr;
    const char* (*getIconAsset)(const char* placementId) = nullptr;
    const char* (*getLoadAsset)(const char* placementId) = nullptr;
};

} // namespace KorvSDK::InAppPurchase
