#include "tests/server/TestPeer.h"

#include <asio.hpp>
#include <istream>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

namespace KestroCatServerTest::ServerUpdateTests {

namespace {

TEST(ServerUpdate, AdministratorPushReachesEveryConnection) {
    ServerUnderTest peer;
    ASSERT_GT(peer.ports.admin, 0);
    SocketPeer first(peer.ports.socket);
    SocketPeer second(peer.ports.socket);
    Greet(first, "admin-a");
    Greet(second, "admin-b");
    {
        // A connection that closed before the push is simply left out.
        SocketPeer gone(peer.ports.socket);
        Greet(gone, "admin-c");
    }

    httplib::Client admin("127.0.0.1", peer.ports.admin);
    const auto response = admin.Post("/admin/server-update", "", "application/json");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_LE(nlohmann::json::parse(response->body)["connections"].get<int>(), 3);
    for (SocketPeer* socket : {&first, &second}) {
        const auto push = socket->ReceiveType("serverUpdate");
        ASSERT_TRUE(push);
        EXPECT_FALSE(push->contains("body"));
    }
    EXPECT_EQ(admin.Get("/admin/server-update")->status, 404) << "POST only";
    // The game port does not offer it.
    EXPECT_EQ(peer.HttpStatus("/admin/server-update"), 404);
}

// Sends `request` as it stands on a fresh connection; returns the status line of the answer.
std::string RawStatusLine(int port, const std::string& request) {
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    asio::write(socket, asio::buffer(request));
    asio::streambuf answer;
    asio::error_code error;
    asio::read_until(socket, answer, "\r\n", error);
    std::istream lines(&answer);
    std::string status;
    std::getline(lines, status);
    if (!status.empty() && status.back() == '\r') {
        status.pop_back();
    }
    return status;
}

// The push is a command without parameters: "curl -X POST" sends no body and no length.
TEST(ServerUpdate, AdministratorPushNeedsNoRequestBody) {
    ServerUnderTest peer;
    SocketPeer socket(peer.ports.socket);
    Greet(socket, "admin-a");
    const char* requests[] = {
        "POST /admin/server-update HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n",
        "POST /admin/server-update HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: "
        "close\r\n\r\n",
        "POST /admin/server-update HTTP/1.0\r\n\r\n",
    };
    for (const char* request : requests) {
        EXPECT_EQ(RawStatusLine(peer.ports.admin, request).substr(9, 3), "200") << request;
        EXPECT_TRUE(socket.ReceiveType("serverUpdate")) << request;
    }
}

TEST(ServerUpdate, AdministratorEndpointIsLoopbackOnly) {
    for (const char* listen : {"0.0.0.0:0", "192.168.1.10:10820", "example.org:1"}) {
        TempDir dir;
        EXPECT_THROW(
            TestSettings(dir.Path() / "g.db", std::string("[server]\nadmin_listen = \"") + listen + "\"\n"),
            KorvFramework::Utility::SettingsError)
            << listen;
    }
    TempDir dir;
    EXPECT_FALSE(TestSettings(dir.Path() / "g.db", "[server]\nadmin_listen = \"\"\n").adminListen);
    EXPECT_TRUE(TestSettings(dir.Path() / "g.db", "[server]\nadmin_listen = \"[::1]:0\"\n").adminListen);
}

} // namespace

} // namespace KestroCatServerTest::ServerUpdateTests
