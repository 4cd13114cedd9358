// Bytes into one connection's protocol path: framing, payload decryption, envelope and
// command dispatch against a real database. The first byte picks the form: odd = the rest
// is raw stream bytes; even = the rest is message texts separated by newlines, each
// encrypted and framed as a client would.
#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "fuzz/FuzzServer.h"
#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "server/net/SocketSession.h"
#include "server/storage/SqliteStorage.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <spdlog/spdlog.h>

namespace {

constexpr const char* Key = "fuzzKey8";

struct World {
    KestroCatServer::ServerSettings settings;
    std::unique_ptr<KestroCatServer::SqliteStorage> database;
    std::unique_ptr<KestroCatServer::GameService> game;

    World() {
        spdlog::set_level(spdlog::level::off);
        settings = KestroCatFuzz::FuzzSettings();
        database = KestroCatFuzz::InMemoryDatabase();
        game = std::make_unique<KestroCatServer::GameService>(
            *database, settings.rules, [] { return int64_t{1}; }, 7);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// The session's own thread: answers from the database queue up here and run on the
// fuzzing thread, as a connection's io_context would run them.
class SessionThread {
public:
    // Notifies under the lock: the fuzzing thread may run the answer, see the session idle and
    // destroy this object as soon as it can take the lock, so the writer thread must be done
    // with the condition variable by then.
    void Post(std::function<void()> fn) {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(fn));
        _wake.notify_one();
    }

    void RunUntilIdle(const KestroCatServer::SocketSession& session) {
        while (session.InFlight() > 0) {
            std::function<void()> next;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return !_queue.empty(); });
                next = std::move(_queue.front());
                _queue.pop_front();
            }
            next();
        }
    }

private:
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    World& world = TheWorld();
    SessionThread thread;
    KestroCatServer::SocketSession session(*world.game, Key);
    session.post = [&thread](std::function<void()> fn) { thread.Post(std::move(fn)); };
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        // Split the stream in two reads to exercise reassembly too.
        const size_t half = rest.size() / 2;
        if (session.OnBytes(rest.substr(0, half))) {
            session.OnBytes(rest.substr(half));
        }
    } else {
        std::string stream;
        size_t start = 0;
        while (start <= rest.size()) {
            size_t end = rest.find('\n', start);
            if (end == std::string_view::npos) {
                end = rest.size();
            }
            const std::string_view text = rest.substr(start, end - start);
            if (!text.empty() && KorvFramework::Socket::PayloadCodec::EncodedLength(text.size()) <=
                                     KorvFramework::Socket::FrameCodec::MaxPayload) {
                KorvFramework::Socket::FrameCodec::AppendFrame(
                    stream, KorvFramework::Socket::PayloadCodec::Encode(text, Key));
            }
            start = end + 1;
        }
        session.OnBytes(stream);
    }
    thread.RunUntilIdle(session);
    return 0;
}
