#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace KestroCatEcho {

// What the echo server has seen since it started; every field only grows except
// `connectionsOpen`.
struct EchoCounters {
    uint64_t connectionsAccepted = 0;
    uint64_t connectionsOpen = 0;
    uint64_t messages = 0;      // decoded messages, each answered once
    uint64_t undecodable = 0;   // payloads dropped because they did not decode under the key
    uint64_t framingErrors = 0; // connections closed because a frame header was 0 or too long
    uint64_t bytesIn = 0;
    uint64_t bytesOut = 0;
};

// A load-test peer for the game socket's transport: every frame is decoded with the
// transport's payload rules and answered with a frame carrying the same text, encoded the
// same way. A payload that does not decode is dropped (the connection stays); a broken frame
// header closes the connection after what was already answered. Connections are served by a
// few threads; each connection has one operation outstanding at a time, so a client that
// stops reading holds its own traffic back through TCP.
class EchoServer {
public:
    // Throws std::invalid_argument when the key is not 8 bytes.
    EchoServer(std::string transportKey, int threads = 1);
    ~EchoServer(); // stops
    EchoServer(const EchoServer&) = delete;
    EchoServer& operator=(const EchoServer&) = delete;

    // Binds host:port (port 0 = any free port) and serves; returns the bound port. Throws
    // std::runtime_error naming the address when it cannot bind. Once only.
    int Start(const std::string& host, int port);
    // Closes the listener and every connection and joins the threads; idempotent.
    void Stop();

    // Any thread.
    EchoCounters Counters() const;

private:
    struct Io;               // asio stays in the source
    std::unique_ptr<Io> _io; // never null
};

// One line of counters, "connections=.. open=.. messages=.. ...", for logs and the console.
std::string FormatCounters(const EchoCounters& counters);

} // namespace KestroCatEcho
