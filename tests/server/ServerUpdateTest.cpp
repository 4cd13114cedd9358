#include "tests/server/TestPeer.h"

#include <gtest/gtest.h>
#include <httplib.h>

using namespace KestroCatServerTest;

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
