#pragma once

#include <stdexcept>
#include <string>

namespace KestroCatServer {

// A setting that is missing or has a value the server cannot use. The message names the
// key as written in the settings file ("server.http_listen").
class SettingsError : public std::runtime_error {
public:
    SettingsError(std::string key, const std::string& problem)
        : std::runtime_error("setting " + key + ": " + problem), _key(std::move(key)), _problem(problem) {}

    const std::string& Key() const { return _key; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _key;
    std::string _problem;
};

} // namespace KestroCatServer
