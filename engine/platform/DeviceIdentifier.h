#pragma once

#include <string>

namespace Engine {

// A random UUID v4 made once per installation and kept in the data directory. Thread-safe.
class DeviceIdentifier {
public:
    static constexpr const char* kFileName = "device_id";

    DeviceIdentifier() = delete;

    static std::string Get();
    static bool IsValid(const std::string& identifier);
    static std::string MakeRandom();
};

} // namespace Engine
