// The receive path of the game socket: a byte stream split into frames, each payload
// decrypted. Only the documented errors may come out, and the framing must not depend on
// how the stream was cut into reads.
#include "framework/net/socket/codec/FrameDecoder.h"
#include "framework/net/socket/codec/FrameHeaderError.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "framework/util/DecodeError.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using KorvFramework::Socket::FrameDecoder;
using KorvFramework::Socket::FrameHeaderError;
using KorvFramework::Socket::PayloadCodec;

namespace {

// The fuzzer's own key; the corpus was made with it.
constexpr std::string_view FuzzKey = "fuzzK3y!";

struct Outcome {
    std::vector<std::string> frames;
    bool headerError = false;
};

Outcome Split(std::string_view stream, size_t chunk) {
    Outcome outcome;
    FrameDecoder decoder;
    try {
        for (size_t at = 0; at < stream.size(); at += chunk) {
            const std::string_view piece = stream.substr(at, chunk);
            decoder.Feed(piece.data(), piece.size());
            while (auto frame = decoder.Next()) {
                outcome.frames.push_back(std::move(*frame));
            }
        }
    } catch (const FrameHeaderError&) {
        outcome.headerError = true;
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks how the rest is cut into reads.
    const size_t chunk = 1 + data[0] % 97;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Outcome whole = Split(stream, stream.size() + 1);
    const Outcome cut = Split(stream, chunk);
    if (whole.frames != cut.frames || whole.headerError != cut.headerError) {
        std::abort();
    }
    for (const std::string& payload : whole.frames) {
        if (payload.empty() || payload.size() > 16384) {
            std::abort();
        }
        try {
            const std::string text = PayloadCodec::Decode(payload, FuzzKey);
            if (PayloadCodec::Decode(PayloadCodec::Encode(text, FuzzKey), FuzzKey) != text) {
                std::abort();
            }
        } catch (const KorvFramework::Utility::DecodeError&) {
        }
    }
    return 0;
}
