#pragma once

#include "engine/core/Subscription.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace KorvSDK {
class KorvBannerView;
class KorvInterstitialAd;
class KorvNativeAd;
class KorvPromoAd;
class KorvRewardVideoAd;
} // namespace KorvSDK

namespace KestroCat::Samples {

// The advertising demonstration: one button per advert kind of the ad SDK's facades, over
// whichever platform objects the build binds (the desktop sandbox, or the phone's SDK). A tap
// shows a loaded advert, or loads the kind and shows it as soon as it is loaded; a tap on a banner
// or native advert that is up takes it away. Each kind's newest event stands next to its button and every
// event joins the log as it arrives.
class AdvertDemo : public Engine::Component {
    KC_COMPONENT(AdvertDemo)

public:
    enum Kind {
        Rewarded,
        Interstitial,
        BannerTop,
        BannerBottom,
        BannerAt,
        Native,
        Audio,
        Promotion,
        KindCount
    };

    static constexpr size_t LogLines = 11;

    // The placement every kind asks for; set before the scene is entered. Main thread.
    static void Configure(std::string placementId);

    // The kind's name as the log writes it ("Rewarded video").
    static std::string KindName(Kind kind);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Tap(Kind kind);
    void Event(Kind kind, const std::string& event, const std::string& detail = "");
    // Listeners that log the localized `term` as the kind's event; a failure's adds its code and
    // message.
    std::function<void()> On(Kind kind, const char* term);
    std::function<void(int, const std::string&)> OnFailure(Kind kind, const char* term);
    void ConnectVideo();
    void ConnectInterstitial();
    std::shared_ptr<KorvSDK::KorvBannerView>& MakeBanner(Kind kind);
    void ConnectAudio();
    void ConnectPromotion();

    // Bound by the template, in Kind order.
    std::vector<Engine::Button*> _kindButtons;
    std::vector<Engine::Text*> _kindStates;
    Engine::Text* _logText = nullptr;

    bool _showWanted[KindCount] = {}; // tapped, to be shown once loaded
    std::shared_ptr<KorvSDK::KorvRewardVideoAd> _video;
    std::shared_ptr<KorvSDK::KorvInterstitialAd> _interstitial;
    std::shared_ptr<KorvSDK::KorvBannerView> _banners[3];
    bool _bannerUp[3] = {false, false, false};
    std::shared_ptr<KorvSDK::KorvNativeAd> _native;
    bool _nativeUp = false;
    bool _audioConnected = false; // the audio facade's events are class-wide
    std::shared_ptr<KorvSDK::KorvPromoAd> _promo;
    std::vector<Engine::Subscription> _subscriptions;
    std::deque<std::string> _log;
};

} // namespace KestroCat::Samples
