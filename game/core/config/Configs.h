#pragma once

#include <string>

namespace KestroCat::Config {

class Configs {
public:
    Configs() = delete;

    // The game API base URL of the running environment (KorvEntry::env), read anew each time.
    static std::string BaseUrl();
};

} // namespace KestroCat::Config
