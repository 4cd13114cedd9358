#include "sdk/ads/standalone/StandalonePromoAds.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "framework/util/Settings.h"
#include "sdk/ads/KorvConfig.h"

#include <SDL.h>

namespace KorvSDK::Standalone {

StandalonePromoAds::StandalonePromoAds(std::string videoUrl, std::string clickUrl, UrlOpener opener)
    : _videoUrl(std::move(videoUrl)), _clickUrl(std::move(clickUrl)), _opener(std::move(opener)) {
    if (!_opener) {
        _opener = [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) {
                Engine::Log::Warning("cannot open {}: {}", url, SDL_GetError());
            }
        };
    }
}

std::shared_ptr<StandalonePromoAds> StandalonePromoAds::FromSettings() {
    std::string video;
    std::string click;
    try {
        KorvFramework::Utility::Settings::LoadOptions options;
        options.defaultsFiles = {KorvConfig::DefaultsFile(Engine::Assets::Root())};
        KorvFramework::Utility::Settings settings = KorvFramework::Utility::Settings::Load(options);
        video = settings.TryGetString("ads.standalone_promo_video_url").value_or("");
        click = settings.TryGetString("ads.standalone_promo_click_url").value_or("");
    } catch (const std::exception& error) {
        Engine::Log::Error("standalone promotion settings could not be loaded: {}", error.what());
    }
    return std::make_shared<StandalonePromoAds>(std::move(video), std::move(click));
}

void StandalonePromoAds::Load(const std::string& placementId, LoadSuccess success, LoadFailure) {
    _loaded.insert(placementId);
    if (success) {
        success();
    }
}

void StandalonePromoAds::CacheCurAd(const std::string& placementId) {
    OnAdFetched.Invoke(kInfo, placementId);
}

void StandalonePromoAds::Click(const std::string&) {
    if (!_clickUrl.empty()) {
        _opener(_clickUrl);
    }
}

} // namespace KorvSDK::Standalone
