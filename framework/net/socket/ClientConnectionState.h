#pragma once

#include "framework/net/socket/ConnectionState.h"
#include "framework/net/socket/MagnificentReceivePipe.h"
#include "framework/net/socket/MagnificentSendPipe.h"
#include "framework/net/socket/ManualResetEvent.h"

#include <atomic>
#include <thread>

namespace KorvFramework::Socket {

// Everything one connection attempt of a Client shares between its threads. Both socket
// threads hold it by shared_ptr, so it outlives whichever side finishes last.
class ClientConnectionState : public ConnectionState {
public:
    MagnificentSendPipe sendPipe;
    ManualResetEvent sendPending;
    MagnificentReceivePipe receivePipe;
    std::atomic<bool> Connecting{false};
    std::atomic<bool> stopSending{false};

    // Wakes the send thread for good.
    void InterruptSendThread() {
        stopSending.store(true, std::memory_order_release);
        sendPending.Set();
    }
};

} // namespace KorvFramework::Socket
