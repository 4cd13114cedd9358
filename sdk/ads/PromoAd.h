#pragma once

#include "engine/core/CallbackList.h"
#include "sdk/ads/IPromoAdView.h"
#include "sdk/ads/KorvPromoAd.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvSDK {

// The one cross-promotion advert on screen. Main thread.
class PromoAd {
public:
    using ViewFactory = std::function<std::unique_ptr<IPromoAdView>()>;

    PromoAd() = delete;

    // Once; later calls do nothing, whatever the placement.
    static void Init(const std::string& placementId);
    // Asks for the current advert; it appears when the cached event for the placement arrives.
    static void Show(const std::string& placementId);
    static bool IsAvailable(const std::string& placementId);
    static void Hide();

    static bool inited() { return _inited; }
    static bool isShow() { return _isShow; }
    // How Init builds the on-screen object; without one the advert keeps its state but draws nothing.
    static void SetViewFactory(ViewFactory factory) { _viewFactory = std::move(factory); }
    static void ResetForTesting();

    static inline Engine::CallbackList<std::string> OnLoadSuccess;
    static inline Engine::CallbackList<std::string, int, std::string> OnLoadFailed;
    static inline Engine::CallbackList<std::string> OnAdFetched;
    static inline Engine::CallbackList<std::string, std::string> ShowFailed;
    static inline Engine::CallbackList<std::string> OnShow;

private:
    static void ShowNow(const std::string& placementId);

    inline static bool _inited = false;
    inline static bool _isShow = false;
    inline static std::string _placementId;
    inline static std::shared_ptr<KorvPromoAd> _promoAd;
    inline static std::unique_ptr<IPromoAdView> _view;
    inline static ViewFactory _viewFactory;
};

} // namespace KorvSDK
