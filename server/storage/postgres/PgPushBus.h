#pragma once

#include "server/net/PushBus.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace KestroCatServer::Postgres {

class PgConnection;

// The push bus over the game's PostgreSQL database (LISTEN/NOTIFY on one channel), so
// several instances need no second service. Each instance publishes on a connection of its
// own and listens on another; a notification carries the publishing instance's id, the
// player (empty for everyone) and the messages' wire texts, and an instance skips its own.
// A notification is at most 8000 bytes: a larger push is logged and not sent.
class PgPushBus final : public PushBus {
public:
    static constexpr const char* Channel = "kestrocat_push";

    // Connects both connections and starts listening; throws PgError when it cannot.
    PgPushBus(const std::string& uri, const std::optional<std::string>& password, Deliver deliver);
    ~PgPushBus() override;

    void Publish(const std::string& unionId, const Messages& messages) override;
    void Stop() override;

private:
    void ListenLoop();

    Deliver _deliver;
    const std::string _instance;
    std::mutex _publishMutex;
    std::unique_ptr<PgConnection> _publisher;
    std::unique_ptr<PgConnection> _listener;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

} // namespace KestroCatServer::Postgres
