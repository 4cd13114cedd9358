#pragma once

#include "framework/net/socket/Common.h"
#include "framework/net/socket/MagnificentReceivePipe.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace KorvFramework::Socket {

class ClientConnectionState;

// A framed TCP client. Connect starts a receive thread (which connects, then reads frames)
// and a send thread (which writes everything queued in one go). Events reach the caller
// only through Tick, on the caller's thread. Both threads end when the connection closes;
// Disconnect and the destructor wait for them, but never for a name lookup, which runs on a
// thread of its own and is abandoned when the attempt ends.
class Client : public Common {
public:
    explicit Client(int maxMessageSize);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    int SendQueueLimit = 10000;
    int ReceiveQueueLimit = 10000;

    std::function<void()> OnConnected;
    // The bytes are valid only during the call; time is the arrival in Unix milliseconds.
    std::function<void(std::string_view bytes, int64_t time)> OnData;
    std::function<void()> OnDisconnected;

    void Connect(const std::string& ip, int port);
    void Disconnect();
    // Safe from any thread.
    bool Send(std::string_view bytes);
    // Delivers up to processLimit queued events; returns how many are still queued. An event is
    // removed before its handler runs; what a handler throws is logged and ends that event only.
    int Tick(int processLimit, const std::function<bool()>& checkEnabled = {});

    bool Connected() const;
    bool Connecting() const;
    int ReceivePipeCount() const;

private:
    std::shared_ptr<ClientConnectionState> CurrentState() const;
    void Deliver(const MagnificentReceivePipe::Taken& entry);
    void JoinReceiveThread();

    mutable std::mutex _stateMutex;
    std::shared_ptr<ClientConnectionState> _state;
    std::thread _receiveThread;
    uint64_t _generation = 0;
};

} // namespace KorvFramework::Socket
