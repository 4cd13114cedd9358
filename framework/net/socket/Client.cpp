/*
 * Runs one framed TCP connection on two threads and hands its events to the thread that calls
 * Tick. Connect publishes a fresh state object and starts a receive thread, which opens the
 * socket, starts the send thread and turns incoming frames into receive pipe entries. Send queues
 * a message in the send pipe and signals the send thread, which writes out everything waiting.
 * Teardown belongs to the receive thread, which joins the send thread before it releases the
 * socket. Disconnect only closes the state and waits for that to finish.
 */
#include "framework/net/socket/Client.h"

#include "framework/net/socket/ClientConnectionState.h"
#include "framework/net/socket/Log.h"
#include "framework/net/socket/Utils.h"
#include "framework/net/socket/codec/FrameCodec.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>

namespace KorvFramework::Socket {

namespace {

constexpr int ClientConnectionId = 0;

// A copy of the client's settings taken in Connect, so the receive thread never reads the public
// fields while the caller changes them.
struct Settings {
    std::string ip;
    int port = 0;
    bool noDelay = true;
    int maxMessageSize = 0;
    int sendTimeout = 0;
    int receiveTimeout = 0;
    int receiveQueueLimit = 0;
    int connectTimeout = 0;
};

enum class ReadResult { Done, Closed, Failed };

const char* EventName(EventType type) {
    switch (type) {
    case EventType::Connected:
        return "Connected";
    case EventType::Data:
        return "Data";
    case EventType::Disconnected:
        return "Disconnected";
    }
    return "unknown";
}

// A stream may return fewer bytes than asked for, so this loops: for size 2, a first recv of 1
// byte is followed by a request for 1 more at buffer + 1. Closed leaves reason empty, even when
// the peer stops in the middle of a frame; only Failed fills it.
ReadResult ReadExactly(int fd, char* buffer, size_t size, std::string& reason) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::recv(fd, buffer + got, size - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n == 0) {
            return ReadResult::Closed;
        } else if (errno != EINTR) {
            // An expired receive timeout also lands here as EAGAIN, so a quiet peer ends the
            // connection when ReceiveTimeout is above 0.
            reason = std::strerror(errno);
            return ReadResult::Failed;
        }
    }
    return ReadResult::Done;
}

bool WriteAll(int fd, const char* data, size_t size, std::string& reason) {
    size_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a
        // SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // On a blocking socket these two codes mean that SO_SNDTIMEO ran out.
            reason =
                n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? "send timed out" : std::strerror(errno);
            return false;
        }
    }
    return true;
}

// 5250 ms becomes 5 s and 250000 us; 0 becomes a zero timeval, which the socket options take as no
// timeout.
timeval ToTimeval(int milliseconds) {
    timeval tv{};
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = (milliseconds % 1000) * 1000;
    return tv;
}

void ApplyOptions(int fd, const Settings& settings) {
    const int noDelay = settings.noDelay ? 1 : 0;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
    const timeval send = ToTimeval(settings.sendTimeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof(send));
    const timeval receive = ToTimeval(settings.receiveTimeout);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof(receive));
}

// Each pass resets the signal, drains the pipe, then waits. A message queued after the drain has
// set the signal again, so the wait returns at once; resetting after the drain could lose that
// wake-up.
void SendLoop(const std::shared_ptr<ClientConnectionState>& state) {
    const int fd = state->Socket();
    std::vector<char> packet;
    size_t packetSize = 0;
    while (state->Connected()) {
        state->sendPending.Reset();
        // Checked after the reset: an interrupt that came before it is seen here, one that
        // comes after it sets the signal again and ends the wait below.
        if (state->stopSending.load(std::memory_order_acquire)) {
            break;
        }
        // The packet buffer keeps its largest size between passes, so packetSize, not
        // packet.size(), says how much to write.
        if (state->sendPipe.DequeueAndSerializeAll(packet, packetSize)) {
            std::string reason;
            if (!WriteAll(fd, packet.data(), packetSize, reason)) {
                Log::Info("Send: stream.Write exception: " + reason);
                break;
            }
        }
        state->sendPending.Wait();
    }
    // Shuts the socket down, which ends the receive thread's blocked recv and lets it run the
    // teardown.
    state->Close();
}

void ReceiveLoop(ClientConnectionState& state, const Settings& settings) {
    const int fd = state.Socket();
    const size_t limit = static_cast<size_t>(settings.maxMessageSize);
    char header[FrameCodec::HeaderSize];
    // Allocated once for the largest accepted frame; the limit check below keeps each read inside
    // it.
    std::vector<char> payload(FrameCodec::HeaderSize + limit);
    // Queued before the first read, so Connected comes ahead of any Data.
    state.receivePipe.Enqueue(ClientConnectionId, EventType::Connected, {}, Utils::GetCurrentTimestamp());
    std::string reason;
    while (true) {
        ReadResult result = ReadExactly(fd, header, sizeof(header), reason);
        if (result != ReadResult::Done) {
            break;
        }
        const size_t size = FrameCodec::ReadHeader(header);
        // The size comes from the peer and is checked before a payload byte is read. With a limit
        // of 16384, a frame of 16384 passes and one of 16385 ends the connection.
        if (size == 0 || size > limit) {
            Log::Warning(
                fmt::format("ReadMessageBlocking: possible header attack with a header of: {} bytes.", size));
            break;
        }
        result = ReadExactly(fd, payload.data(), size, reason);
        if (result != ReadResult::Done) {
            break;
        }
        state.receivePipe.Enqueue(ClientConnectionId, EventType::Data, std::string_view(payload.data(), size),
                                  Utils::GetCurrentTimestamp());
        // The count includes the event just queued and a Connected event not yet taken. What is
        // queued stays available to Tick after the disconnect.
        if (state.receivePipe.Count() >= static_cast<size_t>(settings.receiveQueueLimit)) {
            Log::Warning(fmt::format(
                "receivePipe reached limit of {0} for connectionId {1}. This can happen if network messages "
                "come in way faster than we manage to process them. Disconnecting this connection for load "
                "balancing.",
                settings.receiveQueueLimit, ClientConnectionId));
            break;
        }
    }
    // A read error after our own Close is the normal way out, not a failure to report.
    if (!reason.empty() && !state.Closing()) {
        Log::Info(fmt::format("ReceiveLoop: finished receive function for connectionId={} reason: {}",
                              ClientConnectionId, reason));
    }
}

// Owns the connection from connect to release. A failed connect takes the same teardown, so the
// caller then gets Disconnected without a Connected before it.
void ReceiveThreadFunction(std::shared_ptr<ClientConnectionState> state, Settings settings) {
    std::thread sendThread;
    try {
        const std::string failure = state->Open(settings.ip, settings.port, settings.connectTimeout);
        state->Connecting.store(false);
        if (!failure.empty()) {
            Log::Info(fmt::format("Client Recv: failed to connect to ip={} port={} reason={}", settings.ip,
                                  settings.port, failure));
        } else {
            ApplyOptions(state->Socket(), settings);
            // Must come before the send thread starts: SendLoop runs only while Connected and
            // would otherwise close the socket at once.
            state->SetConnected(true);
            sendThread = std::thread([state] {
                // An exception leaving a thread function would terminate the process.
                try {
                    SendLoop(state);
                } catch (const std::exception& e) {
                    Log::Error(fmt::format("SendLoop Exception: connectionId={} reason: {}",
                                           ClientConnectionId, e.what()));
                    state->Close();
                }
            });
            ReceiveLoop(*state, settings);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Client Recv Exception: ") + e.what());
    }
    // The teardown order matters. Clearing Connected makes Send refuse new messages, and
    // Disconnected then goes in behind all Data, since this thread is the only producer. The
    // interrupt wakes a waiting send thread and Close ends a blocked send, so the join can finish.
    // Release comes last, when no other thread uses the descriptor.
    state->SetConnected(false);
    state->receivePipe.Enqueue(ClientConnectionId, EventType::Disconnected, {}, Utils::GetCurrentTimestamp());
    state->InterruptSendThread();
    // Needed when Open throws and the store above is skipped; Connect would otherwise keep
    // refusing.
    state->Connecting.store(false);
    state->Close();
    if (sendThread.joinable()) {
        sendThread.join();
    }
    state->Release();
}

} // namespace

Client::Client(int maxMessageSize) : Common(maxMessageSize) {}

Client::~Client() {
    Disconnect();
}

// Returns without waiting for the connection; the outcome arrives as an event through Tick.
void Client::Connect(const std::string& ip, int port) {
    if (Connecting() || Connected()) {
        Log::Warning("Client.Connect: a connection already exists");
        return;
    }
    // The last attempt may be over while its thread is still joinable, and assigning to a joinable
    // std::thread terminates the process.
    JoinReceiveThread();
    // Each attempt gets empty pipes and fresh flags. Events of the previous attempt that were not
    // yet delivered are dropped with its state.
    auto state = std::make_shared<ClientConnectionState>();
    state->Connecting.store(true);
    {
        std::lock_guard lock(_stateMutex);
        _state = state;
        ++_generation;
    }
    Settings settings{ip,          port,           NoDelay,           MaxMessageSize,
                      SendTimeout, ReceiveTimeout, ReceiveQueueLimit, ConnectTimeout};
    _receiveThread = std::thread(ReceiveThreadFunction, std::move(state), std::move(settings));
}

// Blocks until both socket threads have ended. The state stays in place, so the Disconnected event
// queued during the wait can still be delivered by a later Tick.
void Client::Disconnect() {
    auto state = CurrentState();
    if (state) {
        state->Close();
    }
    JoinReceiveThread();
    std::lock_guard lock(_stateMutex);
    ++_generation;
}

void Client::JoinReceiveThread() {
    if (_receiveThread.joinable()) {
        _receiveThread.join();
    }
}

// True means the message was copied into the queue, not that it was written to the network.
bool Client::Send(std::string_view bytes) {
    auto state = CurrentState();
    if (!state || !state->Connected()) {
        Log::Warning("Client.Send: not connected!");
        return false;
    }
    if (bytes.size() > static_cast<size_t>(MaxMessageSize)) {
        Log::Error(fmt::format("Client.Send: message too big: {}. Limit: {}", bytes.size(), MaxMessageSize));
        return false;
    }
    if (bytes.empty()) {
        // A zero length header would make the peer drop the connection.
        Log::Error("Client.Send: message is empty");
        return false;
    }
    if (state->sendPipe.Count() >= static_cast<size_t>(SendQueueLimit)) {
        Log::Warning(
            fmt::format("Client.Send: sendPipe reached limit of {0}. This can happen if we call send "
                        "faster than the network can process messages. Disconnecting to avoid ever "
                        "growing memory & latency.",
                        SendQueueLimit));
        state->Close();
        return false;
    }
    // Queue first, signal second: the other way round, the send thread could wake, find nothing
    // and sleep again with the message waiting.
    state->sendPipe.Enqueue(bytes);
    state->sendPending.Set();
    return true;
}

int Client::Tick(int processLimit, const std::function<bool()>& checkEnabled) {
    // This reference keeps the state alive even if a handler calls Connect and replaces it.
    auto state = CurrentState();
    if (!state) {
        return 0;
    }
    uint64_t generation = 0;
    {
        std::lock_guard lock(_stateMutex);
        generation = _generation;
    }
    for (int i = 0; i < processLimit; ++i) {
        if (checkEnabled && !checkEnabled()) {
            break;
        }
        // Taken off the queue before it is delivered: a handler that throws must not see the
        // same event again at the next tick.
        MagnificentReceivePipe::Taken entry;
        if (!state->receivePipe.TryTake(entry)) {
            break;
        }
        try {
            Deliver(entry);
        } catch (const std::exception& e) {
            Log::Error(
                fmt::format("Client.Tick: the {} handler threw: {}", EventName(entry.eventType), e.what()));
        } catch (...) {
            Log::Error(fmt::format("Client.Tick: the {} handler threw a non-standard exception",
                                   EventName(entry.eventType)));
        }
        // Ends the life of the bytes OnData was given. It runs before the generation check, so the
        // buffer is returned even when delivery stops.
        state->receivePipe.Recycle(std::move(entry.data));
        // Taken only after the handler has returned: handlers may call Send or Disconnect, which
        // lock this same mutex.
        std::lock_guard lock(_stateMutex);
        // A handler that disconnected or reconnected this client ends the delivery.
        if (_generation != generation) {
            break;
        }
    }
    return static_cast<int>(state->receivePipe.Count());
}

// Each handler is copied before the call, so it may replace or clear its own member while it runs.
// An event without a handler is dropped.
void Client::Deliver(const MagnificentReceivePipe::Taken& entry) {
    switch (entry.eventType) {
    case EventType::Connected:
        if (auto callback = OnConnected) {
            callback();
        }
        break;
    case EventType::Data:
        if (auto callback = OnData) {
            callback(std::string_view(entry.data.data(), entry.data.size()), entry.time);
        }
        break;
    case EventType::Disconnected:
        if (auto callback = OnDisconnected) {
            callback();
        }
        break;
    }
}

bool Client::Connected() const {
    auto state = CurrentState();
    return state && state->Connected();
}

bool Client::Connecting() const {
    auto state = CurrentState();
    return state && state->Connecting.load();
}

int Client::ReceivePipeCount() const {
    auto state = CurrentState();
    return state ? static_cast<int>(state->receivePipe.Count()) : 0;
}

// The copy made under the lock lets callers use the state after the lock is gone, whatever Connect
// does meanwhile.
std::shared_ptr<ClientConnectionState> Client::CurrentState() const {
    std::lock_guard lock(_stateMutex);
    return _state;
}

} // namespace KorvFramework::Socket
