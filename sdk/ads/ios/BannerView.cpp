/*
 * Forwards banner requests to a table of native functions and turns native callbacks into events
 * on the matching object. A numeric handle links the two sides: Create registers it and passes it
 * over, later requests repeat it, and each callback resolves it before raising an event. Because
 * the target is looked up per callback, several banners can share one static callback table.
 */
#include "sdk/ads/ios/BannerView.h"

#include "engine/platform/ios/NativeString.h"
#include "engine/platform/ios/NativeTable.h"
#include "sdk/ads/ios/IOSAdsNative.h"

namespace KorvSDK::iOS {

using Engine::Ios::HandleTable;
using Engine::Ios::NativeString;
using Native = Engine::Ios::NativeTable<IOSAdsNative>;

namespace {

const BannerCallbacks& BannerEntryPoints() {
    // Filled by position, so the order must follow BannerCallbacks. Static storage keeps the
    // address valid after Create returns.
    static const BannerCallbacks callbacks{
        &BannerView::OnBannerAdImpressionCallBack,
        &BannerView::OnBannerAdClickCallBack,
        &BannerView::OnBannerAdErrorCallBack,
        &BannerView::OnBannerAdLoadedCallBack,
    };
    return callbacks;
}

} // namespace

std::shared_ptr<BannerView> BannerView::Create(BannerSettings settings) {
    std::shared_ptr<BannerView> banner(new BannerView(std::move(settings)));
    banner->_client = HandleTable::Register(banner);
    // The parameter was moved from above, so the values must come from the member.
    const BannerSettings& s = banner->_settings;
    // Installed before the native banner exists, so its earliest event already has somewhere to
    // land.
    Native::Call(&IOSAdsNative::setBannerCallbacks, &BannerEntryPoints());
    Native::Call(&IOSAdsNative::createBanner, banner->_client, s.adUnitId.c_str(), s.size.width,
                 s.size.height, s.x, s.y, s.fixedPos, s.offsetX, s.offsetY);
    return banner;
}

BannerView::~BannerView() {
    Native::Call(&IOSAdsNative::destroyBanner, _client);
    // Released last, so the handle is still registered while the native side is told to destroy
    // the banner.
    HandleTable::Release(_client);
}

void BannerView::LoadAd() {
    Native::Call(&IOSAdsNative::loadBanner, _client);
}
void BannerView::LoadFixedBannerAd() {
    // Without a fixed position the request is dropped silently; no error event is raised here.
    if (_settings.fixedPos != KorvBannerPosition::NONE) {
        Native::Call(&IOSAdsNative::loadFixedBanner, _client);
    }
}
void BannerView::LoadCachedBannerAd() {
    Native::Call(&IOSAdsNative::loadCachedBanner, _client);
}
bool BannerView::IsBannerAdAvailable() {
    return Native::CallOr(false, &IOSAdsNative::isBannerAvailable, _client);
}
void BannerView::ShowBannerAd() {
    Native::Call(&IOSAdsNative::showBanner, _client);
}
void BannerView::HideAd() {
    Native::Call(&IOSAdsNative::hideBanner, _client);
}
float BannerView::GetBannerYPosInPixel() {
    return Native::CallOr(0.0f, &IOSAdsNative::bannerYPosInPixel, _client);
}
void BannerView::AddTestAreaAtBottom() {
    Native::Call(&IOSAdsNative::addTestAreaAtBottom, _client);
}

void BannerView::OnBannerAdImpressionCallBack(Engine::Ios::NativeHandle handle) {
    // Holding the shared pointer keeps the banner alive while its handlers run, even if one of
    // them drops the last other reference.
    if (auto self = HandleTable::Resolve<BannerView>(handle)) {
        self->OnAdImpression.Invoke();
    }
}

void BannerView::OnBannerAdClickCallBack(Engine::Ios::NativeHandle handle) {
    if (auto self = HandleTable::Resolve<BannerView>(handle)) {
        self->OnAdClick.Invoke();
    }
}

void BannerView::OnBannerAdErrorCallBack(Engine::Ios::NativeHandle handle, int code, const char* message) {
    if (auto self = HandleTable::Resolve<BannerView>(handle)) {
        self->OnAdError.Invoke(code, NativeString::From(message));
    }
}

void BannerView::OnBannerAdLoadedCallBack(Engine::Ios::NativeHandle handle, const char* placementId) {
    if (auto self = HandleTable::Resolve<BannerView>(handle)) {
        auto banner = std::make_shared<QuibBanner>();
        banner->setPlacementId(NativeString::From(placementId));
        self->OnAdLoaded.Invoke(banner);
    }
}

} // namespace KorvSDK::iOS
