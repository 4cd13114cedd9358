#pragma once

#include "sdk/pay/MaterialTexture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KorvSDK::InAppPurchase {

// (code, msg); code 0 is success.
using InitCallback = std::function<void(int code, std::string msg)>;
// (code, msg, payload, extra): code 0 is paid and the payload is the purchase description JSON;
// on failure the payload is the developer extra given to Purchase and extra the placement id.
using PurchaseCallback =
    std::function<void(std::int64_t code, std::string msg, std::string payload, std::string extra)>;
using RestoreCallback = std::function<void(std::int64_t status, std::string userInfos, std::string error)>;
using CountingCallback = std::function<void(std::int64_t secondsLeft)>;
using ErrorCallback = std::function<void(int code, std::string msg)>;
using DownloadProgressCallback = std::function<void(int totalCount, int currentCount, double progress)>;
using DownloadDoneCallback = std::function<void(int code, std::string msg, std::string result)>;
// nullptr when there is no texture.
using TextureCallback = std::function<void(std::shared_ptr<MaterialTexture> texture)>;

} // namespace KorvSDK::InAppPurchase
