/*
 * Joins a base and a path by plain appending, so the path must bring its own leading slash.
 */
#include "game/core/config/EndPoint.h"

#include "game/core/config/Configs.h"
#include "game/core/config/GameServiceSettings.h"

namespace KestroCat::Network {

std::string EndPoint::BASE_URL() const {
    return Config::Configs::BaseUrl();
}

std::string EndPoint::Game(std::string_view path) const {
    return BASE_URL().append(path);
}

// Appends to a copy, leaving the installed settings unchanged.
std::string EndPoint::Account(std::string_view path) const {
    return std::string(Config::GameServiceSettings::Current().accountHost).append(path);
}

} // namespace KestroCat::Network
