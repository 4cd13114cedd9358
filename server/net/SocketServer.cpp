/*
 * Accepts sockets on the first worker's thread and deals them out in turn to a fixed set of
 * workers, each one io_context run by one thread. A connection is created, started, closed and
 * dropped from its worker's map by functions posted to that worker, so the map needs no lock.
 * Start binds before it launches any thread; Stop closes the acceptor, then the connections, and
 * then joins the threads. Stop must not be called from a worker thread, since it waits for those
 * threads.
 */
#include "server/net/SocketServer.h"

#include "server/ServerSettings.h"
#include "server/net/Connection.h"

#include <asio.hpp>
#include <pthread.h>
#include <future>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include <spdlog/spdlog.h>

namespace KestroCatServer {

struct SocketServer::Worker {
    asio::io_context io{1};
    // The storage's answers to this thread's connections, many per post.
    std::shared_ptr<Mailbox> mailbox =
        Mailbox::Make([this](std::function<void()> fn) { asio::post(io, std::move(fn)); });
    // Owns the connections of this worker and is touched on the worker's thread; erasing an entry
    // gives up the server's share of that connection.
    std::unordered_map<Connection*, std::shared_ptr<Connection>> live;
    std::thread thread;
};

struct SocketServer::Io {
    std::vector<std::unique_ptr<Worker>> workers;
    // Without a guard, run() would return at once on a worker that has no connection yet, and its
    // thread would end.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    std::unique_ptr<asio::ip::tcp::acceptor> acceptor;
};

SocketServer::SocketServer(GameService& game, std::string transportKey, int threads,
                           std::chrono::milliseconds idleTimeout)
    : _game(game), _transportKey(std::move(transportKey)), _idleTimeout(idleTimeout),
      _io(std::make_unique<Io>()) {
    // At least one worker exists even for a thread count of 0 or less; Start uses the front one
    // and Accept takes a remainder by their number.
    for (int i = 0; i < std::max(1, threads); ++i) {
        _io->workers.push_back(std::make_unique<Worker>());
    }
}

SocketServer::~SocketServer() {
    Stop();
}

int SocketServer::Start(const Endpoint& endpoint) {
    auto& io = _io->workers.front()->io;
    const asio::ip::tcp::endpoint where(asio::ip::make_address(endpoint.host),
                                        static_cast<unsigned short>(endpoint.port));
    _io->acceptor = std::make_unique<asio::ip::tcp::acceptor>(io);
    try {
        _io->acceptor->open(where.protocol());
        _io->acceptor->set_option(asio::ip::tcp::acceptor::reuse_address(true));
        _io->acceptor->bind(where);
        _io->acceptor->listen(asio::socket_base::max_listen_connections);
    } catch (const std::system_error& e) {
        // The operator needs to know which address is taken, not only that one is.
        throw std::runtime_error("server.socket_listen: cannot bind " + endpoint.host + ":" +
                                 std::to_string(endpoint.port) + ": " + e.code().message());
    }
    // Read back from the socket, because a configured port of 0 lets the system choose one.
    const int port = _io->acceptor->local_endpoint().port();

    for (auto& worker : _io->workers) {
        _io->guards.push_back(asio::make_work_guard(worker->io));
        worker->thread = std::thread([w = worker.get()] {
            pthread_setname_np(pthread_self(), "kc-socket");
            w->io.run();
        });
    }
    _running = true;
    // Posted instead of called, so that the acceptor and _nextWorker are used on the first
    // worker's thread from here on.
    asio::post(io, [this] { Accept(); });
    spdlog::info("socket listening on {}:{}", endpoint.host, port);
    return port;
}

void SocketServer::Accept() {
    Worker& target = *_io->workers[_nextWorker];
    // Round robin: with three workers the sockets go to 0, 1, 2 and then 0 again.
    _nextWorker = (_nextWorker + 1) % _io->workers.size();
    _io->acceptor->async_accept(
        target.io, [this, &target](const asio::error_code& error, asio::ip::tcp::socket socket) {
            if (error) {
                // Closing the acceptor aborts a waiting accept, and that ends the chain; after
                // other errors the next accept is started.
                if (error != asio::error::operation_aborted) {
                    spdlog::warn("socket accept failed: {}", error.message());
                    Accept();
                }
                return;
            }
            // This handler runs on the acceptor's thread although the socket belongs to the
            // target's io_context, so the connection is built over there.
            asio::post(target.io, [this, &target, socket = std::move(socket)]() mutable {
                if (_stopping) {
                    return; // the socket closes as it goes out of scope
                }
                auto connection = std::make_shared<Connection>(std::move(socket), _game, _transportKey,
                                                               _idleTimeout, target.mailbox);
                // Entered before Start, so that a connection closing early is already in the map
                // when its erase runs.
                target.live.emplace(connection.get(), connection);
                connection->onClosed = [&target](Connection* closed) {
                    // Defer the erase: the connection may be inside one of its own handlers.
                    asio::post(target.io, [&target, closed] { target.live.erase(closed); });
                };
                connection->Start();
            });
            Accept();
        });
}

void SocketServer::Stop() {
    // Makes a second Stop harmless, as well as one after a Start that failed to bind.
    if (!_running) {
        return;
    }
    _running = false;
    _stopping = true;
    // Stop accepting first, on the acceptor's thread.
    std::promise<void> acceptorClosed;
    asio::post(_io->workers.front()->io, [this, &acceptorClosed] {
        asio::error_code ignored;
        _io->acceptor->close(ignored);
        acceptorClosed.set_value();
    });
    acceptorClosed.get_future().wait();
    // Then close every connection on its own thread, and let the threads run out.
    for (auto& worker : _io->workers) {
        asio::post(worker->io, [w = worker.get()] {
            auto live = std::move(w->live);
            for (auto& [raw, connection] : live) {
                // The map has been moved out and is dropped as a whole below, so no erase should
                // be posted for its entries.
                connection->onClosed = nullptr;
                connection->Close();
            }
        });
    }
    // With the guards gone, each run() returns once the closing functions posted above and the
    // remaining handlers are done.
    _io->guards.clear();
    for (auto& worker : _io->workers) {
        if (worker->thread.joinable()) {
            worker->thread.join();
        }
    }
    _io->acceptor.reset();
    spdlog::info("socket server stopped");
}

} // namespace KestroCatServer
