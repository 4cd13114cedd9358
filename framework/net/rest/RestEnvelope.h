#pragma once

#include "framework/net/rest/NetworkErrorType.h"
#include "framework/net/rest/NetworkException.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace KorvFramework::Network {

// Reading the server's answer envelope {"c": code, "m": message, "d": data}. Pure functions
// on the answer text; every failure is a NetworkException with ParseError (-3).
class RestEnvelope {
public:
    RestEnvelope() = delete;

    // Answers nested deeper than this are refused before parsing, so no recursive walk over
    // an answer can exhaust the stack.
    static constexpr int MaxNesting = 128;

    static bool NestsTooDeeply(std::string_view text);

    // The answer as a JSON object; anything else (not JSON, an array, too deep) fails.
    static nlohmann::ordered_json ParseObject(std::string_view text);

    // The result code under `key`: an integer, or a text holding one, that fits 32 bits.
    // Missing, null, fractional, out of range or any other kind counts as 0 (success).
    static int ResultCode(const nlohmann::ordered_json& envelope, std::string_view key);

    // The value a typed result is read from: the node at the dot-separated `destinationPath`
    // (one object key per segment) or, without a path, the value under `d`.
    static const nlohmann::ordered_json& Source(const nlohmann::ordered_json& envelope,
                                                const std::optional<std::string>& destinationPath,
                                                std::string_view d);

    // The typed result of a successful answer:
    // - std::string without a path: the whole answer text, envelope included;
    // - std::string: a JSON string's value, any other value as compact JSON text;
    // - bool, int32_t, int64_t: a JSON value of exactly that kind (integers range-checked);
    // - std::optional<U>: empty for JSON null, else the value converted as U;
    // - records with a static FromOrderedJson: the value as it stands, keys in their order;
    // - any other T (records with from_json): the value written as JSON and read back as T;
    // - for both kinds of record, JSON null is "no data": the record as default-constructed.
    template <class T>
    static T Convert(std::string_view response, const std::optional<std::string>& destinationPath,
                     std::string_view d);

private:
    template <class T>
    static T ConvertValue(const nlohmann::ordered_json& source);
    [[noreturn]] static void Fail(const std::string& message);
    static std::string KindMismatch(std::string_view wanted, const nlohmann::ordered_json& source);

    template <class T>
    static bool IsEmptyRecord(const nlohmann::ordered_json& source) {
        if constexpr (std::is_default_constructible_v<T>) {
            return source.is_null();
        } else {
            return false;
        }
    }

    template <class T>
    struct IsOptional : std::false_type {};
    template <class U>
    struct IsOptional<std::optional<U>> : std::true_type {
        using Inner = U;
    };
};

template <class T>
T RestEnvelope::Convert(std::string_view response, const std::optional<std::string>& destinationPath,
                        std::string_view d) {
    const nlohmann::ordered_json envelope = ParseObject(response);
    const bool hasPath = destinationPath && !destinationPath->empty();
    if constexpr (std::is_same_v<T, std::string>) {
        if (!hasPath) {
            return std::string(response);
        }
    }
    return ConvertValue<T>(Source(envelope, destinationPath, d));
}

template <class T>
T RestEnvelope::ConvertValue(const nlohmann::ordered_json& source) {
    if constexpr (IsOptional<T>::value) {
        if (source.is_null()) {
            return std::nullopt;
        }
        return T(ConvertValue<typename IsOptional<T>::Inner>(source));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (source.is_string()) {
            return source.template get<std::string>();
        }
        return source.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!source.is_boolean()) {
            Fail(KindMismatch("a boolean", source));
        }
        return source.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (source.is_number_unsigned()) {
            const auto value = source.template get<uint64_t>();
            if (value <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                return static_cast<T>(value);
            }
        } else if (source.is_number_integer()) {
            const auto value = source.template get<int64_t>();
            if (value >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                (value < 0 ||
                 static_cast<uint64_t>(value) <= static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
                return static_cast<T>(value);
            }
        }
        Fail(KindMismatch("an integer in range", source));
    } else if (IsEmptyRecord<T>(source)) {
        return T{};
    } else if constexpr (requires { T::FromOrderedJson(source); }) {
        // Records whose key order is data read the answer as it was written.
        try {
            return T::FromOrderedJson(source);
        } catch (const NetworkException&) {
            throw;
        } catch (const std::exception& e) {
            Fail(std::string("result does not fit the expected type: ") + e.what());
        }
    } else {
        try {
            const std::string text =
                source.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            return nlohmann::json::parse(text).template get<T>();
        } catch (const NetworkException&) {
            throw;
        } catch (const std::exception& e) {
            Fail(std::string("result does not fit the expected type: ") + e.what());
        }
    }
}

} // namespace KorvFramework::Network
