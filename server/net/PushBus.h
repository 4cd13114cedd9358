#pragma once

#include "game/protocol/ServerMessage.h"

#include <functional>
#include <string>
#include <vector>

namespace KestroCatServer {

// Carries pushes between the instances of one game: a push that one instance causes for a
// player whose connection is on another one, and broadcasts to every connection everywhere.
// An implementation delivers what other instances published (never its own) through the
// Deliver it was made with, on a thread of its own. Pushes are not durable: what is
// published while an instance is down or cut off is not delivered to it.
class PushBus {
public:
    using Messages = std::vector<KestroCat::Protocol::ServerMessage>;
    // `unionId` empty: to every connection of the instance.
    using Deliver = std::function<void(const std::string& unionId, const Messages& messages)>;

    virtual ~PushBus() = default;

    // Hands the messages to the other instances; any thread; a failure is logged, not thrown.
    virtual void Publish(const std::string& unionId, const Messages& messages) = 0;
    // No deliveries after it returns. Idempotent.
    virtual void Stop() = 0;
};

} // namespace KestroCatServer
