/*
 * Serves a single administrative POST that broadcasts a server-update message through the PushHub
 * and reports how many connections it reached. Start binds on the caller's thread, so a bind
 * failure is thrown to the caller, and then listens on a thread of its own. Stop ends the
 * listening and joins that thread; the destructor calls it as well.
 */
#include "server/rest/AdminListener.h"

#include "game/protocol/ServerMessage.h"
#include "server/net/PushHub.h"

#include <nlohmann/json.hpp>

#include <httplib.h>
#include <spdlog/spdlog.h>

namespace KestroCatServer {

AdminListener::AdminListener(const Endpoint& listen, PushHub& pushes) : _listen(listen), _pushes(pushes) {}

AdminListener::~AdminListener() {
    Stop();
}

int AdminListener::Start() {
    _server = std::make_unique<httplib::Server>();
    // One pool thread, so requests are handled one after another.
    _server->new_task_queue = [] { return new httplib::ThreadPool(1); };
    // Answered before the body would be read: the push takes no parameters, and a POST
    // without a body and without a length ("curl -X POST") must not be refused for it.
    _server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (request.method != "POST" || request.path != "/admin/server-update") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        // Counts this instance's connections; those reached over the bus are not in the number.
        const size_t count = _pushes.Broadcast(
            {KestroCat::Protocol::Message<KestroCat::Protocol::MessageType::ServerUpdate>{}});
        spdlog::info("admin: serverUpdate pushed to {} connection(s)", count);
        response.set_content(nlohmann::json{{"connections", count}}.dump(), "application/json");
        return httplib::Server::HandlerResponse::Handled;
    });
    int port = _listen.port;
    // Port 0 lets the system pick a free port, and the picked one is logged and returned.
    if (port == 0) {
        port = _server->bind_to_any_port(_listen.host.c_str());
        if (port < 0) {
            throw std::runtime_error("server.admin_listen: cannot bind " + _listen.host);
        }
    } else if (!_server->bind_to_port(_listen.host.c_str(), port)) {
        throw std::runtime_error("server.admin_listen: cannot bind " + _listen.host + ":" +
                                 std::to_string(port));
    }
    _thread = std::thread([server = _server.get()] { server->listen_after_bind(); });
    // Gives the listening loop up to 5000 sleeps of 1 ms, about five seconds, to come up, so that
    // a Stop right after Start meets a running server.
    for (int i = 0; i < 5000 && !_server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    spdlog::info("admin listening on {}:{}", _listen.host, port);
    return port;
}

void AdminListener::Stop() {
    if (_server) {
        _server->stop();
    }
    // Not joinable if Start was never called or failed to bind, so Stop works in those cases too.
    if (_thread.joinable()) {
        _thread.join();
    }
}

} // namespace KestroCatServer
