#pragma once

namespace KestroCat::Analytics {

// Install attribution. The desktop build has no attribution SDK: the start is recorded in the
// analytics event log.
class AdjustHelper {
public:
    AdjustHelper() = delete;

    static void Init();
};

} // namespace KestroCat::Analytics
