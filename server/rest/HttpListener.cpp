#include "server/rest/HttpListener.h"

#include "game/protocol/RestPaths.h"
#include "server/ServerSettings.h"
#include "server/account/AccountService.h"
#include "server/rest/GameApi.h"

#include <chrono>

#include <httplib.h>
#include <spdlog/spdlog.h>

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
