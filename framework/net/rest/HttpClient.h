#pragma once

#include "framework/net/rest/HttpRequest.h"
#include "framework/net/rest/HttpResponse.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KorvFramework::Network {

// HTTP(S) transport over one curl multi handle. It never blocks and never starts a thread:
// Poll() advances every transfer and delivers finished ones, so completions run on whichever
// thread polls - the main thread, once per frame. Any number of requests may be in flight;
// each completes exactly once (also when the client is destroyed first).
//
// Servers are verified with the platform's trust store (chain, dates, host name); there is
// no way to turn that off. SetCaFile adds one more trusted CA for a self-hosted server.
class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;

    // Answers above this size are dropped as a transport failure.
    static constexpr size_t MaxResponseBytes = 16 * 1024 * 1024;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Send(const HttpRequest& request, Completion completion);
    // Ends every request in flight now, each with the cancellation failure, and closes its
    // connection, so a server is not left waiting for the rest of a request nobody will drive.
    // The completions run on the calling thread before it returns.
    void CancelAll();
    // Drives all transfers without waiting; runs the completions of the finished ones.
    void Poll();
    size_t InFlight() const { return _transfers.size() + _failedAtStart.size(); }

    // PEM file of an extra trusted CA, on top of the platform's; empty for none.
    void SetCaFile(std::string path) { _caFile = std::move(path); }
    const std::string& CaFile() const { return _caFile; }

private:
    struct Transfer;

    void* _multi = nullptr; // CURLM*, kept opaque so callers need no curl headers
    std::unordered_map<void*, std::unique_ptr<Transfer>> _transfers;
    // Requests that could not even start; they fail on the next Poll, never inside Send.
    std::vector<std::pair<Completion, HttpResponse>> _failedAtStart;
    std::string _caFile;
};

} // namespace KorvFramework::Network
