#pragma once

namespace KestroCat::Manager {

// Starts the analytics services once per process; the entry object calls it during creation
// through its startup hook.
class InitHelper {
public:
    InitHelper() = delete;

    static void Init();
};

} // namespace KestroCat::Manager
