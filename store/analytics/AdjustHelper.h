#pragma once

namespace KestroCat::Analytics {

// Install attribution and the two one-time funnel events. The desktop build has no attribution
// SDK: the launch and each tracked event are lines of the analytics event log. Main thread.
class AdjustHelper {
public:
    AdjustHelper() = delete;

    // Per-device keys; "NO" once the event was sent.
    static constexpr const char* FirstStarGameKey = "FIRSTSTARGAME";
    static constexpr const char* FirstOpenBoxKey = "FIRSTOPENBOX";
    static constexpr const char* SentValue = "NO";

    // Launches attribution with the app token; without a valid one nothing starts and no event
    // is tracked.
    static void Init();
    // The first entry into the game and the first box opened: each sent at most once per
    // installation. An event whose token is not configured is not sent and stays due.
    static void TrackEnterStarGameEvent();
    static void TrackEnterOpenBoxEvent();

    // Forgets the flags read at first use, as a new process would (tests).
    static void ResetForTesting();
};

} // namespace KestroCat::Analytics
