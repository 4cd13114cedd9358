#include "CountingOverlay.h"
#include "ScriptedPeer.h"
#include "engine/app/Application.h"
#include "engine/platform/NetworkReachability.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/socket/TcpSocketClient.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/state/UserInfoManager.h"
#include "tests/game/core/GameCoreTestSupport.h"

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

namespace GameCoreTests {
namespace {

using IntegrationTests::CountingOverlay;
using IntegrationTests::ScriptedPeer;
using KestroCat::Manager::MainPanelManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Socket::SocketManager;

constexpr const char* WornHelmet = "2_3_2_4#40#6#3";
constexpr const char* NewHelmet = "5_9_2_9#300#40#12_3:250";
constexpr const char* NewShoes = "3_4_11_6#60#8#5";

std::string PlayerInfo() {
    nlohmann::json equip = nlohmann::json::array();
    equip.push_back(WornHelmet);
    for (int i = 0; i < 11; ++i) {
        equip.push_back("*");
    }
    return nlohmann::json{{"type", "playerInfo"},
                          {"body",
                           {{"player", {{"lv", 4}, {"exp", 320}, {"coin", 1200}, {"diamond", 50}}},
                            {"task", {{"id", 2}, {"req", 10}, {"finish", 3}}},
                            {"box", {{"lv", 2}, {"count", 5}}},
                            {"equip", equip}}}}
        .dump();
}

// The server side of the core loop, as far as this test needs it.
std::vector<std::string> Answer(const std::string& received, int& opened) {
    const auto message = nlohmann::json::parse(received);
    const std::string type = message.value("type", "");
    if (type == "handshake") {
        return {R"({"type":"handshake"})"};
    }
    if (type == "openBox") {
        const char* piece = opened++ == 0 ? NewHelmet : NewShoes;
        return {nlohmann::json{{"type", "openBox"}, {"body", {{"equipId", piece}}}}.dump()};
    }
    if (type == "wear") {
        const char* piece = opened == 1 ? NewHelmet : NewShoes;
        return {nlohmann::json{{"type", "wear"}, {"body", {{"equipId", piece}}}}.dump()};
    }
    if (type == "sale") {
        return {R"({"type":"sale","body":{"coin":1450,"exp":400}})"};
    }
    return {};
}

class SocketProtocolIntegrationTest : public GameCoreTest {
protected:
    void TearDown() override {
        // Closes the link and frees its object, so its transport threads end before the test does.
        if (auto* client = SocketManager::Instance().Client()) {
            client->Disconnect();
        }
        Engine::Application::ResetForTesting();
        GameCoreTest::TearDown();
    }
    // Frames until `done`, at most a few seconds of real time; game time is virtual.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            Engine::Application::Instance().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Connect(ScriptedPeer& peer, const std::string& address) {
        auto& sockets = SocketManager::Instance();
        sockets.SetLoadingOverlay(overlay);
        sockets.SetSocketHostInfo(address);
        ASSERT_EQ(sockets.Client()->Port, 10810);
        sockets.Client()->Port = peer.Port();
        sockets.InitSocket();
    }

    std::shared_ptr<CountingOverlay> overlay = std::make_shared<CountingOverlay>();
};

TEST_F(SocketProtocolIntegrationTest, CoreLoopOverTheRealTransport) {
    int opened = 0;
    const std::string address = "127.0.31.7";
    ScriptedPeer peer(address, KestroCat::Config::GameServiceSettings::Current().transportKey,
                      [&opened](const std::string& text) { return Answer(text, opened); }, {PlayerInfo()});
    EventRecorder recorder;
    Connect(peer, address);
    auto& store = UserInfoManager::Instance();
    auto& loop = MainPanelManager::Instance();

    // Connect and the first push: the store is filled and its three events arrive in order.
    ASSERT_TRUE(RunUntil([&] { return recorder.Names().size() >= 3; }));
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"UPDATEUSERINFO", "UPDATECURMAINLINETASKDATA",
                                                          "REFRESHBOXUPGRADEUI"}));
    EXPECT_EQ(store.BaseInfo().Coin, 1200);
    EXPECT_EQ(store.UserInfo().BoxInfo.Count, 5);
    EXPECT_EQ(store.Equipments()[1]->ToEquipmentString(), WornHelmet);
    EXPECT_EQ(overlay->shows, 1);
    EXPECT_EQ(overlay->holds, 0);
    EXPECT_EQ(SocketManager::Instance().ClientState(), KorvFramework::Socket::TCPState::Connected);

    // The heartbeat carries the player and is answered.
    const std::string heartbeat = R"({"type":"handshake","from":")" + store.UnionId() + R"("})";
    ASSERT_TRUE(RunUntil([&] {
        const auto got = peer.Received();
        return std::find(got.begin(), got.end(), heartbeat) != got.end();
    }));
    for (int frame = 0; frame < 60 * 6; ++frame) { // past one more heartbeat period
        Engine::Application::Instance().RunFrame();
    }
    ASSERT_TRUE(
        RunUntil([&] { return SocketManager::Instance().Client()->CurrentClient()->LostCount() == 0; }));

    // Open: the piece becomes pending.
    recorder.events.clear();
    loop.OpenBox();
    ASSERT_TRUE(RunUntil([&] { return loop.BoxEquipment() != nullptr; }));
    EXPECT_EQ(loop.BoxEquipment()->ToEquipmentString(), NewHelmet);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"openBox", "MAINLINETASKPROGRESSEVENT"}));
    EXPECT_EQ(store.UserInfo().BoxInfo.Count, 4);

    // Wear over the worn helmet: the old one is pending now.
    SocketManager::Sender().SendWearEquipment();
    ASSERT_TRUE(RunUntil([&] { return store.Equipments()[1]->ToEquipmentString() == NewHelmet; }));
    ASSERT_TRUE(loop.BoxEquipment());
    EXPECT_EQ(loop.BoxEquipment()->ToEquipmentString(), WornHelmet);

    // Sell it: gold is updated and the pending piece cleared.
    recorder.events.clear();
    SocketManager::Sender().SendSaleEquipment();
    ASSERT_TRUE(RunUntil([&] { return store.BaseInfo().Coin == 1450; }));
    EXPECT_EQ(store.BaseInfo().AllExp, 400);
    EXPECT_FALSE(loop.BoxEquipment());
    EXPECT_EQ(recorder.DetailOf("MAINLINETASKPROGRESSEVENT"), "TaskType:3 Value1:250 Value2:0");

    // Wear into an empty slot: nothing is pending afterwards.
    loop.OpenBox();
    ASSERT_TRUE(RunUntil([&] { return loop.BoxEquipment() != nullptr; }));
    SocketManager::Sender().SendWearEquipment();
    ASSERT_TRUE(RunUntil([&] { return store.Equipments()[11]->ToEquipmentString() == NewShoes; }));
    EXPECT_FALSE(loop.BoxEquipment());

    const auto got = peer.Received();
    const std::string from = R"(","from":")" + store.UnionId() + R"("})";
    for (const char* type : {"openBox", "wear", "sale"}) {
        EXPECT_NE(std::find(got.begin(), got.end(), std::string(R"({"type":")") + type + from), got.end())
            << type;
    }
}

TEST_F(SocketProtocolIntegrationTest, PeerGoneShowsTheOverlayAgain) {
    const std::string address = "127.0.31.8";
    auto peer = std::make_unique<ScriptedPeer>(
        address, KestroCat::Config::GameServiceSettings::Current().transportKey,
        [](const std::string& text) {
            int opened = 0;
            return Answer(text, opened);
        },
        std::vector<std::string>{PlayerInfo()});
    Connect(*peer, address);
    // Connected, and the first push handled.
    ASSERT_TRUE(RunUntil([&] {
        return SocketManager::Instance().ClientState() == KorvFramework::Socket::TCPState::Connected &&
               UserInfoManager::Instance().BaseInfo().Coin == 1200;
    }));
    EXPECT_EQ(overlay->holds, 0);
    peer.reset();
    ASSERT_TRUE(RunUntil([&] {
        return SocketManager::Instance().ClientState() != KorvFramework::Socket::TCPState::Connected;
    }));
    EXPECT_EQ(overlay->shows, 2);
    EXPECT_EQ(overlay->holds, 1);
    // The first connection asks for a moment; a link lost in play says it is reconnecting.
    using KorvFramework::Extensions::LocalizationExtension;
    EXPECT_EQ(overlay->texts,
              (std::vector<std::string>{LocalizationExtension::Localization("WaitAMoment"),
                                        LocalizationExtension::Localization("Loading/Reconnecting")}));
}

// The network goes away while the first attempt is still connecting: the transport declares the
// link down but keeps the attempt, which then comes up. The overlay's hold must go with it, or
// every later reconnection would leave the overlay over the game for good.
TEST_F(SocketProtocolIntegrationTest, ALinkThatComesUpAfterALossOfNetworkReleasesTheOverlay) {
    const std::string address = "127.0.31.9";
    ScriptedPeer peer(address, KestroCat::Config::GameServiceSettings::Current().transportKey,
                      [](const std::string& text) {
                          int opened = 0;
                          return Answer(text, opened);
                      },
                      {PlayerInfo()});
    struct Reachability {
        Reachability() {
            Engine::NetworkReachability::SetOverrideForTesting(Engine::Reachability::NotReachable);
        }
        ~Reachability() { Engine::NetworkReachability::SetOverrideForTesting(std::nullopt); }
    } offline;
    Connect(peer, address);
    auto& sockets = SocketManager::Instance();
    ASSERT_TRUE(
        RunUntil([&] { return sockets.ClientState() == KorvFramework::Socket::TCPState::Disconnected; }));
    EXPECT_EQ(overlay->holds, 1);
    Engine::NetworkReachability::SetOverrideForTesting(Engine::Reachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([&] {
        return sockets.ClientState() == KorvFramework::Socket::TCPState::Connected &&
               UserInfoManager::Instance().BaseInfo().Coin == 1200;
    }));
    EXPECT_EQ(overlay->holds, 0);

    EXPECT_EQ(overlay->shows, 1);
}

// A server that accepts the connection and says nothing (stopped, overloaded): the connect
// alone does not uncover the game; the first message does.
TEST_F(SocketProtocolIntegrationTest, TheOverlayWaitsForTheServersFirstMessageNotForTheConnect) {
    const std::string address = "127.0.31.10";
    std::atomic<bool> answering{false};
    ScriptedPeer peer(address, KestroCat::Config::GameServiceSettings::Current().transportKey,
                      [&answering](const std::string& text) {
                          int opened = 0;
                          return answering ? Answer(text, opened) : std::vector<std::string>{};
                      },
                      {});
    Connect(peer, address);
    auto& sockets = SocketManager::Instance();
    ASSERT_TRUE(
        RunUntil([&] { return sockets.ClientState() == KorvFramework::Socket::TCPState::Connected; }));
    for (int frame = 0; frame < 30; ++frame) {
        Engine::Application::Instance().RunFrame();
    }
    EXPECT_EQ(overlay->holds, 1) << "a silent server uncovered the game";
    answering = true;
    // The next heartbeat is answered.
    ASSERT_TRUE(RunUntil([&] { return overlay->holds == 0; }, 60 * 20));
    EXPECT_EQ(sockets.ClientState(), KorvFramework::Socket::TCPState::Connected);
    EXPECT_EQ(overlay->shows, 1);
}

} // namespace
} // namespace GameCoreTests
