/*
 * Puts one shared facade in front of the platform's audio adverts. Calls are logged and passed
 * down to _client; events come back from it, are logged on the thread that delivers them and are
 * then handed to the main thread, where the class-wide lists are raised and isShowing changes.
 * Without a client the calls do nothing but log, and no advert counts as available.
 */
#include "sdk/ads/KorvAudioAd.h"

#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/KorvUtil.h"
#include "sdk/common/ThreadUtil.h"

#include <fmt/format.h>

namespace KorvSDK {

namespace {

// Holds the single instance for both GetInstance and ResetForTesting; it is empty until first use
// and again after a reset.
std::unique_ptr<KorvAudioAd>& AudioAdSlot() {
    static std::unique_ptr<KorvAudioAd> instance;
    return instance;
}

} // namespace

KorvAudioAd::KorvAudioAd(std::shared_ptr<IAudioAd> client) : _client(std::move(client)) {}

KorvAudioAd& KorvAudioAd::GetInstance() {
    std::unique_ptr<KorvAudioAd>& instance = AudioAdSlot();
    if (!instance) {
        AdsPlatform platform = AdsPlatform::Current();
        // The factory is tested first because calling an empty std::function throws. It may itself
        // answer null, which Connect and the calls below allow for.
        instance.reset(new KorvAudioAd(platform.audio ? platform.audio() : nullptr));
        // Runs once per instance; subscribing the same client again would raise each event twice.
        instance->Connect();
    }
    return *instance;
}

void KorvAudioAd::ResetForTesting() {
    AudioAdSlot().reset();
    isShowing = false;
    // The lists belong to the class and outlive the instance, so they are emptied by hand. These
    // five share one type and fit one loop; the two that carry a code and a message do not.
    for (auto* list : {&OnFetchSuccess, &OnImpression, &OnClick, &OnReward, &OnClose}) {
        list->Clear();
    }
    OnFetchFailed.Clear();
    OnError.Clear();
}

void KorvAudioAd::Connect() {
    if (!_client) {
        return;
    }
    // The handlers reach only class-wide state, so they stay valid whatever happens to this object.
    _client->OnFetchSuccess.Subscribe([] {
        KorvUtil::Log("AudioAd OnFetchSuccess.");
        ThreadUtil::RunOnMainThread([] { OnFetchSuccess.Invoke(); });
    });
    _client->OnFetchFailed.Subscribe([](int code, std::string msg) {
        KorvUtil::LogError(fmt::format("AudioAd OnFetchFailed. code:{}, msg:{}", code, msg));
        // The task takes its own copies of code and msg, since it may run after this handler has
        // returned.
        ThreadUtil::RunOnMainThread([code, msg] { OnFetchFailed.Invoke(code, msg); });
    });
    _client->OnImpression.Subscribe([] {
        KorvUtil::Log("AudioAd OnImpression.");
        ThreadUtil::RunOnMainThread([] {
            // Set before the listeners run, so they already see the advert as showing.
            isShowing = true;
            OnImpression.Invoke();
        });
    });
    _client->OnClick.Subscribe([] {
        KorvUtil::Log("AudioAd OnClick.");
        ThreadUtil::RunOnMainThread([] { OnClick.Invoke(); });
    });
    _client->OnError.Subscribe([](int code, std::string msg) {
        KorvUtil::LogError(fmt::format("AudioAd OnError. code:{}, msg:{}", code, msg));
        ThreadUtil::RunOnMainThread([code, msg] {
            // After an impression, an error with code 3 clears the flag, while code -1 leaves it
            // true. Listeners get OnError in both cases.
            if (code != -1) {
                isShowing = false;
            }
            OnError.Invoke(code, msg);
        });
    });
    _client->OnReward.Subscribe([] {
        KorvUtil::Log("AudioAd OnReward");
        // A reward leaves isShowing as it is; the flag falls on close or on an error other than
        // -1.
        ThreadUtil::RunOnMainThread([] { OnReward.Invoke(); });
    });
    _client->OnClose.Subscribe([] {
        KorvUtil::Log("AudioAd Close");
        ThreadUtil::RunOnMainThread([] {
            // Cleared first, so a listener that checks isShowing finds it false.
            isShowing = false;
            OnClose.Invoke();
        });
    });
}

void KorvAudioAd::StartFetch(const std::string& placementId) {
    KorvUtil::Log("audio ad start fetch " + placementId);
    if (_client) {
        _client->StartFetch(placementId);
    }
}

void KorvAudioAd::Show(const std::string& placementId) {
    // Also guards the call through _client below, because IsAvailable is false when there is no
    // client.
    if (!IsAvailable(placementId)) {
        KorvUtil::Log("audio ad could not show casue not available. " + placementId);
        return;
    }
    KorvUtil::Log("audio ad show " + placementId);
    _client->Show(placementId);
}

void KorvAudioAd::Pause(const std::string& placementId) {
    KorvUtil::Log("audio ad pause " + placementId);
    if (_client) {
        _client->Pause(placementId);
    }
}

void KorvAudioAd::Resume(const std::string& placementId) {
    KorvUtil::Log("audio ad resume " + placementId);
    if (_client) {
        _client->Resume(placementId);
    }
}

bool KorvAudioAd::IsAvailable(const std::string& placementId) {
    // Without a client the right side is not evaluated. The result is logged on each query, so
    // Show writes this line too.
    bool available = _client && _client->IsAvailable(placementId);
    KorvUtil::Log(fmt::format("{} audio ad isAvailable: {}", placementId, available));
    return available;
}

void KorvAudioAd::SetTritonConfig(const std::string& host, const std::string& stationId,
                                  const std::optional<TritonExtra>& extra) {
    // The log line names the host and station but not whether extra was given.
    KorvUtil::Log("AudioAds SetTritionConfig. host:" + host + ", stationId:" + stationId);
    if (_client) {
        _client->SetTritonConfig(host, stationId, extra);
    }
}

} // namespace KorvSDK
