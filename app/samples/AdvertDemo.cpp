/*
 * Turns taps on a row of buttons into load, show and hide calls on the ad SDK, and turns the SDK's
 * callbacks into status texts and a short log. Tap is the entry point: it connects the kind's
 * facade on first use and asks for a load, and the listener for the finished load carries on to
 * the showing. The flags for wanted and visible adverts link a tap to the callbacks that come
 * later. Listeners capture the component itself, so their subscriptions are collected in one list
 * and dropped when it is destroyed. Configure has to run before the first tap, because the
 * placement is empty until then.
 */
#include "app/samples/AdvertDemo.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/screens/ScreenUtil.h"
#include "sdk/ads/KorvAudioAd.h"
#include "sdk/ads/KorvBannerPosition.h"
#include "sdk/ads/KorvBannerView.h"
#include "sdk/ads/KorvInterstitialAd.h"
#include "sdk/ads/KorvMobiTemplate.h"
#include "sdk/ads/KorvNativeAd.h"
#include "sdk/ads/KorvPromoAd.h"
#include "sdk/ads/KorvRewardVideoAd.h"

#include <utility>

#include <fmt/format.h>

namespace KestroCat::Samples {

namespace {

using KorvFramework::Extensions::LocalizationExtension;
using Panel::ScreenUtil;

// One string shared by the whole process, created on first use, so it can be set before a
// component exists.
std::string& Placement() {
    static std::string placement;
    return placement;
}

// Indexed by Kind, so the order must follow the enum: BannerAt is 4 and finds the fifth term. The
// assertion below catches a missing or extra entry but not two swapped ones.
const char* const kKindTerms[] = {
    "AdvertDemo/Rewarded", "AdvertDemo/Interstitial", "AdvertDemo/BannerTop", "AdvertDemo/BannerBottom",
    "AdvertDemo/BannerAt", "AdvertDemo/Native",       "AdvertDemo/Audio",     "AdvertDemo/Promotion"};
static_assert(std::size(kKindTerms) == AdvertDemo::KindCount);

// Puts the message first and the code in brackets: code 3 with "no fill" gives "no fill (3)".
std::string Failure(int code, const std::string& message) {
    return fmt::format("{} ({})", code, message);
}

} // namespace

// Loads and shows of the other kinds read the placement afresh, but banners and the native advert
// are given it once, when they are created, so a later change does not reach those that already
// exist.
void AdvertDemo::Configure(std::string placementId) {
    Placement() = std::move(placementId);
}

// The kind must be below KindCount, which has no entry in the table.
std::string AdvertDemo::KindName(Kind kind) {
    return LocalizationExtension::Localization(kKindTerms[kind]);
}

void AdvertDemo::Start() {
    // The lists come from the template and may be shorter than the enum, so the loop ends at the
    // shorter one and the state text is checked separately.
    for (size_t i = 0; i < _kindButtons.size() && i < KindCount; ++i) {
        const auto kind = static_cast<Kind>(i);
        // The kind is captured by value because the listener runs long after the loop variable is
        // gone.
        ScreenUtil::Attach(
            _kindButtons[i], [this, kind] { Tap(kind); }, 0);
        if (i < _kindStates.size()) {
            ScreenUtil::SetText(_kindStates[i], LocalizationExtension::Localization("AdvertDemo/Idle"));
        }
    }
    ScreenUtil::SetText(_logText, "");
}

void AdvertDemo::OnDestroy() {
    // The adverts on screen belong to this scene: a banner left up would outlive it.
    for (int i = 0; i < 3; ++i) {
        if (_banners[i] && _bannerUp[i]) {
            _banners[i]->HideAd();
        }
    }
    if (_native && _nativeUp) {
        _native->HideNativeAd();
    }
    // The listeners hold a raw pointer to this component, so their subscriptions have to end with
    // it. This comes last, after the hide calls.
    _subscriptions.clear();
}

// Writes one event to two places: the kind's own state text, replacing the previous one, and the
// log shared by the kinds. With the event "Failed" and the detail "no fill (3)", both show
// "Failed: no fill (3)", the log line with the kind's name in front. A kind without a state text
// is still logged.
void AdvertDemo::Event(Kind kind, const std::string& event, const std::string& detail) {
    const std::string shown = detail.empty() ? event : event + ": " + detail;
    if (static_cast<size_t>(kind) < _kindStates.size()) {
        ScreenUtil::SetText(_kindStates[kind], shown);
    }
    _log.push_back(KindName(kind) + " · " + shown);
    // Keeps the newest LogLines entries: with a limit of 11, the twelfth event pushes out the
    // first.
    while (_log.size() > LogLines) {
        _log.pop_front();
    }
    std::string text;
    for (const std::string& line : _log) {
        // The text is empty only before the first line, so line breaks stand between entries and
        // not at the start.
        text += (text.empty() ? "" : "\n") + line;
    }
    ScreenUtil::SetText(_logText, text);
}

// Only the pointer to the term is captured, so it must outlive the subscription; the callers pass
// string literals. The term is localized when the event fires, so it follows the language in use
// at that moment.
std::function<void()> AdvertDemo::On(Kind kind, const char* term) {
    return [this, kind, term] { Event(kind, LocalizationExtension::Localization(term)); };
}

// The term needs the same lifetime as in On. The code and message go through Failure and become
// the detail of the event.
std::function<void(int, const std::string&)> AdvertDemo::OnFailure(Kind kind, const char* term) {
    return [this, kind, term](int code, const std::string& message) {
        Event(kind, LocalizationExtension::Localization(term), Failure(code, message));
    };
}

// Starts the action for one kind and returns without waiting for the advert; the rest happens in
// the listeners. The connect step comes first in each case, so the listeners are in place before a
// load or show can report anything.
void AdvertDemo::Tap(Kind kind) {
    const std::string& placement = Placement();
    const auto event = [this, kind](const char* term) {
        Event(kind, LocalizationExtension::Localization(term));
    };
    switch (kind) {
    case Rewarded:
        ConnectVideo();
        if (_video->IsRewardVideoAvailable(placement)) {
            _video->ShowRewardVideo(placement);
        } else {
            // Set before the load call, so that a success reported from within that call would
            // already find the wish.
            _showWanted[Rewarded] = true;
            event("AdvertDemo/Loading");
            _video->LoadRewardVideo(placement);
        }
        break;
    case Interstitial:
        ConnectInterstitial();
        if (_interstitial->IsInterstitialAvailable(placement)) {
            _interstitial->ShowInterstitial(placement);
        } else {
            _showWanted[Interstitial] = true;
            event("AdvertDemo/Loading");
            _interstitial->LoadInterstitial(placement);
        }
        break;
    case BannerTop:
    case BannerBottom:
    case BannerAt: {
        // The three banner kinds are consecutive in the enum, which makes the difference an index:
        // BannerAt gives 4 - 2 = 2, the last slot. A kind inserted between them would break this.
        const int slot = kind - BannerTop;
        auto& banner = MakeBanner(kind);
        // The flag is raised by the impression listener in MakeBanner and lowered here, so it
        // follows what was reported as shown, not what was requested.
        if (_bannerUp[slot]) {
            banner->HideAd();
            _bannerUp[slot] = false;
            event("AdvertDemo/Hidden");
        } else {
            event("AdvertDemo/Loading");
            banner->LoadAd();
        }
        break;
    }
    case Native:
        // Creation and subscription share this block, so later taps reuse the object and do not
        // add a second set of listeners.
        if (!_native) {
            _native =
                KorvSDK::KorvNativeAd::Create(placement, KorvSDK::KorvMobiTemplate::FEED, 60, 1464, 960);
            _subscriptions.push_back(_native->OnRequestFinish.Listen(
                [this](const KorvSDK::KorvEventPtr& result, const KorvSDK::QuibNativePtr& content) {
                    // One event reports both outcomes. A missing result or code 0 counts as
                    // loaded; another code is logged as a failure and returns before the show
                    // call.
                    if (result && result->getCode() != 0) {
                        Event(Native, LocalizationExtension::Localization("AdvertDemo/LoadFailed"),
                              Failure(result->getCode(), result->getMessage()));
                        return;
                    }
                    Event(Native, LocalizationExtension::Localization("AdvertDemo/Loaded"),
                          content ? content->getTitle() : "");
                    _native->ShowNativeAd();
                }));
            _subscriptions.push_back(_native->OnTemplateImpression.Listen([this] {
                // Raised at the impression, not at the show call, so the next tap hides the advert
                // only once it has been reported on screen.
                _nativeUp = true;
                Event(Native, LocalizationExtension::Localization("AdvertDemo/Impression"));
            }));
            _subscriptions.push_back(_native->OnTemplateClick.Listen(On(Native, "AdvertDemo/Clicked")));
            _subscriptions.push_back(_native->OnTemplateError.Listen(OnFailure(Native, "AdvertDemo/Error")));
        }
        if (_nativeUp) {
            _native->HideNativeAd();
            _nativeUp = false;
            event("AdvertDemo/Hidden");
        } else {
            event("AdvertDemo/Loading");
            _native->LoadNativeAd();
        }
        break;
    case Audio:
        ConnectAudio();
        event("AdvertDemo/Loading");
        KorvSDK::KorvAudioAd::GetInstance().StartFetch(placement);
        break;
    case Promotion:
        ConnectPromotion();
        event("AdvertDemo/Loading");
        _promo->Load(placement);
        break;
    // Not a real kind; it is listed so that the switch names every enumerator and needs no
    // default.
    case KindCount:
        break;
    }
}

// The pointer doubles as the mark that the listeners are in place. Without the early return each
// tap would subscribe again, and one SDK event would be logged several times.
void AdvertDemo::ConnectVideo() {
    if (_video) {
        return;
    }
    _video = KorvSDK::KorvRewardVideoAd::GetKorvRewardVideoAd();
    auto& v = *_video;
    _subscriptions.push_back(v.OnLoadSuccess.Listen([this](const KorvSDK::QuibVideoPtr&) {
        Event(Rewarded, LocalizationExtension::Localization("AdvertDemo/Loaded"));
        // After a showing the SDK may load the next video by itself: only a tap shows one.
        if (std::exchange(_showWanted[Rewarded], false)) {
            _video->ShowRewardVideo(Placement());
        }
    }));
    _subscriptions.push_back(v.OnLoadFailed.Listen(OnFailure(Rewarded, "AdvertDemo/LoadFailed")));
    _subscriptions.push_back(v.OnRewardedVideoStart.Listen(On(Rewarded, "AdvertDemo/Started")));
    _subscriptions.push_back(v.OnRewardedVideoPlaying.Listen(On(Rewarded, "AdvertDemo/Playing")));
    _subscriptions.push_back(v.OnRewardedVideoFinish.Listen(On(Rewarded, "AdvertDemo/Finished")));
    _subscriptions.push_back(v.OnRewardedVideoClick.Listen(On(Rewarded, "AdvertDemo/Clicked")));
    _subscriptions.push_back(v.OnRewardedVideoClose.Listen(On(Rewarded, "AdvertDemo/Closed")));
    _subscriptions.push_back(v.OnRewardedVideoRewarded.Listen([this](const std::string& amount) {
        Event(Rewarded, LocalizationExtension::Localization("AdvertDemo/Rewarded/Event"), amount);
    }));
    _subscriptions.push_back(v.OnRewardedVideoError.Listen(OnFailure(Rewarded, "AdvertDemo/Error")));
}

// Guarded like ConnectVideo, so the listeners are added once.
void AdvertDemo::ConnectInterstitial() {
    if (_interstitial) {
        return;
    }
    _interstitial = KorvSDK::KorvInterstitialAd::GetKorvInterstitialAd();
    auto& ad = *_interstitial;
    _subscriptions.push_back(ad.OnInterstitialLoadSuccess.Listen([this](const KorvSDK::QuibInterstitialPtr&) {
        Event(Interstitial, LocalizationExtension::Localization("AdvertDemo/Loaded"));
        // The exchange reads and clears the wish in one step, so one tap leads to at most one
        // showing from here, and a load that nobody tapped for is only logged.
        if (std::exchange(_showWanted[Interstitial], false)) {
            _interstitial->ShowInterstitial(Placement());
        }
    }));
    _subscriptions.push_back(
        ad.OnInterstitialLoadFailed.Listen(OnFailure(Interstitial, "AdvertDemo/LoadFailed")));
    _subscriptions.push_back(ad.OnInterstitialImpression.Listen(On(Interstitial, "AdvertDemo/Impression")));
    _subscriptions.push_back(ad.OnInterstitialClick.Listen(On(Interstitial, "AdvertDemo/Clicked")));
    _subscriptions.push_back(ad.OnInterstitialClose.Listen(On(Interstitial, "AdvertDemo/Closed")));
    _subscriptions.push_back(ad.OnInterstitialError.Listen(OnFailure(Interstitial, "AdvertDemo/Error")));
}

// Returns the slot's banner, creating and subscribing it on the first call for that kind. Only the
// three banner kinds may be passed, since the slot indexes an array of three. The result is a
// reference to the member, so it stays valid as long as the component.
std::shared_ptr<KorvSDK::KorvBannerView>& AdvertDemo::MakeBanner(Kind kind) {
    const int slot = kind - BannerTop;
    auto& banner = _banners[slot];
    if (banner) {
        return banner;
    }
    using KorvSDK::AdSize;
    using KorvSDK::KorvBannerPosition;
    switch (kind) {
    case BannerTop:
        banner = KorvSDK::KorvBannerView::Create(Placement(), AdSize::BANNER,
                                                 KorvBannerPosition::BANNER_POSITION_TOP_CENTER, 0, 0);
        break;
    case BannerBottom:
        banner = KorvSDK::KorvBannerView::Create(Placement(), AdSize::BANNER,
                                                 KorvBannerPosition::BANNER_POSITION_BOTTOM_CENTER, 0, 0);
        break;
    default:
        // Placed by x and y, over the top of the log.
        banner = KorvSDK::KorvBannerView::Create(Placement(), AdSize::BANNER, 60, 1290);
        break;
    }
    // The listener reaches the banner through its slot; capturing the shared pointer instead could
    // let the banner keep itself alive. Unlike video, no wish is checked: a loaded banner is shown
    // at once.
    _subscriptions.push_back(banner->OnAdLoaded.Listen([this, kind, slot](const KorvSDK::QuibBannerPtr&) {
        Event(kind, LocalizationExtension::Localization("AdvertDemo/Loaded"));
        _banners[slot]->ShowBannerAd();
    }));
    _subscriptions.push_back(banner->OnAdImpression.Listen([this, kind, slot] {
        _bannerUp[slot] = true;
        Event(kind, LocalizationExtension::Localization("AdvertDemo/Impression"));
    }));
    _subscriptions.push_back(banner->OnAdClick.Listen(On(kind, "AdvertDemo/Clicked")));
    _subscriptions.push_back(banner->OnAdError.Listen(OnFailure(kind, "AdvertDemo/Error")));
    return banner;
}

// There is no object pointer to test here, as the events belong to the class, so a flag keeps the
// listeners from being added twice. A successful fetch leads straight to Show.
void AdvertDemo::ConnectAudio() {
    if (_audioConnected) {
        return;
    }
    _audioConnected = true;
    using KorvSDK::KorvAudioAd;
    _subscriptions.push_back(KorvAudioAd::OnFetchSuccess.Listen([this] {
        Event(Audio, LocalizationExtension::Localization("AdvertDemo/Loaded"));
        KorvAudioAd::GetInstance().Show(Placement());
    }));
    _subscriptions.push_back(KorvAudioAd::OnFetchFailed.Listen(OnFailure(Audio, "AdvertDemo/LoadFailed")));
    _subscriptions.push_back(KorvAudioAd::OnImpression.Listen(On(Audio, "AdvertDemo/Impression")));
    _subscriptions.push_back(KorvAudioAd::OnClick.Listen(On(Audio, "AdvertDemo/Clicked")));
    _subscriptions.push_back(KorvAudioAd::OnReward.Listen(On(Audio, "AdvertDemo/Rewarded/Event")));
    _subscriptions.push_back(KorvAudioAd::OnClose.Listen(On(Audio, "AdvertDemo/Closed")));
    _subscriptions.push_back(KorvAudioAd::OnError.Listen(OnFailure(Audio, "AdvertDemo/Error")));
}

// A promotion takes one step more than the other kinds: a successful load asks for the advert to
// be cached, and only the cached event leads to the impression and its log entry, with the title
// as detail.
void AdvertDemo::ConnectPromotion() {
    if (_promo) {
        return;
    }
    _promo = KorvSDK::KorvPromoAd::GetAd();
    _subscriptions.push_back(_promo->OnLoadSuccess.Listen([this] {
        Event(Promotion, LocalizationExtension::Localization("AdvertDemo/Loaded"));
        _promo->CacheCurAd(Placement());
    }));
    _subscriptions.push_back(_promo->OnLoadFailed.Listen(OnFailure(Promotion, "AdvertDemo/LoadFailed")));
    _subscriptions.push_back(_promo->OnAdCached.Listen([this](const std::string& placementId) {
        // A cached promotion is on screen once the game tracks its impression.
        _promo->TrackImpression(placementId);
        Event(Promotion, LocalizationExtension::Localization("AdvertDemo/Impression"),
              _promo->Title(placementId));
    }));
}

// The quoted names are the ones exposed for binding, separate from the member names. Both lists
// must be filled in Kind order, because Start and Event index them by kind.
KC_COMPONENT_FIELDS(AdvertDemo) {
    type.Field("kindButtons", &AdvertDemo::_kindButtons);
    type.Field("kindStates", &AdvertDemo::_kindStates);
    type.Field("logText", &AdvertDemo::_logText);
}
KC_REGISTER_ROOT_COMPONENT(AdvertDemo);

} // namespace KestroCat::Samples
