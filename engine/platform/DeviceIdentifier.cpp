/*
 * Reads the stored identifier and, if there is none or it is not valid, makes a random one and
 * stores it with AtomicFile. IsValid judges what was read, and MakeRandom writes the same
 * 36-character form, so a stored identifier passes the check on the next call.
 */
#include "engine/platform/DeviceIdentifier.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"

#include <array>
#include <cctype>
#include <mutex>
#include <random>

#include <fmt/format.h>

namespace Engine {

std::string DeviceIdentifier::Get() {
    static std::mutex mutex;
    // Held over the read and the write, so two threads calling for the first time cannot make two
    // different identifiers.
    std::lock_guard lock(mutex);
    const std::filesystem::path file = DataDirectory::Get() / kFileName;
    if (std::optional<std::string> stored = AtomicFile::Read(file)) {
        std::string identifier = *stored;
        // Trailing white space, such as a newline added by an editor, does not make the identifier
        // invalid. The cast matters because isspace is undefined for negative char values.
        while (!identifier.empty() && std::isspace(static_cast<unsigned char>(identifier.back()))) {
            identifier.pop_back();
        }
        if (IsValid(identifier)) {
            return identifier;
        }
        Log::Warning("DeviceIdentifier: {} holds no valid identifier; making a new one", file.string());
    }
    std::string identifier = MakeRandom();
    std::string error;
    if (!AtomicFile::Write(file, identifier, &error)) {
        Log::Error("DeviceIdentifier: cannot store {}: {}", file.string(), error);
    }
    return identifier;
}

// Checks only the shape 8-4-4-4-12 in hex digits of either case; the version and variant bits are
// not looked at.
bool DeviceIdentifier::IsValid(const std::string& identifier) {
    if (identifier.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        const char c = identifier[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') {
                return false;
            }
        } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

std::string DeviceIdentifier::MakeRandom() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (auto& byte : bytes) {
        byte = static_cast<unsigned char>(device() & 0xFF);
    }
    // The masks keep the random low bits and fix the high ones: 0xAB in byte 6 becomes 0x4B, and
    // 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits per byte put the dashes at text positions 8, 13, 18 and 23, where IsValid
        // expects them: 32 digits and 4 dashes make 36.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

} // namespace Engine
