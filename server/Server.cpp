/*
 * Builds the server's services in dependency order and takes them down again. Start opens the
 * storage, puts the game service on it, then adds the bus, the account service, the API and the
 * listeners, and last starts a thread that looks for regenerated boxes. Stop first ends the
 * sources of new work, then finishes the storage's queue, then destroys the objects in reverse
 * order. A failed Start goes through the same Stop, which is why members are tested for null
 * before use there.
 */
#include "server/Server.h"

#include "framework/util/SymmetricCipher.h"
#include "server/GameService.h"
#include "server/account/AccountService.h"
#include "server/net/SocketServer.h"
#include "server/rest/AdminListener.h"
#include "server/rest/GameApi.h"
#include "server/rest/HttpListener.h"
#include "server/storage/Storage.h"
#include "server/storage/postgres/PgPushBus.h"

#include <random>

#include <spdlog/spdlog.h>

namespace KestroCatServer {

Server::Server(ServerSettings settings, Clock clock, uint64_t seed)
    : _settings(std::move(settings)), _clock(std::move(clock)), _seed(seed) {
    // A seed of 0 asks for a random one, put together from two 32-bit draws; any other value is
    // passed on unchanged.
    if (_seed == 0) {
        _seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    }
}

Server::~Server() {
    Stop();
}

ServerPorts Server::Start() {
    // Before any thread of the server: TLS handshakes, digests and the socket's DES then fetch
    // from providers that are already loaded.
    KorvFramework::Utility::LoadCryptoProviders();
    // Tested outside the try block, so a second Start throws without stopping the server that is
    // running.
    if (_storage) {
        throw std::logic_error("server already started");
    }
    try {
        // The password file is read once, for the storage and the push bus alike.
        const std::optional<std::string> password =
            _settings.databaseUri.empty() ? std::nullopt : DatabasePassword(_settings);
        _storage = OpenStorage(_settings, password);
        _game = std::make_unique<GameService>(*_storage, _settings.rules, _clock, _seed);
        if (!_settings.databaseUri.empty()) {
            PushHub& hub = _game->Pushes();
            _bus = std::make_unique<Postgres::PgPushBus>(
                _settings.databaseUri, password,
                [&hub](const std::string& unionId, const PushBus::Messages& messages) {
                    // An empty id is a broadcast; any other id names one player.
                    unionId.empty() ? hub.BroadcastHere(messages) : hub.PushHere(unionId, messages);
                });
            hub.SetBus(_bus.get());
        }
        _account = std::make_unique<AccountService>(*_storage, _settings, _clock);
        _api = std::make_unique<GameApi>(*_game, *_account, *_storage, _settings);
        _http = std::make_unique<HttpListener>(_settings, *_api, *_account);
        _socket = std::make_unique<SocketServer>(*_game, _settings.transportKey, _settings.socketThreads,
                                                 std::chrono::seconds(_settings.idleTimeoutSeconds));
        ServerPorts ports;
        ports.http = _http->Start();
        ports.socket = _socket->Start(_settings.socketListen);
        if (_settings.adminListen) {
            _admin = std::make_unique<AdminListener>(*_settings.adminListen, _game->Pushes());
            ports.admin = _admin->Start();
        }
        _regenStopping = false;
        _regenThread = std::thread([this] {
            std::unique_lock lock(_regenMutex);
            // The lock is dropped during a look so that Stop can set the flag meanwhile. The
            // predicate is tested before each wait, so such a stop ends the loop without another
            // second's delay.
            while (!_regenWake.wait_for(lock, std::chrono::seconds(1), [this] { return _regenStopping; })) {
                lock.unlock();
                _game->PushRegeneratedBoxes();
                lock.lock();
            }
        });
        spdlog::info("database {}", _storage->Describe());
        return ports;
    } catch (...) {
        Stop();
        throw;
    }
}

void Server::Stop() {
    if (_regenThread.joinable()) {
        {
            std::lock_guard lock(_regenMutex);
            _regenStopping = true;
        }
        _regenWake.notify_all();
        // Joined first because the thread calls into _game, which is destroyed further down.
        _regenThread.join();
    }
    if (_admin) {
        _admin->Stop();
        _admin.reset();
    }
    if (_socket) {
        _socket->Stop();
    }
    if (_http) {
        _http->Stop();
    }
    if (_bus) {
        _bus->Stop();
        // The hub was given a raw pointer to the bus, so it is cleared before _bus is destroyed.
        // Start creates _bus after _game, so _game is set here.
        _game->Pushes().SetBus(nullptr);
    }
    // Finish the queued database work while the connections' io_contexts still exist: its
    // completions post there.
    if (_storage) {
        _storage->Stop();
    }
    _socket.reset();
    _http.reset();
    _api.reset();
    _account.reset();
    _bus.reset();
    _game.reset();
    if (_storage) {
        _storage.reset();
        spdlog::info("database closed");
    }
}

} // namespace KestroCatServer
