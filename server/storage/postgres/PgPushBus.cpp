/*
 * Carries pushes between server instances over PostgreSQL notifications. Publish packs the
 * messages into one JSON text and sends it from the caller's thread, while a background thread
 * polls the second connection and hands what other instances sent to the deliver callback. The two
 * connections keep the sides apart: a mutex guards the publishing one, and once the thread runs
 * only the loop touches the listening one. Delivery is best effort, since failures are logged and
 * nothing is sent again.
 */
#include "server/storage/postgres/PgPushBus.h"

#include "server/RandomToken.h"
#include "server/storage/postgres/PgConnection.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include <spdlog/spdlog.h>

namespace KestroCatServer::Postgres {

namespace {

// PostgreSQL by default takes only payloads shorter than 8000 bytes.
constexpr size_t MaxPayload = 7999;
constexpr int PollMs = 100;

} // namespace

PgPushBus::PgPushBus(const std::string& uri, const std::optional<std::string>& password, Deliver deliver)
    : _deliver(std::move(deliver)), _instance(RandomToken::Hex(8)),
      _publisher(std::make_unique<PgConnection>(uri, password)),
      _listener(std::make_unique<PgConnection>(uri, password)) {
    // Runs before the thread starts, so a failure reaches the constructor's caller.
    _listener->Exec(std::string("LISTEN ") + Channel);
    _thread = std::thread([this] { ListenLoop(); });
}

PgPushBus::~PgPushBus() {
    Stop();
}

void PgPushBus::Stop() {
    _stopping = true;
    // After the first join the thread is no longer joinable, so the destructor may call Stop
    // again.
    if (_thread.joinable()) {
        _thread.join();
    }
}

void PgPushBus::Publish(const std::string& unionId, const Messages& messages) {
    nlohmann::json texts = nlohmann::json::array();
    for (const auto& message : messages) {
        texts.push_back(KestroCat::Protocol::EncodeServerMessage(message));
    }
    const std::string payload = nlohmann::json{{"i", _instance}, {"u", unionId}, {"m", texts}}.dump();
    if (payload.size() > MaxPayload) {
        spdlog::warn("push of {} bytes is too large for the bus; not sent to other instances",
                     payload.size());
        return;
    }
    std::lock_guard lock(_publishMutex);
    try {
        if (!_publisher->Ok()) {
            _publisher->Reconnect();
        }
        _publisher->Run("SELECT pg_notify($1, $2)", PgParams().Add(std::string(Channel)).Add(payload));
    } catch (const std::exception& e) {
        spdlog::warn("push not sent to other instances: {}", e.what());
    }
}

void PgPushBus::ListenLoop() {
    while (!_stopping) {
        std::vector<std::string> payloads;
        try {
            // LISTEN belongs to the session, so a new connection must repeat it; notifications
            // sent in between are lost.
            if (!_listener->Ok()) {
                _listener->Reconnect();
                _listener->Exec(std::string("LISTEN ") + Channel);
                spdlog::info("push bus listening again");
            }
            payloads = _listener->WaitNotifications(PollMs);
        } catch (const std::exception& e) {
            spdlog::warn("push bus: {}", e.what());
            // Waits about a second in ten steps, so that Stop is not held up for the whole pause.
            for (int i = 0; i < 10 && !_stopping; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
            }
            continue;
        }
        for (const auto& payload : payloads) {
            try {
                const auto root = nlohmann::json::parse(payload);
                if (root.at("i").get<std::string>() == _instance) {
                    continue;
                }
                // Everything is decoded before delivery, so one bad text drops the whole
                // notification instead of delivering half.
                Messages messages;
                for (const auto& text : root.at("m")) {
                    messages.push_back(KestroCat::Protocol::DecodeServerMessage(text.get<std::string>()));
                }
                _deliver(root.at("u").get<std::string>(), messages);
            } catch (const std::exception& e) {
                spdlog::warn("push bus: undecodable notification dropped: {}", e.what());
            }
        }
    }
}

} // namespace KestroCatServer::Postgres
