#include "server/rest/HttpListener.h"

#include "game/protocol/RestPaths.h"
#include "server/ServerSettings.h"
#include "server/account/AccountService.h"
#include "server/rest/GameApi.h"

#include <chrono>

#include <httplib.h>
#include <netinet/in.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>

namespace KestroCatServer {

namespace {

constexpr const char* JsonType = "application/json";

void Answer(httplib::Response& response, const nlohmann::ordered_json& body) {
    response.set_content(body.dump(), JsonType);
}

} // namespace

HttpListener::HttpListener(const ServerSettings& settings, GameApi& api, AccountService& account)
    : _settings(settings), _api(api), _account(account) {}

HttpListener::~HttpListener() {
    Stop();
}

void HttpListener::Routes() {
    using AccountCall = nlohmann::ordered_json (AccountService::*)(const nlohmann::json&);
    auto account = [this](AccountCall call) {
        return [this, call](const httplib::Request& request, httplib::Response& response) {
            const auto body = nlohmann::json::parse(request.body, nullptr, false);
            if (body.is_discarded() || !body.is_object()) {
                Answer(response,
                       nlohmann::ordered_json{{"code", "1000"}, {"msg", "body must be a JSON object"}});
                return;
            }
            Answer(response, (_account.*call)(body));
        };
    };
    _server->Post(std::string(KestroCat::Protocol::RestPath::AccountRequestToken),
                  account(&AccountService::RequestToken));
    _server->Post(std::string(KestroCat::Protocol::RestPath::AccountDeviceLogin),
                  account(&AccountService::DeviceLogin));

    for (const auto& [path, route] : _api.Routes()) {
        _server->Post(path,
                      [this, path = path](const httplib::Request& request, httplib::Response& response) {
                          std::optional<std::string> atVo;
                          if (request.has_header("atVo")) {
                              atVo = request.get_header_value("atVo");
                          }
                          Answer(response, _api.Handle(path, atVo, request.body));
                      });
    }
    _server->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        // Path and status only: bodies carry tokens and signatures.
        spdlog::debug("http {} {} -> {}", request.method, request.path, response.status);
    });
    _server->set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                spdlog::error("http {} failed: {}", request.path, e.what());
            }
            response.status = 500;
            response.set_content(GameApi::Envelope(5000, "internal error", nullptr).dump(), JsonType);
        });
}

namespace {

// The packaged library listens with a queue of 5 connections: a burst of logins (one
// connection per request) then has its connection attempts dropped and retried a second
// later. Listening again on the bound socket lengthens the queue; only a listening socket of
// the bound port is touched.
void ListenWithLongQueue(int socket, int port) {
    int accepting = 0;
    socklen_t size = sizeof accepting;
    sockaddr_storage address{};
    socklen_t addressSize = sizeof address;
    if (socket < 0 || ::getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) != 0 || !accepting ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &addressSize) != 0) {
        spdlog::warn("http listener keeps the library's connection queue");
        return;
    }
    const int bound = address.ss_family == AF_INET6
                          ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                          : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (bound != port || ::listen(socket, SOMAXCONN) != 0) {
        spdlog::warn("http listener keeps the library's connection queue");
    }
}

} // namespace

int HttpListener::Start() {
    if (!_settings.tlsCert.empty()) {
        auto tls = std::make_unique<httplib::SSLServer>(_settings.tlsCert.c_str(), _settings.tlsKey.c_str());
        if (!tls->is_valid()) {
            throw std::runtime_error("server.tls_cert/server.tls_key: the certificate or key does not load");
        }
        _server = std::move(tls);
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    const int threads = _settings.httpThreads;
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // One request per connection: stop() waits for every kept-alive idle connection to time
    // out, so a client that keeps its connections (the game's REST client does) would hold
    // the shutdown for seconds. The game's REST calls are few; a connection each costs little.
    _server->set_keep_alive_max_count(1);
    Routes();

    // The socket the library listens on, to lengthen its queue once bound (see below).
    auto listening = std::make_shared<int>(-1);
    _server->set_socket_options([listening](int socket) {
        httplib::default_socket_options(socket);
        *listening = socket;
    });

    const auto& endpoint = _settings.httpListen;
    int port = endpoint.port;
    if (port == 0) {
        port = _server->bind_to_any_port(endpoint.host.c_str());
        if (port < 0) {
            throw std::runtime_error("server.http_listen: cannot bind " + endpoint.host);
        }
    } else if (!_server->bind_to_port(endpoint.host.c_str(), port)) {
        throw std::runtime_error("server.http_listen: cannot bind " + endpoint.host + ":" +
                                 std::to_string(port));
    }
    ListenWithLongQueue(*listening, port);
    _thread = std::thread([server = _server.get()] { server->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs, so wait for it.
    for (int i = 0; i < 5000 && !_server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    spdlog::info("{} listening on {}:{}", _settings.tlsCert.empty() ? "http" : "https", endpoint.host, port);
    return port;
}

void HttpListener::Stop() {
    if (_server) {
        _server->stop();
    }
    if (_thread.joinable()) {
        _thread.join();
    }
}

} // namespace KestroCatServer
