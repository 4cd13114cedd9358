#pragma once

namespace KestroCat::Analytics {

// Social SDK start only. The desktop build records the start in the analytics event log;
// without a configured app id nothing starts. Main thread.
class FacebookHelper {
public:
    FacebookHelper() = delete;

    static void Init();
};

} // namespace KestroCat::Analytics
