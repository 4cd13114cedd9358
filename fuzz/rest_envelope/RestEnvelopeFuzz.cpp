// Arbitrary answer texts through everything the REST client does with an answer: the result
// code, every kind of typed conversion, a destination path, and the masked log text. The only
// exception allowed out of the envelope reader is NetworkException.
#include "framework/net/rest/NetworkException.h"
#include "framework/net/rest/RequestLog.h"
#include "framework/net/rest/RestEnvelope.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace {

using KorvFramework::Network::NetworkException;
using KorvFramework::Network::RequestLog;
using KorvFramework::Network::RestEnvelope;

struct Record {
    std::string name;
    int64_t amount = 0;
    std::optional<int> level;
};

void from_json(const nlohmann::json& json, Record& record) {
    json.at("name").get_to(record.name);
    json.at("amount").get_to(record.amount);
    if (json.contains("level") && !json.at("level").is_null()) {
        record.level = json.at("level").get<int>();
    }
}

template <class Fn>
void OnlyNetworkExceptions(Fn&& fn) {
    try {
        fn();
    } catch (const NetworkException& e) {
        if (e.Code() != -3) {
            std::fprintf(stderr, "envelope reader failed with code %d\n", e.Code());
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first line, when short, doubles as a destination path.
    std::optional<std::string> path;
    if (const size_t newline = text.find('\n'); newline != std::string_view::npos && newline < 32) {
        path = std::string(text.substr(0, newline));
    }

    OnlyNetworkExceptions([&] { (void)RestEnvelope::ResultCode(RestEnvelope::ParseObject(text), "c"); });
    OnlyNetworkExceptions([&] { (void)RestEnvelope::Convert<std::string>(text, std::nullopt, "d"); });
    OnlyNetworkExceptions([&] { (void)RestEnvelope::Convert<std::string>(text, std::string("d"), "d"); });
    OnlyNetworkExceptions([&] { (void)RestEnvelope::Convert<bool>(text, std::nullopt, "d"); });
    OnlyNetworkExceptions([&] { (void)RestEnvelope::Convert<int32_t>(text, std::nullopt, "d"); });
    OnlyNetworkExceptions([&] { (void)RestEnvelope::Convert<int64_t>(text, path, "d"); });
    OnlyNetworkExceptions([&] { (void)RestEnvelope::Convert<Record>(text, std::nullopt, "d"); });
    OnlyNetworkExceptions([&] { (void)RestEnvelope::Convert<std::optional<Record>>(text, path, "d"); });
    OnlyNetworkExceptions([&] { (void)RestEnvelope::Convert<nlohmann::json>(text, path, "d"); });
    (void)RequestLog::Masked(text);
    return 0;
}
