#include "sdk/pay/ios/IOSKorvPay.h"

#include "engine/platform/ios/NativeString.h"
#include "engine/platform/ios/NativeTable.h"
#include "sdk/common/ThreadUtil.h"
#include "sdk/pay/Debugger.h"
#include "sdk/pay/PayMaterial.h"
#include "sdk/pay/ios/IOSPayNative.h"
#include "sdk/pay/ios/NSErrorClass.h"
#include "sdk/pay/ios/NSPurchaseResponse.h"

#include <cmath>

#include <fmt/format.h>

namespace KorvSDK::InAppPurchase {

using Native = Engine::Ios::NativeTable<IOSPayNative>;
using Engine::Ios::NativeString;

namespace {

const std::string kParseFailure = "json deserialize failed. excepiton: ";

// The error record, or the code -1 and the parse failure's text.
struct ParsedError {
    bool ok = true;
    int code = 0;
    std::string msg;
};

ParsedError ReadError(const std::string& json) {
    try {
        NSErrorClass error = NSErrorClass::Parse(json);
        return {true, error.Code(), error.msg};
    } catch (const std::exception& failure) {
        return {false, -1, kParseFailure + failure.what()};
    }
}

const IOSPayCallbacks& EntryPoints() {
    static const IOSPayCallbacks callbacks{
        &IOSKorvPay::OnInitResult,       &IOSKorvPay::OnIAPInitResult, &IOSKorvPay::OnPurchaseResult,
        &IOSKorvPay::OnDownloadProgress, &IOSKorvPay::OnDownloadDone,  &IOSKorvPay::OnCountdown,
        &IOSKorvPay::OnCountdownError,   &IOSKorvPay::OnRestoreResult,
    };
    return callbacks;
}

using TextQuery = const char* (*)(const char*);

std::optional<std::string> NativeText(TextQuery IOSPayNative::*member, const std::string& arg) {
    const char* text = Native::CallOr<const char*>(nullptr, member, arg.c_str());
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

void ReportInit(const InitCallback& callback, bool success, const std::string& errorJson) {
    ParsedError error = ReadError(errorJson);
    if (!callback) {
        return;
    }
    if (!error.ok) {
        callback(-1, error.msg);
        return;
    }
    callback(success ? 0 : error.code, error.msg);
}

} // namespace

void IOSKorvPay::Init(const std::string& casClientId, const std::string& misAppId, int mode,
                      InitCallback callback) {
    Debugger::Log("iOS InitSDK");
    _initCallback = std::move(callback);
    Native::Call(&IOSPayNative::initSDK, casClientId.c_str(), misAppId.c_str(), mode, &EntryPoints());
}

void IOSKorvPay::InitIAP(const std::string& uid, const std::string& accessToken, InitCallback initCallback,
                         PurchaseCallback purchaseCallback) {
    Debugger::Log("iOS InitIAP");
    _iapInitCallback = std::move(initCallback);
    _purchaseCallback = std::move(purchaseCallback);
    Native::Call(&IOSPayNative::initIAP, uid.c_str(), accessToken.c_str());
}

void IOSKorvPay::Purchase(const std::string& placementId, const std::string& developerExtra) {
    Debugger::Log("iOS Purchase placementId:" + placementId);
    Native::Call(&IOSPayNative::purchase, placementId.c_str(), developerExtra.c_str());
}

void IOSKorvPay::SetDownloadListener(DownloadProgressCallback progress, DownloadDoneCallback done) {
    _downloadProgress = std::move(progress);
    _downloadDone = std::move(done);
}

std::optional<std::string> IOSKorvPay::GetIconAsset(const std::string& placementId) {
    return NativeText(&IOSPayNative::getIconAsset, placementId);
}

std::optional<std::string> IOSKorvPay::GetLoadAsset(const std::string& placementId) {
    return NativeText(&IOSPayNative::getLoadAsset, placementId);
}

void IOSKorvPay::GetIconTexture(const std::string& placementId, TextureCallback callback) {
    PayMaterial::LoadTexture(GetIconAsset(placementId), callback);
}

void IOSKorvPay::GetIconVideo(const std::string& placementId, IVideoTarget* player,
                              std::function<void()> onLoaded) {
    PayMaterial::PrepareVideo(GetIconAsset(placementId), player, std::move(onLoaded));
}

void IOSKorvPay::GetLoadTexture(const std::string& placementId, TextureCallback callback) {
    PayMaterial::LoadTexture(GetLoadAsset(placementId), callback);
}

void IOSKorvPay::GetLoadVideo(const std::string& placementId, IVideoTarget* player,
                              std::function<void()> onLoaded) {
    PayMaterial::PrepareVideo(GetLoadAsset(placementId), player, std::move(onLoaded));
}

void IOSKorvPay::MonitorForPlacement(const std::string& placementId, CountingCallback counting,
                                     ErrorCallback error) {
    _counting = std::move(counting);
    _countingError = std::move(error);
    Native::Call(&IOSPayNative::monitorForPlacement, placementId.c_str());
}

std::optional<std::string> IOSKorvPay::GetPlacementInfos(const std::string& groupId) {
    return NativeText(&IOSPayNative::getPlacementInfos, groupId).value_or("");
}

std::optional<std::string> IOSKorvPay::GetPlacementInfo(const std::string& placementId) {
    return NativeText(&IOSPayNative::getPlacementInfo, placementId).value_or("");
}

void IOSKorvPay::RegisterInitPayResultListener(PurchaseCallback callback) {
    _purchaseCallback = std::move(callback);
}

void IOSKorvPay::Restore(RestoreCallback callback) {
    Debugger::Log("iOS Restore");
    _restoreCallback = std::move(callback);
    Native::Call(&IOSPayNative::restore);
}

void IOSKorvPay::SetAutoRestore(bool autoRestore) {
    _autoRestore = autoRestore;
    Native::Call(&IOSPayNative::setAutoRestore, autoRestore);
}

bool IOSKorvPay::IsFinalStatus(std::int64_t status) {
    switch (status) {
    case NPIAP_Success:
    case NPIAP_VerifyingFailed:
    case NPIAP_Cancel:
    case NPIAP_Failed:
    case NPIAP_Occupied:
    case NPIAP_NotInit:
        return true;
    default:
        return false;
    }
}

void IOSKorvPay::OnInitResult(bool success, const char* errorJson) {
    ThreadUtil::RunOnMainThread([success, error = NativeString::From(errorJson)] {
        Debugger::Log(fmt::format("iOS init result: {}, error: {}", success, error));
        ReportInit(_initCallback, success, error);
    });
}

void IOSKorvPay::OnIAPInitResult(bool success, const char* placements, const char* errorJson) {
    ThreadUtil::RunOnMainThread(
        [success, placements = NativeString::From(placements), error = NativeString::From(errorJson)] {
            Debugger::Log(fmt::format("iOS IAP init result: {}, placements: {}, error: {}", success,
                                      placements, error));
            ReportInit(_iapInitCallback, success, error);
        });
}

void IOSKorvPay::OnPurchaseResult(std::int64_t status, const char* errorJson, const char* extraJson) {
    ThreadUtil::RunOnMainThread(
        [status, error = NativeString::From(errorJson), extra = NativeString::From(extraJson)] {
            Debugger::Log(fmt::format("iOS purchase result: {}, error: {}, extra: {}", status, error, extra));
            if (!IsFinalStatus(status)) {
                return;
            }
            ParsedError parsed = ReadError(error);
            if (!_purchaseCallback) {
                return;
            }
            if (!parsed.ok) {
                _purchaseCallback(-1, parsed.msg, "", "");
                return;
            }
            std::string payload;
            if (!extra.empty()) {
                try {
                    payload = NSPurchaseResponse::Parse(extra).ToCommonResponse().ToJson();
                } catch (const std::exception& failure) {
                    // The game cannot read a half description, so it gets none.
                    Debugger::Log(kParseFailure + failure.what());
                }
            }
            _purchaseCallback(status == NPIAP_Success ? 0 : status, parsed.msg, payload, "");
        });
}

void IOSKorvPay::OnDownloadProgress(int currentTask, int totalTasks, double progress) {
    ThreadUtil::RunOnMainThread([=] {
        Debugger::Log(fmt::format("iOS download progress: {}/{} {}", currentTask, totalTasks, progress));
        if (_downloadProgress) {
            _downloadProgress(currentTask, totalTasks, progress);
        }
    });
}

void IOSKorvPay::OnDownloadDone(bool success, const char* result, const char* errorJson) {
    ThreadUtil::RunOnMainThread(
        [success, result = NativeString::From(result), error = NativeString::From(errorJson)] {
            ParsedError parsed = ReadError(error);
            if (!_downloadDone) {
                return;
            }
            if (!parsed.ok) {
                _downloadDone(-1, parsed.msg, "");
                return;
            }
            _downloadDone(success ? 0 : parsed.code, parsed.msg, result);
        });
}

void IOSKorvPay::OnCountdown(float secondsLeft) {
    ThreadUtil::RunOnMainThread([secondsLeft] {
        Debugger::Log(fmt::format("iOS countdown: {}", secondsLeft));
        if (_counting) {
            // Native code may pass NaN or infinity; a cast of those is undefined.
            _counting(std::isfinite(secondsLeft) ? static_cast<std::int64_t>(secondsLeft) : 0);
        }
    });
}

void IOSKorvPay::OnCountdownError(const char* errorJson) {
    ThreadUtil::RunOnMainThread([error = NativeString::From(errorJson)] {
        ParsedError parsed = ReadError(error);
        if (_countingError) {
            _countingError(parsed.code, parsed.msg);
        }
    });
}

void IOSKorvPay::OnRestoreResult(std::int64_t status, const char* userInfos, const char* errorJson) {
    ThreadUtil::RunOnMainThread(
        [status, infos = NativeString::From(userInfos), error = NativeString::From(errorJson)] {
            ParsedError parsed = ReadError(error);
            if (!_restoreCallback) {
                return;
            }
            if (!parsed.ok) {
                _restoreCallback(-1, "", parsed.msg);
                return;
            }
            _restoreCallback(status, infos, parsed.msg);
        });
}

void IOSKorvPay::ResetForTesting() {
    _initCallback = nullptr;
    _iapInitCallback = nullptr;
    _purchaseCallback = nullptr;
    _downloadProgress = nullptr;
    _downloadDone = nullptr;
    _counting = nullptr;
    _countingError = nullptr;
    _restoreCallback = nullptr;
    _autoRestore = true;
}

} // namespace KorvSDK::InAppPurchase
