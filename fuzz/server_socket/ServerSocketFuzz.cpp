// Bytes into one connection's protocol path: framing, payload decryption, envelope and
// command dispatch against a real database. The first byte picks the form: odd = the rest
// is raw stream bytes; even = the rest is message texts separated by newlines, each
// encrypted and framed as a client would.
#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "server/SettingsTable.h"
#include "server/net/SocketSession.h"
#include "server/storage/Database.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

namespace {

constexpr const char* Key = "fuzzKey8";

struct World {
    KestroCatServer::ServerSettings settings;
    std::unique_ptr<KestroCatServer::Database> database;
    std::unique_ptr<KestroCatServer::GameService> game;

    World() {
        spdlog::set_level(spdlog::level::off);
        KestroCatServer::SettingsTable table;
        const std::filesystem::path config = std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config";
        table.MergeFile(config / "shared.toml", true);
        table.MergeFile(config / "server.toml", true);
        table.MergeText("[server]\ndatabase = \":memory:\"\n", "fuzz");
        settings = KestroCatServer::ServerSettings::FromTable(table, std::filesystem::temp_directory_path());
        database = std::make_unique<KestroCatServer::Database>(":memory:", false);
        game = std::make_unique<KestroCatServer::GameService>(
            *database, settings.rules, [] { return int64_t{1}; }, 7);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    World& world = TheWorld();
    KestroCatServer::SocketSession session(*world.game, Key);
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string out;
    if (data[0] & 1) {
        // Split the stream in two reads to exercise reassembly too.
        const size_t half = rest.size() / 2;
        if (session.OnBytes(rest.substr(0, half), out)) {
            session.OnBytes(rest.substr(half), out);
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
        session.OnBytes(stream, out);
    }
    return 0;
}
