// One HTTP request into the game API or the account service, against a real database. The
// first byte picks the path (the game API's routes in path order, then the two account calls,
// then an unknown path); up to the first newline is the "atVo" header (none when that line is
// empty), the rest is the body. Every answer must be the envelope, and a body of the wrong shape
// must be refused by the endpoint's own checks, never by an exception of the JSON library.
#include "fuzz/FuzzServer.h"
#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "server/account/AccountService.h"
#include "server/rest/GameApi.h"
#include "server/storage/SqliteStorage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace {

// The server logs an endpoint's unexpected exception before answering "internal error"; one
// thrown by the JSON library means a body of the wrong shape got past the endpoint's checks.
class JsonExceptionSink : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        const std::string_view text(message.payload.data(), message.payload.size());
        if (text.find("[json.exception.") != std::string_view::npos) {
            std::fprintf(stderr, "a malformed body reached the JSON library: %.*s\n",
                         static_cast<int>(text.size()), text.data());
            std::abort();
        }
    }
    void flush_() override {}
};

struct World {
    KestroCatServer::ServerSettings settings;
    std::unique_ptr<KestroCatServer::SqliteStorage> database;
    std::unique_ptr<KestroCatServer::GameService> game;
    std::unique_ptr<KestroCatServer::AccountService> account;
    std::unique_ptr<KestroCatServer::GameApi> api;

    World() {
        auto logger = std::make_shared<spdlog::logger>("fuzz", std::make_shared<JsonExceptionSink>());
        logger->set_level(spdlog::level::err);
        spdlog::set_default_logger(logger);
        settings = KestroCatFuzz::FuzzSettings("sandbox_payments = true\n");
        database = KestroCatFuzz::InMemoryDatabase();
        const auto clock = [] { return int64_t{1700000000000}; };
        game = std::make_unique<KestroCatServer::GameService>(*database, settings.rules, clock, 7);
        account = std::make_unique<KestroCatServer::AccountService>(*database, settings, clock);
        api = std::make_unique<KestroCatServer::GameApi>(*game, *account, *database, settings);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void Expect(bool condition, const char* what, const nlohmann::ordered_json& answer) {
    if (!condition) {
        std::fprintf(stderr, "%s: %s\n", what, answer.dump().c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    World& world = TheWorld();
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t lineEnd = rest.find('\n');
    const std::string_view header = rest.substr(0, lineEnd);
    const std::string body(lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1));
    std::optional<std::string> atVo;
    if (!header.empty()) {
        atVo = std::string(header);
    }

    const auto& routes = world.api->Routes();
    const size_t pick = data[0] % (routes.size() + 3);
    if (pick < routes.size()) {
        const auto route = std::next(routes.begin(), static_cast<std::ptrdiff_t>(pick));
        const nlohmann::ordered_json answer = world.api->Handle(route->first, atVo, body);
        Expect(answer.is_object() && answer.contains("c") && answer["c"].is_number_integer() &&
                   answer.contains("m") && answer["m"].is_string() && answer.contains("d"),
               "not an envelope", answer);
    } else if (pick < routes.size() + 2) {
        // As the HTTP listener hands them over: only a JSON object reaches the service.
        const auto parsed = nlohmann::json::parse(body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            return 0;
        }
        const nlohmann::ordered_json answer =
            pick == routes.size() ? world.account->RequestToken(parsed) : world.account->DeviceLogin(parsed);
        // A refusal or a request token carries "code" and "msg"; a device login its tokens.
        Expect(answer.is_object() &&
                   ((answer.contains("code") && answer.contains("msg")) || answer.contains("access_token")),
               "not an account answer", answer);
    } else {
        const nlohmann::ordered_json answer = world.api->Handle("/kestro/v1/unknown", atVo, body);
        Expect(answer.is_object() && answer["c"] == 404, "an unknown path was served", answer);
    }
    return 0;
}
