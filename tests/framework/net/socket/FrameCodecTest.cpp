/*
 * Pins down the wire format shared by FrameCodec and FrameDecoder: a two-byte big-endian length
 * followed by a payload of 1 to 16384 bytes. FrameCodec builds the byte streams, which are then
 * fed to a decoder in pieces and taken out again with Next. The tests cover the size limits on
 * both sides, the independence from how the stream is cut, and the lasting failure after a bad
 * header.
 */
#include "framework/net/socket/codec/FrameCodec.h"

#include "framework/net/socket/codec/FrameDecoder.h"
#include "framework/net/socket/codec/FrameHeaderError.h"

#include <algorithm>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::FrameDecoder;
using KorvFramework::Socket::FrameHeaderError;

namespace {

std::string Frame(const std::string& payload) {
    std::string out;
    FrameCodec::AppendFrame(out, payload);
    return out;
}

// Next gives an empty optional when no whole frame is buffered, which ends the loop. A
// FrameHeaderError passes through to the caller.
std::vector<std::string> Drain(FrameDecoder& decoder) {
    std::vector<std::string> frames;
    while (auto next = decoder.Next()) {
        frames.push_back(*next);
    }
    return frames;
}

} // namespace

TEST(SocketFrameCodec, HeaderIsBigEndianPayloadLength) {
    // 0x0102 is 258 and has two different bytes, so a swapped order would read as 0x0201, or 513.
    const std::string frame = Frame(std::string(0x0102, 'x'));
    ASSERT_EQ(frame.size(), 2u + 0x0102);
    EXPECT_EQ(static_cast<uint8_t>(frame[0]), 0x01);
    EXPECT_EQ(static_cast<uint8_t>(frame[1]), 0x02);
    EXPECT_EQ(FrameCodec::ReadHeader(frame.data()), 0x0102u);

    // WriteHeader drops the 0xAB without complaint, so the size check has to come before it, as
    // AppendFrame's refusals below show.
    char header[2];
    FrameCodec::WriteHeader(header, 0xABCDEF); // only the low 16 bits
    EXPECT_EQ(FrameCodec::ReadHeader(header), 0xCDEFu);
}

TEST(SocketFrameCodec, RefusesEmptyAndOversizedPayloads) {
    // Starts with text in it, so a refused append that had already written a header would be
    // noticed.
    std::string out = "keep";
    EXPECT_THROW(FrameCodec::AppendFrame(out, ""), std::length_error);
    EXPECT_THROW(FrameCodec::AppendFrame(out, std::string(16385, 'a')), std::length_error);
    // The third argument lowers the limit: three bytes against a limit of 2.
    EXPECT_THROW(FrameCodec::AppendFrame(out, "abc", 2), std::length_error);
    EXPECT_EQ(out, "keep");
    EXPECT_NO_THROW(FrameCodec::AppendFrame(out, std::string(16384, 'a')));
    EXPECT_EQ(out.size(), 4u + 2 + 16384);
}

TEST(SocketFrameDecoder, ReassemblesAnySegmentation) {
    const std::vector<std::string> payloads = {"a", std::string(300, 'b'), "ccc", std::string(16384, 'd'),
                                               "e"};
    std::string stream;
    for (const auto& p : payloads) {
        FrameCodec::AppendFrame(stream, p);
    }
    // Byte by byte, all at once, and random cuts, including cuts inside a header.
    std::vector<std::vector<size_t>> cuts = {{}, {}};
    // Cuts at every inner position, which feeds single bytes; the second list stays empty and
    // feeds the stream whole.
    for (size_t i = 1; i < stream.size(); ++i) {
        cuts[0].push_back(i);
    }
    // A fixed seed gives the same cuts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int run = 0; run < 20; ++run) {
        std::vector<size_t> c;
        std::uniform_int_distribution<size_t> pick(1, stream.size() - 1);
        for (int k = 0; k < 8; ++k) {
            c.push_back(pick(rng));
        }
        // feedTo subtracts unsigned positions, so they must not go backwards. Equal cuts stay in
        // and feed zero bytes, which the decoder has to accept.
        std::sort(c.begin(), c.end());
        cuts.push_back(c);
    }
    for (const auto& cut : cuts) {
        FrameDecoder decoder;
        std::vector<std::string> got;
        size_t from = 0;
        auto feedTo = [&](size_t to) {
            decoder.Feed(stream.data() + from, to - from);
            from = to;
            for (auto& f : Drain(decoder)) {
                got.push_back(std::move(f));
            }
        };
        for (size_t at : cut) {
            feedTo(at);
        }
        feedTo(stream.size());
        EXPECT_EQ(got, payloads);
        EXPECT_EQ(decoder.Buffered(), 0u);
    }
}

TEST(SocketFrameDecoder, HeaderOutsideLimitFailsForGood) {
    struct Case {
        // Headers with a zero byte need the constructor with an explicit length, since a plain
        // literal would end at that byte.
        std::string header;
        size_t limit;
        size_t announced;
    };
    const std::vector<Case> cases = {
        {std::string("\x00\x00", 2), 16384, 0},
        {"\x40\x01", 16384, 16385},
        {"\xFF\xFF", 16384, 65535},
        {std::string("\x00\x05", 2), 4, 5},
    };
    for (const auto& c : cases) {
        FrameDecoder decoder(c.limit);
        // A good frame goes in ahead of the bad header: it must still be delivered, and only the
        // next call fails.
        decoder.Feed(Frame("ok"));
        decoder.Feed(c.header);
        ASSERT_EQ(decoder.Next(), std::optional<std::string>("ok"));
        try {
            decoder.Next();
            ADD_FAILURE() << "no error for " << c.announced;
        } catch (const FrameHeaderError& e) {
            EXPECT_EQ(e.Announced(), c.announced);
            EXPECT_EQ(e.Limit(), c.limit);
        }
        EXPECT_TRUE(decoder.Failed());
        // Feeding after the failure does not throw, but even a valid frame no longer gets through,
        // as the frame boundary is lost.
        decoder.Feed(Frame("later"));
        EXPECT_THROW(decoder.Next(), FrameHeaderError);
    }
}

TEST(SocketFrameDecoder, AcceptsExactlyTheLimit) {
    FrameDecoder decoder;
    decoder.Feed(Frame(std::string(16384, 'z')));
    auto frame = decoder.Next();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->size(), 16384u);
    EXPECT_FALSE(decoder.Failed());
}
