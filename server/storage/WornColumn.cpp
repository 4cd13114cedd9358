/*
 * Writes and reads the array of worn pieces, with a direct path for plain characters and the JSON
 * library for the rest. The encoder decides by looking at all pieces first; the decoder scans
 * optimistically and falls back to a full parse at the first thing it does not recognise, so the
 * scan never has to report an error itself.
 */
#include "server/storage/WornColumn.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace KestroCatServer {

namespace {

// A character dump() writes as it is inside a string: printable ASCII but the quote and the
// backslash.
bool Plain(char c) {
    // Bytes of multi-byte UTF-8 characters fail one of the two bounds whether char is signed or
    // not, so such text takes the library's path.
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
}

bool AllPlain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), Plain);
}

} // namespace

std::string EncodeWorn(const std::array<std::string, SlotCount>& worn) {
    const bool plain =
        std::all_of(worn.begin(), worn.end(), [](const auto& piece) { return AllPlain(piece); });
    if (!plain) {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& piece : worn) {
            array.push_back(piece);
        }
        return array.dump();
    }
    // Two brackets, plus two quotes and a comma per piece. The last piece has no comma, so this is
    // one byte more than needed.
    size_t size = 2 + 3 * worn.size();
    for (const auto& piece : worn) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    text += '[';
    for (size_t i = 0; i < worn.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += '"';
        text += worn[i];
        text += '"';
    }
    text += ']';
    return text;
}

void DecodeWorn(std::string_view text, std::array<std::string, SlotCount>& worn) {
    // The shape EncodeWorn writes: ["...","...",...] with plain characters only.
    std::array<std::string_view, SlotCount> pieces{};
    size_t count = 0;
    bool direct = text.size() >= 2 && text.front() == '[' && text.back() == ']';
    size_t at = 1;
    // Wraps around for an empty text, but direct is false then and end is not used.
    const size_t end = text.size() - 1;
    // For "[]" at and end are both 1, so the scan is skipped and every slot ends up empty.
    if (direct && at < end) {
        while (true) {
            // Also catches a comma before the closing bracket, as in ["a",]: at has reached end,
            // and the library then rejects the text.
            if (at >= end || text[at] != '"') {
                direct = false;
                break;
            }
            const size_t close = text.find('"', at + 1);
            if (close == std::string_view::npos || close >= end) {
                direct = false;
                break;
            }
            const auto piece = text.substr(at + 1, close - at - 1);
            if (!AllPlain(piece)) {
                direct = false;
                break;
            }
            // Pieces beyond the last slot are still checked but not kept, as on the library's
            // path.
            if (count < pieces.size()) {
                pieces[count] = piece;
            }
            ++count;
            at = close + 1;
            if (at == end) {
                break;
            }
            if (text[at] != ',') {
                direct = false;
                break;
            }
            ++at;
        }
    }
    // Clears what the caller had in the slots, so a short array leaves no old pieces behind. A
    // text that fails to parse leaves all slots empty.
    worn.fill(std::string());
    if (direct) {
        for (size_t i = 0; i < std::min(count, worn.size()); ++i) {
            worn[i].assign(pieces[i]);
        }
        return;
    }
    const auto array = nlohmann::json::parse(text);
    // null and {} have size 0 and would pass the loop below as nothing worn.
    if (!array.is_array()) {
        throw nlohmann::json::type_error::create(302, "worn must be an array", &array);
    }
    for (size_t i = 0; i < worn.size() && i < array.size(); ++i) {
        worn[i] = array[i].get<std::string>();
    }
}

} // namespace KestroCatServer
