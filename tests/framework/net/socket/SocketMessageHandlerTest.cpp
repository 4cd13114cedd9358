/*
 * Checks how incoming socket text becomes an envelope, and what happens when it cannot.
 * ReadEnvelope is tried on its own first; then each bad message goes through HandleMessage, which
 * logs and swallows the error, and HandleMessageUnchecked, which lets it out.
 */
#include "framework/net/socket/SocketMessageHandler.h"

#include "SocketTestSupport.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::SocketMessageHandler;
using KorvFramework::Socket::MessageEntity;
using SocketTest::LogCapture;

TEST(SocketMessageHandler, ReadsTypeAndOptionalBody) {
    auto e = SocketMessageHandler::ReadEnvelope(R"({"type":"openBox","from":"p1","body":{"id":3}})");
    EXPECT_EQ(e.type, "openBox");
    EXPECT_EQ(e.body, std::optional<std::string>(R"({"id":3})"));
    EXPECT_FALSE(e.IsHandshake());

    e = SocketMessageHandler::ReadEnvelope(R"({"type":"handshake"})");
    EXPECT_TRUE(e.IsHandshake());
    EXPECT_FALSE(e.body.has_value());

    // An object body comes back as its JSON text, a string body without its quotes: "text" yields
    // the four letters alone.
    e = SocketMessageHandler::ReadEnvelope(R"({"type":"sale","body":"text"})");
    EXPECT_EQ(e.body, std::optional<std::string>("text"));
}

TEST(SocketMessageHandler, MalformedMessagesAreLoggedAndDropped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{}", "socket消息异常: 无法解析的消息: {} 中 缺少type key"},
        {R"({"type":""})", R"(socket消息异常: 无法解析的消息: {"type":""} 中 缺少type value)"},
        {R"({"type":null})", R"(socket消息异常: 无法解析的消息: {"type":null} 中 缺少type value)"},
        {"not json", "socket消息异常: "},
        {"[1,2]", "socket消息异常: 无法解析的消息: [1,2]"},
    };
    for (const auto& [message, expected] : cases) {
        LogCapture log;
        SocketMessageHandler handler;
        EXPECT_NO_THROW(handler.HandleMessage(MessageEntity{message, 0}));
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << message;
        // Finding the text at position 0 makes this a prefix test, so the entry for "not json"
        // leaves the rest of the line open.
        EXPECT_EQ(lines[0].rfind(expected, 0), 0u) << lines[0];
        EXPECT_THROW(handler.HandleMessageUnchecked(MessageEntity{message, 0}), std::exception);
    }
    LogCapture log;
    // A bare type, without body, is valid and leaves no log line.
    SocketMessageHandler().HandleMessage(MessageEntity{R"({"type":"wear"})", 0});
    EXPECT_TRUE(log.Lines().empty());
}
