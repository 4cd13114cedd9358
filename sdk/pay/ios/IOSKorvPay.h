#pragma once

#include "sdk/pay/IKorvPay.h"

#include <cstdint>
#include <string>

namespace KorvSDK::InAppPurchase {

// The payment bridge over the native iOS payment SDK (IOSPayNative). Without the native SDK
// linked the operations only log, queries answer none or an empty string, and the material
// helpers call back at once with nothing. Native results arrive at the static entry points,
// which post them to the SDK's main-thread queue; the callbacks are class-wide.
class IOSKorvPay : public IKorvPay {
public:
    static constexpr std::int64_t NPIAP_Success = 20040;
    static constexpr std::int64_t NPIAP_VerifyingFailed = 20033;
    static constexpr std::int64_t NPIAP_Cancel = 30001;
    static constexpr std::int64_t NPIAP_Failed = 30002;
    static constexpr std::int64_t NPIAP_Occupied = 30003;
    static constexpr std::int64_t NPIAP_NotInit = 30004;

    void Init(const std::string& casClientId, const std::string& misAppId, int mode,
              InitCallback callback) override;
    void InitIAP(const std::string& uid, const std::string& accessToken, InitCallback initCallback,
                 PurchaseCallback purchaseCallback) override;
    void Purchase(const std::string& placementId, const std::string& developerExtra) override;
    void SetDownloadListener(DownloadProgressCallback progress, DownloadDoneCallback done) override;
    std::optional<std::string> GetIconAsset(const std::string& placementId) override;
    std::optional<std::string> GetLoadAsset(const std::string& placementId) override;
    void GetIconTexture(const std::string& placementId, TextureCallback callback) override;
    void GetIconVideo(const std::string& placementId, IVideoTarget* player,
                      std::function<void()> onLoaded) override;
    void GetLoadTexture(const std::string& placementId, TextureCallback callback) override;
    void GetLoadVideo(const std::string& placementId, IVideoTarget* player,
                      std::function<void()> onLoaded) override;
    void MonitorForPlacement(const std::string& placementId, CountingCallback counting,
                             ErrorCallback error) override;
    std::optional<std::string> GetPlacementInfos(const std::string& groupId) override;
    std::optional<std::string> GetPlacementInfo(const std::string& placementId) override;
    void RegisterInitPayResultListener(PurchaseCallback callback) override;
    void Restore(RestoreCallback callback) override;
    void SetAutoRestore(bool autoRestore) override;

    static bool AutoRestore() { return _autoRestore; }
    static bool IsFinalStatus(std::int64_t status);

    // Entry points the native SDK calls, on any thread.
    static void OnInitResult(bool success, const char* errorJson);
    static void OnIAPInitResult(bool success, const char* placements, const char* errorJson);
    static void OnPurchaseResult(std::int64_t status, const char* errorJson, const char* extraJson);
    static void OnDownloadProgress(int currentTask, int totalTasks, double progress);
    static void OnDownloadDone(bool success, const char* result, const char* errorJson);
    static void OnCountdown(float secondsLeft);
    static void OnCountdownError(const char* errorJson);
    static void OnRestoreResult(std::int64_t status, const char* userInfos, const char* errorJson);

    // Drops the class-wide callbacks.
    static void ResetForTesting();

private:
    // Main thread only: written by the operations, read by the posted callback work.
    inline static InitCallback _initCallback;
    inline static InitCallback _iapInitCallback;
    inline static PurchaseCallback _purchaseCallback;
    inline static DownloadProgressCallback _downloadProgress;
    inline static DownloadDoneCallback _downloadDone;
    inline static CountingCallback _counting;
    inline static ErrorCallback _countingError;
    inline static RestoreCallback _restoreCallback;
    inline static bool _autoRestore = true;
};

} // namespace KorvSDK::InAppPurchase
