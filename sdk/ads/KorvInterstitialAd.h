#pragma once

#include "sdk/ads/IKorvInterstitialAd.h"

#include <memory>
#include <string>

namespace KorvSDK {

// Interstitial adverts. Events are raised on the thread the platform delivers them on.
class KorvInterstitialAd {
public:
    // A new facade with a new platform object on every call.
    static std::shared_ptr<KorvInterstitialAd> GetKorvInterstitialAd();
    static std::shared_ptr<KorvInterstitialAd> Create(std::shared_ptr<IKorvInterstitialAd> client);

    bool IsInterstitialAvailable(const std::string& placementId);
    void LoadInterstitial(const std::string& placementId);
    void ShowInterstitial(const std::string& placementId);
    void DestroyInterstitial(const std::string& placementId);

    const std::shared_ptr<IKorvInterstitialAd>& client() const { return _client; }

    Engine::CallbackList<int, std::string> OnInterstitialLoadFailed;
    Engine::CallbackList<int, std::string> OnInterstitialError;
    Engine::CallbackList<> OnInterstitialClick;
    Engine::CallbackList<> OnInterstitialImpression;
    Engine::CallbackList<> OnInterstitialClose;
    Engine::CallbackList<QuibInterstitialPtr> OnInterstitialLoadSuccess;

private:
    explicit KorvInterstitialAd(std::shared_ptr<IKorvInterstitialAd> client) : _client(std::move(client)) {}
    static void Connect(const std::shared_ptr<KorvInterstitialAd>& self);

    std::shared_ptr<IKorvInterstitialAd> _client;
};

} // namespace KorvSDK
