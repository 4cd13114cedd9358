/*
 * Runs the game server inside the client process and describes it to the client as settings. The
 * constructor obtains the secrets and builds the server from layered settings, Start records the
 * ports it got, and ClientSettingsToml writes those ports and the same secrets for the client's
 * side. Start must therefore come before HttpBase and ClientSettingsToml, which would otherwise
 * give addresses without the real ports.
 */
#include "app/client/LocalServer.h"

#include "framework/util/Settings.h"
#include "server/ServerSettings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace KestroCat::App {

namespace {

constexpr const char* Loopback = "127.0.0.1";

} // namespace

LocalServer::LocalServer(const std::filesystem::path& configDir, const std::filesystem::path& dataDir,
                         const std::string& overridesToml)
    : _secrets(LocalSecrets::LoadOrCreate(dataDir)) {
    auto layers = KestroCatServer::ServerSettings::LoadLayers(configDir, std::nullopt);
    // Merged over the files so that the server and ClientSettingsToml use the same secrets.
    layers.MergeToml(_secrets.ToToml(), "local secrets");
    // Any free loopback ports: a second client or a standalone server may hold the usual ones.
    layers.MergeToml(fmt::format("[server]\nhttp_listen = \"{0}:0\"\nsocket_listen = \"{0}:0\"\n"
                                 "admin_listen = \"\"\nhost_info = \"{0}\"\n",
                                 Loopback),
                     "local play");
    if (!overridesToml.empty()) {
        layers.MergeToml(overridesToml, "local overrides");
    }
    _server = std::make_unique<KestroCatServer::Server>(
        KestroCatServer::ServerSettings::FromSettings(layers, dataDir));
}

LocalServer::~LocalServer() {
    Stop();
}

void LocalServer::Start() {
    // The settings ask for port 0, so the actual numbers are known from this point on.
    _ports = _server->Start();
}

// The destructor calls this again after an explicit Stop, so the server's own Stop must accept a
// second call.
void LocalServer::Stop() {
    if (_server) {
        _server->Stop();
    }
}

std::string LocalServer::HttpBase() const {
    return fmt::format("http://{}:{}", Loopback, _ports.http);
}

std::string LocalServer::ClientSettingsToml() const {
    const std::string base = HttpBase();
    // The box regeneration and the sale prices too, so the main screen's countdown and the sell button's
    // price follow the server's own rules.
    const KestroCatServer::GameRules& rules = _server->Settings().rules;
    // Each environment's host gets the same address, so whatever "env" says, the client reaches
    // this server. The list is joined into a TOML array: sale values 5 and 10 become "coin = [5,
    // 10]". The numbers in braces follow the order of the arguments, so a new argument belongs at
    // the end.
    return fmt::format("[hosts]\ndebug = \"{0}\"\npre = \"{0}\"\nrelease = \"{0}\"\naccount = \"{0}\"\n\n"
                       "[game]\nhost = \"{0}\"\n\n"
                       "[transport]\nkey = \"{1}\"\nport = {2}\n\n[account]\nclient_id = \"{3}\"\n"
                       "client_secret = \"{4}\"\n\n[boxes]\nregen_seconds = {5}\nregen_cap = {6}\n\n"
                       "[sale]\ncoin = [{7}]\ncoin_per_level = {8}\n",
                       base, _secrets.transportKey, _ports.socket, _secrets.clientId, _secrets.clientSecret,
                       rules.boxRegenSeconds, rules.boxRegenCap, fmt::join(rules.saleCoin, ", "),
                       rules.saleCoinPerLevel);
}

} // namespace KestroCat::App
