/*
 * Blocks threads on a flag under one mutex; Wait leaves the flag set, so later calls pass at once
 * until Reset.
 */
#include "framework/net/socket/ManualResetEvent.h"

namespace KorvFramework::Socket {

void ManualResetEvent::Set() {
    {
        std::lock_guard lock(_mutex);
        _set = true;
    }
    _changed.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(_mutex);
    _set = false;
}

void ManualResetEvent::Wait() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _set; });
}

} // namespace KorvFramework::Socket
