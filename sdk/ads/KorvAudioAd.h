#pragma once

#include "sdk/ads/IAudioAd.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace KorvSDK {

// Audio adverts. Every platform event is logged where it arrives and raised on the main thread
// through the SDK's main-thread queue, so the events are class-wide and main-thread only.
class KorvAudioAd {
public:
    static KorvAudioAd& GetInstance();
    static void ResetForTesting();

    void StartFetch(const std::string& placementId);
    // Asks IsAvailable first and does not reach the platform when nothing is available.
    void Show(const std::string& placementId);
    void Pause(const std::string& placementId);
    void Resume(const std::string& placementId);
    bool IsAvailable(const std::string& placementId);
    void SetTritonConfig(const std::string& host, const std::string& stationId,
                         const std::optional<TritonExtra>& extra = std::nullopt);

    const std::shared_ptr<IAudioAd>& client() const { return _client; }

    // Main thread only: set by impression, cleared by close and by errors other than -1.
    static inline std::atomic<bool> isShowing{false};

    static inline Engine::CallbackList<> OnFetchSuccess;
    static inline Engine::CallbackList<int, std::string> OnFetchFailed;
    static inline Engine::CallbackList<> OnImpression;
    static inline Engine::CallbackList<> OnClick;
    static inline Engine::CallbackList<int, std::string> OnError;
    static inline Engine::CallbackList<> OnReward;
    static inline Engine::CallbackList<> OnClose;

private:
    explicit KorvAudioAd(std::shared_ptr<IAudioAd> client);
    void Connect();

    std::shared_ptr<IAudioAd> _client;
};

} // namespace KorvSDK
