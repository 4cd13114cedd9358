/*
 * Talks to the game server over one blocking TCP connection and uses it to put a player's
 * equipment into a known state. Outgoing JSON is encoded with the key, framed and written whole;
 * incoming bytes collect in the decoder until a complete frame can be decoded and matched by its
 * type. The set-up routine sends one command at a time and waits for its answer before the next,
 * throwing when none comes.
 */
#include "tests/netfault/GamePeer.h"

#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "game/model/Equipment.h"
#include "game/model/UserInfo.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NetFaultTest {

using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::PayloadCodec;

GamePeer::GamePeer(const std::string& address, int port, std::string key) : _key(std::move(key)) {
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    // The address must be a numeric IPv4 one, since inet_pton resolves no host names.
    if (_fd < 0 || ::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1 ||
        ::connect(_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        // Read errno before close, which may overwrite it. The close is needed here because the
        // destructor doesn't run when a constructor throws.
        const std::string reason = std::strerror(errno);
        if (_fd >= 0) {
            ::close(_fd);
        }
        throw std::runtime_error("cannot connect to " + address + ":" + std::to_string(port) + ": " + reason);
    }
}

GamePeer::~GamePeer() {
    ::close(_fd);
}

void GamePeer::Send(const nlohmann::json& message) {
    std::string frame;
    FrameCodec::AppendFrame(frame, PayloadCodec::Encode(message.dump(), _key));
    size_t sent = 0;
    while (sent < frame.size()) {
        // MSG_NOSIGNAL turns a connection closed by the server into an error return; without it
        // SIGPIPE would end the whole test process.
        const ssize_t n = ::send(_fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n <= 0 && errno != EINTR) {
            throw std::runtime_error("send failed");
        }
        // A send may take only part of the frame, so the loop goes on from there; an interrupted
        // one adds nothing and is tried again.
        sent += n > 0 ? static_cast<size_t>(n) : 0;
    }
}

std::optional<nlohmann::json> GamePeer::ReceiveType(const std::string& type,
                                                    std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Frames already buffered are looked at before the deadline. Those of another type are
        // dropped for good, while frames behind the match stay for the next call.
        while (auto payload = _decoder.Next()) {
            auto message = nlohmann::json::parse(PayloadCodec::Decode(*payload, _key));
            if (message.value("type", "") == type) {
                return message;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd fd{_fd, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            // Covers both a timeout and an interrupted poll: the deadline check above decides
            // which ends the wait.
            continue;
        }
        char buffer[8192];
        const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return std::nullopt;
        }
        _decoder.Feed(buffer, static_cast<size_t>(n));
    }
}

void FillEverySlot(GamePeer& peer, const std::string& unionId) {
    const auto command = [&](const char* type) { return nlohmann::json{{"type", type}, {"from", unionId}}; };
    peer.Send(command("handshake"));
    const auto info = peer.ReceiveType("playerInfo");
    if (!info) {
        throw std::runtime_error("no playerInfo for the set-up");
    }
    std::set<int> worn;
    for (const auto& entry : KestroCat::Model::UserInfo::FromJson((*info)["body"]).EquipmentsStr) {
        if (entry != KestroCat::Model::UserInfo::EmptySlot) {
            worn.insert(static_cast<int>(KestroCat::Model::Equipment::ParseEquipment(entry).Slot()));
        }
    }
    constexpr size_t Slots = 12;
    for (int opened = 0; worn.size() < Slots; ++opened) {
        if (opened > 400) {
            throw std::runtime_error("the set-up opened 400 boxes and some slot is still empty");
        }
        peer.Send(command("openBox"));
        const auto box = peer.ReceiveType("openBox");
        if (!box) {
            throw std::runtime_error("no answer to openBox during the set-up (out of boxes?)");
        }
        const int slot = static_cast<int>(
            KestroCat::Model::Equipment::ParseEquipment((*box)["body"]["equipId"].get<std::string>()).Slot());
        // With 11 slots in the set, a piece for one of them is sold and the loop goes on; a piece
        // for the missing one is worn and ends it.
        const char* settle = worn.insert(slot).second ? "wear" : "sale";
        peer.Send(command(settle));
        if (!peer.ReceiveType(settle)) {
            throw std::runtime_error(std::string("no answer to ") + settle + " during the set-up");
        }
    }
}

} // namespace NetFaultTest
