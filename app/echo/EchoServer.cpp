/*
 * Runs a TCP server that decodes each framed payload with a shared key, encodes the text again and
 * sends it back. Start opens the listener, queues the first accept and then launches the worker
 * threads; each accepted socket becomes an EchoConnection that reads and writes in turn until an
 * error, lost framing or Close. A connection lives through the shared pointer in its pending
 * handler, while Io::live holds weak pointers by which Stop can reach it. Stop closes everything
 * and joins the workers.
 */
#include "app/echo/EchoServer.h"

#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/FrameDecoder.h"
#include "framework/net/socket/codec/FrameHeaderError.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "framework/util/DecodeError.h"

#include <array>
#include <asio.hpp>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include <spdlog/spdlog.h>

namespace KestroCatEcho {

using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::FrameDecoder;
using KorvFramework::Socket::PayloadCodec;

namespace {

// Atomic because connections on different worker threads count at the same time.
struct AtomicCounters {
    std::atomic<uint64_t> connectionsAccepted{0};
    std::atomic<uint64_t> connectionsOpen{0};
    std::atomic<uint64_t> messages{0};
    std::atomic<uint64_t> undecodable{0};
    std::atomic<uint64_t> framingErrors{0};
    std::atomic<uint64_t> bytesIn{0};
    std::atomic<uint64_t> bytesOut{0};
};

// One echoing connection. Reading and writing alternate, so its handlers never overlap even
// with several threads on the io_context.
class EchoConnection : public std::enable_shared_from_this<EchoConnection> {
public:
    // The key and the counters are references into the server's Io, so a connection must not
    // outlive it.
    EchoConnection(asio::ip::tcp::socket socket, const std::string& key, AtomicCounters& counters)
        : _socket(std::move(socket)), _key(key), _counters(counters) {}

    // Balances the increment that Accept makes just before it creates the connection.
    ~EchoConnection() { --_counters.connectionsOpen; }

    void Start() {
        asio::error_code ignored;
        // Turns off the delay that gathers small packets, so short answers leave at once. A
        // failure here is ignored, as the echo works without the option.
        _socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        Read();
    }

    // From any thread: the close runs on the connection's own executor.
    void Close() {
        // The executor is the strand given to the socket in Accept, so the close cannot overlap a
        // read or write handler. A pending operation then completes with an error and leads to
        // Finish. self keeps the connection alive until the close has run.
        asio::post(_socket.get_executor(), [self = shared_from_this()] {
            asio::error_code ignored;
            self->_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
            self->_socket.close(ignored);
        });
    }

    std::function<void(EchoConnection*)> onClosed;

private:
    void Read() {
        _socket.async_read_some(asio::buffer(_buffer),
                                [self = shared_from_this()](const asio::error_code& error, size_t received) {
                                    // A peer that closes normally shows up here too, as the
                                    // end-of-file error.
                                    if (error) {
                                        self->Finish();
                                        return;
                                    }
                                    self->_counters.bytesIn += received;
                                    const bool framed =
                                        self->Answer(std::string_view(self->_buffer.data(), received));
                                    // Nothing to send: the read brought only part of a frame, or
                                    // its payloads were dropped. An empty write is skipped, and
                                    // the connection reads on or ends.
                                    if (self->_out.empty()) {
                                        if (framed) {
                                            self->Read();
                                        } else {
                                            self->Finish();
                                        }
                                        return;
                                    }
                                    // Frames decoded ahead of a broken header are still answered;
                                    // with framed false the connection closes after that write.
                                    self->Write(framed);
                                });
    }

    // Decodes what arrived and appends the answers to _out; false when framing is lost.
    bool Answer(std::string_view bytes) {
        _decoder.Feed(bytes);
        try {
            std::string_view payload;
            // TCP keeps no message borders, so one read can hold several frames. All of them are
            // handled here, and their answers gather in _out for a single write.
            while (_decoder.NextView(payload)) {
                // A payload that cannot be decoded costs only itself, and the loop goes on with
                // the next frame. A bad header is caught by the outer handler instead, because
                // without it the start of the next frame is unknown.
                try {
                    _text.clear();
                    PayloadCodec::DecodeTo(payload, _key, _text);
                } catch (const KorvFramework::Utility::DecodeError& e) {
                    ++_counters.undecodable;
                    spdlog::warn("echo: undecodable payload dropped: {}", e.what());
                    continue;
                }
                _encoded.clear();
                PayloadCodec::EncodeTo(_text, _key, _encoded);
                // The same text encodes to a payload of a size the sender could frame, unless
                // the sender's own limit was higher than ours: then it is dropped like any
                // other frame we cannot carry.
                if (_encoded.size() > FrameCodec::MaxPayload) {
                    ++_counters.undecodable;
                    continue;
                }
                FrameCodec::AppendFrame(_out, _encoded);
                ++_counters.messages;
            }
        } catch (const KorvFramework::Socket::FrameHeaderError& e) {
            ++_counters.framingErrors;
            spdlog::warn("echo: {}; closing the connection", e.what());
            return false;
        }
        return true;
    }

    void Write(bool thenRead) {
        // The buffer of an async_write must stay untouched until its handler runs, so the answers
        // move to _writing. The swap copies nothing and gives _out the emptied string of the
        // previous write.
        _writing.swap(_out);
        _out.clear();
        asio::async_write(
            _socket, asio::buffer(_writing),
            [self = shared_from_this(), thenRead](const asio::error_code& error, size_t written) {
                // Counted before the error check, so the bytes sent by a write that failed halfway
                // are included.
                self->_counters.bytesOut += written;
                self->_writing.clear();
                if (error || !thenRead) {
                    self->Finish();
                    return;
                }
                self->Read();
            });
    }

    void Finish() {
        asio::error_code ignored;
        _socket.close(ignored);
        if (onClosed) {
            auto closed = std::move(onClosed);
            // Removes the entry from Io::live but does not destroy this object: the map holds weak
            // pointers, and the running handler still owns self.
            closed(this);
        }
    }

    asio::ip::tcp::socket _socket;
    const std::string& _key;
    AtomicCounters& _counters;
    FrameDecoder _decoder;
    std::array<char, 16384> _buffer{};
    std::string _text;
    std::string _encoded;
    std::string _out;
    std::string _writing;
};

} // namespace

// Handlers and worker threads hold bare pointers to this struct, so it must stay in place until
// Stop has joined the workers.
struct EchoServer::Io {
    std::string key;
    int threads = 1;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
    std::unique_ptr<asio::ip::tcp::acceptor> acceptor;
    std::vector<std::thread> workers;
    AtomicCounters counters;
    std::mutex liveMutex;
    std::unordered_map<EchoConnection*, std::weak_ptr<EchoConnection>> live;
    bool started = false;
    bool stopped = false;
    bool stopping = false; // under liveMutex

    void Accept() {
        // Each new socket gets a strand of its own, which runs its handlers one at a time even
        // when several threads serve the io_context.
        acceptor->async_accept(
            asio::make_strand(io), [this](const asio::error_code& error, asio::ip::tcp::socket socket) {
                if (error) {
                    // operation_aborted is what a pending accept reports when Stop closes the
                    // acceptor, so the chain ends there. After other errors accepting goes on.
                    if (error != asio::error::operation_aborted) {
                        spdlog::warn("echo: accept failed: {}", error.message());
                        Accept();
                    }
                    return;
                }
                ++counters.connectionsAccepted;
                // Raised before the connection exists, since its destructor lowers the count even
                // on the early return below.
                ++counters.connectionsOpen;
                auto connection = std::make_shared<EchoConnection>(std::move(socket), key, counters);
                {
                    // Under the lock Stop closes the live connections with, so none slips past it.
                    std::lock_guard lock(liveMutex);
                    // Returning drops the only owner, which destroys the connection and closes its
                    // socket. No further accept is queued.
                    if (stopping) {
                        return;
                    }
                    live.emplace(connection.get(), connection);
                }
                // Must be set before Start, because once a read is pending its handler can run on
                // another worker and reach Finish.
                connection->onClosed = [this](EchoConnection* closed) {
                    std::lock_guard lock(liveMutex);
                    live.erase(closed);
                };
                connection->Start();
                Accept();
            });
    }
};

EchoServer::EchoServer(std::string transportKey, int threads) : _io(std::make_unique<Io>()) {
    if (transportKey.size() != PayloadCodec::KeySize) {
        throw std::invalid_argument("the transport key must have 8 characters");
    }
    _io->key = std::move(transportKey);
    // Zero or a negative count still gives one worker; with none, nothing would run the handlers.
    _io->threads = std::max(1, threads);
}

EchoServer::~EchoServer() {
    Stop();
}

int EchoServer::Start(const std::string& host, int port) {
    if (_io->started) {
        throw std::logic_error("EchoServer::Start called twice");
    }
    asio::ip::tcp::endpoint where;
    try {
        where = asio::ip::tcp::endpoint(asio::ip::make_address(host), static_cast<unsigned short>(port));
        _io->acceptor = std::make_unique<asio::ip::tcp::acceptor>(_io->io);
        _io->acceptor->open(where.protocol());
        // Has to come before bind to have an effect. It lets a restarted server take its port
        // again while old connections are still timing out.
        _io->acceptor->set_option(asio::ip::tcp::acceptor::reuse_address(true));
        _io->acceptor->bind(where);
        _io->acceptor->listen(asio::socket_base::max_listen_connections);
    } catch (const std::system_error& e) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                 e.code().message());
    }
    // Set only once listening has worked, so Start can be called again after a failure, and Stop
    // does nothing until then.
    _io->started = true;
    // Read back from the socket because port 0 lets the system choose; the caller then gets the
    // real port.
    const int bound = _io->acceptor->local_endpoint().port();
    // Keeps run() from returning while there is nothing to do. Stop gives it up so that the
    // workers can end.
    _io->guard.emplace(asio::make_work_guard(_io->io));
    // Queued before any worker exists, so no other thread touches the acceptor yet.
    _io->Accept();
    for (int i = 0; i < _io->threads; ++i) {
        _io->workers.emplace_back([io = _io.get()] { io->io.run(); });
    }
    return bound;
}

void EchoServer::Stop() {
    // The destructor calls Stop as well, so a second call has to do nothing. started and stopped
    // are plain bools, so Start and Stop must not run at the same time on different threads.
    if (!_io->started || _io->stopped) {
        return;
    }
    _io->stopped = true;
    asio::post(_io->io, [io = _io.get()] {
        asio::error_code ignored;
        io->acceptor->close(ignored);
    });
    {
        std::lock_guard lock(_io->liveMutex);
        _io->stopping = true;
        for (auto& [raw, weak] : _io->live) {
            if (auto connection = weak.lock()) {
                // Close only posts its work, so it cannot call back into onClosed here, which
                // would wait for the mutex this thread holds.
                connection->Close();
            }
        }
    }
    // Each worker returns from run() once the posted closes and the last handlers are done.
    // Without this reset the joins below would never finish. Stop must not be called from a
    // worker, which would then join itself.
    _io->guard.reset();
    for (auto& worker : _io->workers) {
        worker.join();
    }
    _io->workers.clear();
}

EchoCounters EchoServer::Counters() const {
    const auto& c = _io->counters;
    // The values are matched to the fields of EchoCounters by position, so the order here must
    // follow the struct. They are loaded one after another, and under traffic they may belong to
    // slightly different moments.
    return EchoCounters{
        c.connectionsAccepted.load(), c.connectionsOpen.load(), c.messages.load(), c.undecodable.load(),
        c.framingErrors.load(),       c.bytesIn.load(),         c.bytesOut.load()};
}

std::string FormatCounters(const EchoCounters& c) {
    return "connections=" + std::to_string(c.connectionsAccepted) +
           " open=" + std::to_string(c.connectionsOpen) + " messages=" + std::to_string(c.messages) +
           " undecodable=" + std::to_string(c.undecodable) +
           " framing_errors=" + std::to_string(c.framingErrors) + " bytes_in=" + std::to_string(c.bytesIn) +
           " bytes_out=" + std::to_string(c.bytesOut);
}

} // namespace KestroCatEcho
