/*
 * Turns an answer text into a checked JSON object, reads its result code and finds the node a
 * typed result is converted from. Nesting is measured on the raw text first, so input that is too
 * deep is refused before a tree is built. Parsing and path lookup throw through Fail, whereas an
 * unusable result code is quietly read as 0. Source returns a reference into the envelope, which
 * must therefore outlive its use.
 */
#include "framework/net/rest/RestEnvelope.h"

#include <charconv>
#include <cmath>

namespace KorvFramework::Network {

namespace {

constexpr int ParseErrorCode = static_cast<int>(NetworkErrorType::ParseError);

// Depth of brackets outside strings; stops counting once the limit is passed.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    // Brackets inside strings are data: {"a":"[["} has depth 1. The escaped flag keeps \" from
    // ending a string early.
    bool inString = false;
    bool escaped = false;
    for (const char ch : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            }
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            // With a limit of 128, 128 open brackets pass and the 129th ends the scan.
            if (++depth > limit) {
                return true;
            }
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            // Closers at depth 0 are ignored, so stray ones cannot offset later openers: "]][["
            // still reaches depth 2.
            --depth;
        }
    }
    return false;
}

bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// An optionally signed decimal integer with surrounding white space, as a 32-bit value.
std::optional<int> ParseInt32(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // std::from_chars accepts '-' but not '+', so the plus is stripped here; without the second
    // check "+-5" would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    // The end check rejects "12abc", where parsing stops at 'a', and the error check rejects
    // 3000000000, which does not fit an int.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void RestEnvelope::Fail(const std::string& message) {
    throw NetworkException(ParseErrorCode, message);
}

std::string RestEnvelope::KindMismatch(std::string_view wanted, const nlohmann::ordered_json& source) {
    return "result does not fit the expected type: wanted " + std::string(wanted) + ", got " +
           source.type_name();
}

bool RestEnvelope::NestsTooDeeply(std::string_view text) {
    return NestsDeeperThan(text, MaxNesting);
}

nlohmann::ordered_json RestEnvelope::ParseObject(std::string_view text) {
    if (NestsTooDeeply(text)) {
        Fail("answer is nested deeper than " + std::to_string(MaxNesting) + " levels");
    }
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        Fail("answer is not JSON");
    }
    if (!parsed.is_object()) {
        Fail(std::string("answer is not a JSON object but ") + parsed.type_name());
    }
    return parsed;
}

int RestEnvelope::ResultCode(const nlohmann::ordered_json& envelope, std::string_view key) {
    const auto found = envelope.find(key);
    if (found == envelope.end()) {
        return 0;
    }
    const nlohmann::ordered_json& value = *found;
    if (value.is_number_integer() || value.is_number_unsigned()) {
        // Through text, so out-of-range values fail like any other non-integer.
        return ParseInt32(value.dump()).value_or(0);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 5.0 counts as 5, while 5.5 and 1e10 give 0. The range is tested before the cast because
        // converting an out-of-range double to int is undefined.
        if (std::isfinite(number) && std::trunc(number) == number && number >= INT32_MIN &&
            number <= INT32_MAX) {
            return static_cast<int>(number);
        }
        return 0;
    }
    if (value.is_string()) {
        return ParseInt32(value.get_ref<const std::string&>()).value_or(0);
    }
    return 0;
}

const nlohmann::ordered_json& RestEnvelope::Source(const nlohmann::ordered_json& envelope,
                                                   const std::optional<std::string>& destinationPath,
                                                   std::string_view d) {
    // An empty path counts as no path. Here d is looked up as one whole key, so dots in it do not
    // split it.
    if (!destinationPath || destinationPath->empty()) {
        const auto found = envelope.find(d);
        if (found == envelope.end()) {
            Fail("answer has no \"" + std::string(d) + "\"");
        }
        return *found;
    }
    const nlohmann::ordered_json* node = &envelope;
    std::string_view rest = *destinationPath;
    while (true) {
        // For "d.items" the first round looks up "d" and leaves "items"; the second finds no dot,
        // so substr takes the whole rest and that node is returned. An empty segment, as in
        // "a..b", looks up the empty key.
        const size_t dot = rest.find('.');
        const std::string_view segment = rest.substr(0, dot);
        // Arrays stop the walk as well: a segment such as "0" is only ever an object key, not an
        // index.
        if (!node->is_object()) {
            Fail("path \"" + *destinationPath + "\" reaches a " + node->type_name() + " before \"" +
                 std::string(segment) + "\"");
        }
        const auto found = node->find(segment);
        if (found == node->end()) {
            Fail("path \"" + *destinationPath + "\" has no \"" + std::string(segment) + "\"");
        }
        node = &*found;
        if (dot == std::string_view::npos) {
            return *node;
        }
        rest.remove_prefix(dot + 1);
    }
}

} // namespace KorvFramework::Network
