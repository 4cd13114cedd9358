/*
 * Runs an httplib server on a background thread and keeps a copy of each request that reaches a
 * handler added through OnPost or Answer, so a test can check what its client sent. Add the
 * handlers, call Start, then build addresses with Url, because the port is known only after
 * binding. Handlers record on the server's threads while the test reads, so both sides go through
 * one mutex and readers get copies.
 */
#pragma once

// A loopback HTTP(S) server for tests that talk to one: real sockets, port chosen by the system.
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace TestSupport {

// What the server saw of one request.
struct ReceivedRequest {
    std::string path;
    std::string body;
    std::string contentType;
    std::string atVo;
    std::string clientVo;
    // A missing header also reads as an empty string, so these flags tell absent from empty.
    bool hasAtVo = false;
    bool hasClientVo = false;
};

class TestHttpServer {
public:
    static constexpr const char* Host = "127.0.0.1";

    explicit TestHttpServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : _server(std::move(server)) {}
    ~TestHttpServer() { Stop(); }

    httplib::Server& Http() { return *_server; }

    // Records every request, then lets `handler` answer it.
    void OnPost(const std::string& path,
                std::function<void(const httplib::Request&, httplib::Response&)> handler) {
        // Recording comes first, so a client that has its answer can count on the request being in
        // Requests().
        _server->Post(path, [this, handler](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            handler(request, response);
        });
    }
    // Answers `path` with a fixed JSON text.
    void Answer(const std::string& path, std::string json, int status = 200) {
        OnPost(path, [json, status](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(json, "application/json");
        });
    }

    void Start() {
        // Binding on the caller's thread sets the port before Start returns and lets a failure
        // throw to the test.
        _port = _server->bind_to_any_port(Host);
        if (_port <= 0) {
            throw std::runtime_error("test server could not bind");
        }
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // Waits for the listen loop, since httplib's stop() does nothing before it runs and the
        // join in Stop would then hang.
        while (!_server->is_running()) {
            std::this_thread::yield();
        }
    }
    void Stop() {
        // False before Start and after a first Stop, so the destructor may repeat an explicit
        // Stop.
        if (_thread.joinable()) {
            _server->stop();
            _thread.join();
        }
    }

    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://" + Host + ":" + std::to_string(_port) + path;
    }

    std::vector<ReceivedRequest> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    size_t RequestCount() const {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }

private:
    void Record(const httplib::Request& request) {
        ReceivedRequest seen;
        seen.path = request.path;
        seen.body = request.body;
        seen.contentType = request.get_header_value("Content-Type");
        seen.hasAtVo = request.has_header("atVo");
        seen.hasClientVo = request.has_header("clientVo");
        seen.atVo = request.get_header_value("atVo");
        seen.clientVo = request.get_header_value("clientVo");
        std::lock_guard lock(_mutex);
        _requests.push_back(std::move(seen));
    }

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::vector<ReceivedRequest> _requests;
};

} // namespace TestSupport
