/*
 * Contract for one native advert. The calls take no arguments because the factory in AdsPlatform
 * is given the NativeSettings up front.
 */
#pragma once

#include "engine/core/CallbackList.h"
#include "sdk/ads/KorvEvent.h"
#include "sdk/ads/QuibNative.h"

namespace KorvSDK {

class IKorvNative {
public:
    virtual ~IKorvNative() = default;

    virtual void LoadNativeAd() = 0;
    virtual void ShowNativeAd() = 0;
    virtual void HideNativeAd() = 0;

    Engine::CallbackList<> OnTemplateImpression;
    Engine::CallbackList<> OnTemplateClick;
    Engine::CallbackList<int, std::string> OnTemplateError;
    // Handlers receive the event first and the advert second.
    Engine::CallbackList<KorvEventPtr, QuibNativePtr> OnRequestFinish;
};

} // namespace KorvSDK
