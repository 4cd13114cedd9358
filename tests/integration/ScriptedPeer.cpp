/*
 * Listens on a given address and serves one client on a background thread: it sends the opening
 * texts, then decodes each incoming frame, records its text and sends back what the script
 * returns. Push lets another thread send through the same connection. _mutex guards the recorded
 * texts and _sendMutex the outgoing bytes, while _stop ends the thread's polling loops.
 */
#include "ScriptedPeer.h"

#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/FrameDecoder.h"
#include "framework/net/socket/codec/PayloadCodec.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace IntegrationTests {

using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::FrameDecoder;
using KorvFramework::Socket::PayloadCodec;

ScriptedPeer::ScriptedPeer(std::string address, std::string key, Script script,
                           std::vector<std::string> onConnect)
    : _key(std::move(key)), _script(std::move(script)), _onConnect(std::move(onConnect)) {
    _listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Port 0 lets the system pick a free port, which getsockname reads back below for Port().
    addr.sin_port = 0;
    ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr);
    if (::bind(_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::listen(_listenFd, 4) != 0) {
        throw std::runtime_error("scripted peer could not listen on " + address);
    }
    socklen_t length = sizeof(addr);
    ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&addr), &length);
    _port = ntohs(addr.sin_port);
    // Started last, because Run uses the listening socket. A client may connect as soon as the
    // constructor returns, since the backlog holds it until accept.
    _thread = std::thread([this] { Run(); });
}

ScriptedPeer::~ScriptedPeer() {
    _stop = true;
    // Joined before the listening socket is closed, as Run may still be polling it.
    _thread.join();
    ::close(_listenFd);
}

std::vector<std::string> ScriptedPeer::Received() const {
    std::lock_guard lock(_mutex);
    return _received;
}

void ScriptedPeer::Push(const std::string& text) {
    // Without a connected client the text is dropped, not queued.
    if (const int fd = _clientFd.load(); fd >= 0) {
        SendText(fd, text);
    }
}

void ScriptedPeer::SendText(int fd, const std::string& text) {
    std::string frame;
    FrameCodec::AppendFrame(frame, PayloadCodec::Encode(text, _key));
    // Held until the whole frame is out, so a Push and a script answer cannot mix their bytes.
    std::lock_guard lock(_sendMutex);
    size_t sent = 0;
    while (sent < frame.size()) {
        // MSG_NOSIGNAL makes a closed connection return an error instead of raising SIGPIPE, which
        // would end the test process.
        const ssize_t n = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

void ScriptedPeer::Run() {
    int fd = -1;
    while (!_stop && fd < 0) {
        pollfd waiting{_listenFd, POLLIN, 0};
        // The 20 ms limit lets the loop notice _stop when nobody connects.
        if (::poll(&waiting, 1, 20) > 0) {
            fd = ::accept(_listenFd, nullptr, nullptr);
        }
    }
    if (fd < 0) {
        return;
    }
    _clientFd = fd;
    for (const auto& text : _onConnect) {
        SendText(fd, text);
    }
    FrameDecoder decoder;
    char buffer[4096];
    while (!_stop) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 20) <= 0) {
            continue;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            break;
        }
        decoder.Feed(buffer, static_cast<size_t>(n));
        // One read may hold several frames or only part of one, so everything complete is drained
        // before reading again.
        while (auto payload = decoder.Next()) {
            const std::string text = PayloadCodec::Decode(*payload, _key);
            {
                // Released before the script runs, so Received() is not blocked by the script or
                // by sending.
                std::lock_guard lock(_mutex);
                _received.push_back(text);
            }
            for (const auto& answer : _script(text)) {
                SendText(fd, answer);
            }
        }
    }
    _clientFd = -1;
    ::close(fd);
}

} // namespace IntegrationTests
