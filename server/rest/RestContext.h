#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace KestroCatServer {

class AccountService;
class GameService;
class Storage;
struct ServerSettings;

// What one game API handler gets: the services, the caller and the request body.
struct RestContext {
    GameService& game;
    AccountService& account;
    Storage& storage;
    const ServerSettings& settings;
    const std::string& unionId; // empty for endpoints that need no identity
    const nlohmann::json& body; // an object (empty when the request had no body)
};

// Readers of body fields that refuse with MalformedBody, naming the key.
int BodyInt(const nlohmann::json& body, const char* key);
std::string BodyString(const nlohmann::json& body, const char* key);
int64_t BodyInt64(const nlohmann::json& body, const char* key);

} // namespace KestroCatServer
