#include "ClientServerTest.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/socket/TcpSocketClient.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/features/tasks/MainlineTaskMgr.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <httplib.h>

namespace IntegrationTests {
namespace {

using GameCoreTests::EventRecorder;
using KestroCat::Manager::MainPanelManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Network::NetworkClient;
using KestroCat::Socket::SocketManager;
using KestroCatServer::PlayerRecord;
using KorvFramework::Socket::TCPState;

std::string Text(const KestroCat::Model::EquipmentPtr& piece) {
    return piece ? piece->ToEquipmentString() : std::string();
}

class CoreLoopIntegrationTest : public ClientServerTest {
protected:
    // As the loading screen does it: the main page data names the socket host, then the
    // socket starts; the server's first push fills the store.
    void ConnectLikeTheGame(bool startTasks = false) {
        page = Await(NetworkClient::GetMainPageData());
        if (startTasks) {
            auto& tasks = KestroCat::Manager::MainlineTaskMgr::Instance();
            tasks.UpdateMainlineTaskListData(page.tasks_data);
            tasks.Init();
        }
        auto& sockets = SocketManager::Instance();
        sockets.SetLoadingOverlay(overlay);
        sockets.SetSocketHostInfo(page.hostInfo);
        sockets.InitSocket();
        auto& link = *sockets.Client();
        link.OnReceiveMessage = [this, handle = link.OnReceiveMessage](const auto& entity) {
            const auto message = nlohmann::json::parse(entity.Message, nullptr, false);
            handle(entity);
            if (message.is_object() && message.value("type", "") == "handshake") {
                ++heartbeatAnswers;
            }
        };
        WaitFor([&] { return Sent(KestroCat::Define::KestroCatNotifyConstants::UpdateUserInfo); },
                "the first player record");
        Drain();
    }

    // Lets the client handle everything the server has sent so far. The server answers
    // messages in the order they came, heartbeats included, so once the answer to a heartbeat
    // sent now has been handled, so has every answer before it (a time without new messages
    // proves nothing: the link's receiving thread may simply not have run).
    void Drain() {
        auto& link = *SocketManager::Instance().Client();
        // A heartbeat of the link's own still unanswered is answered before this one.
        const int wanted = heartbeatAnswers + 1 + (link.CurrentClient()->AwaitingPong() ? 1 : 0);
        link.Send(link.HeartbeatContent);
        WaitFor([&] { return heartbeatAnswers >= wanted; }, "the answer to a heartbeat");
    }

    bool Sent(std::string_view name) const {
        const auto names = recorder.Names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    PlayerRecord ServerRecord() {
        auto record = server->Player(UserInfoManager::Instance().UnionId());
        if (!record) {
            throw std::runtime_error("the server has no record of this player");
        }
        return *record;
    }

    // Game time passes with the network running alongside.
    static void RunFor(double gameSeconds) {
        const int frames = static_cast<int>(gameSeconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            Engine::Application::Instance().RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    int32_t TaskTarget(int32_t taskId) const {
        for (const auto& task : page.tasks_data) {
            if (task.taskId == taskId) {
                return std::stoi(task.conditionValue);
            }
        }
        return -1;
    }

    // The client's store and pending piece say what the server has committed.
    static void ExpectClientMatches(const PlayerRecord& record) {
        auto& store = UserInfoManager::Instance();
        EXPECT_EQ(store.BaseInfo().Level, record.level);
        EXPECT_EQ(store.BaseInfo().AllExp, record.exp);
        EXPECT_EQ(store.BaseInfo().Coin, record.coin);
        EXPECT_EQ(store.BaseInfo().Gem, record.diamond);
        EXPECT_EQ(store.UserInfo().BoxInfo.Level, record.boxLevel);
        EXPECT_EQ(store.UserInfo().BoxInfo.Count, record.boxCount);
        EXPECT_EQ(Text(MainPanelManager::Instance().BoxEquipment()), record.pending);
        for (const auto& entry : store.Equipments()) {
            const auto slot = static_cast<size_t>(entry->Slot());
            ASSERT_GE(slot, 1u);
            EXPECT_EQ(entry->Level() == 0 ? std::string() : Text(entry), record.worn[slot - 1])
                << "slot " << slot;
        }
    }

    // Each sends its command and waits until its answers have been handled.
    void Wear(const std::function<bool()>& answered) {
        SocketManager::Sender().SendWearEquipment();
        WaitFor(answered, "the wear answer");
        Drain();
    }
    void Sell() {
        const int32_t coin = UserInfoManager::Instance().BaseInfo().Coin;
        SocketManager::Sender().SendSaleEquipment();
        WaitFor(
            [&] {
                return !MainPanelManager::Instance().BoxEquipment() &&
                       UserInfoManager::Instance().BaseInfo().Coin > coin;
            },
            "the sale answer");
        Drain();
    }
    void Open() {
        MainPanelManager::Instance().OpenBox();
        WaitFor([] { return MainPanelManager::Instance().BoxEquipment() != nullptr; }, "the opened piece");
        Drain();
    }
    static bool NothingPending() { return !MainPanelManager::Instance().BoxEquipment(); }

    EventRecorder recorder;
    std::shared_ptr<CountingOverlay> overlay = std::make_shared<CountingOverlay>();
    KestroCat::Model::AllData page;
    int heartbeatAnswers = 0;
};

TEST_F(CoreLoopIntegrationTest, OpenWearSellAndLevelUpAgainstTheServer) {
    StartServer("127.0.32.11");
    ConnectLikeTheGame();
    auto& store = UserInfoManager::Instance();
    auto& loop = MainPanelManager::Instance();

    // The first push: a new player, its three events in order, the overlay released.
    const auto names = recorder.Names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(
        std::vector<std::string>(names.begin(), names.begin() + 3),
        (std::vector<std::string>{"UPDATEUSERINFO", "UPDATECURMAINLINETASKDATA", "REFRESHBOXUPGRADEUI"}));
    const PlayerRecord fresh = ServerRecord();
    EXPECT_EQ(recorder.DetailOf("UPDATECURMAINLINETASKDATA"),
              fmt::format("id:{} req:{} finish:0", fresh.taskId, TaskTarget(fresh.taskId)));
    ExpectClientMatches(fresh);
    EXPECT_EQ(store.BaseInfo().Level, 1);
    EXPECT_GT(store.UserInfo().BoxInfo.Count, 0);
    EXPECT_EQ(overlay->shows, 1);
    EXPECT_EQ(overlay->holds, 0);

    // Heartbeats over several periods are all answered.
    RunFor(16);
    EXPECT_EQ(SocketManager::Instance().ClientState(), TCPState::Connected);
    EXPECT_EQ(SocketManager::Instance().Client()->CurrentClient()->LostCount(), 0);

    // Wear the first pieces into empty slots, wear one over a worn piece, sell the rest
    // until the player levels up.
    int wornIntoEmpty = 0;
    bool swapped = false;
    int sold = 0;
    for (int box = 0; box < 30 && store.BaseInfo().Level < 2; ++box) {
        SCOPED_TRACE("box " + std::to_string(box));
        Open();
        const auto piece = loop.BoxEquipment();
        const PlayerRecord opened = ServerRecord();
        ASSERT_EQ(Text(piece), opened.pending);
        EXPECT_EQ(store.UserInfo().BoxInfo.Count, opened.boxCount);
        const auto worn = loop.FindUsedEquipmentByBoxEquipment(piece);
        ASSERT_TRUE(worn);
        if (worn->Level() == 0 && wornIntoEmpty < 3) {
            Wear(NothingPending);
            EXPECT_EQ(Text(loop.FindUsedEquipmentByBoxEquipment(piece)), Text(piece));
            ++wornIntoEmpty;
        } else if (worn->Level() != 0 && !swapped) {
            Wear([&] { return Text(loop.FindUsedEquipmentByBoxEquipment(piece)) == Text(piece); });
            EXPECT_EQ(Text(loop.BoxEquipment()), Text(worn)) << "the replaced piece waits";
            swapped = true;
            Sell();
            ++sold;
        } else {
            Sell();
            ++sold;
        }
        ExpectClientMatches(ServerRecord());
    }
    EXPECT_EQ(wornIntoEmpty, 3);
    EXPECT_TRUE(swapped);
    EXPECT_EQ(store.BaseInfo().Level, 2);
    EXPECT_TRUE(Sent("BASEUSERINFOCHANGE"));

    // The task shown last is the server's task with its progress.
    const PlayerRecord last = ServerRecord();
    std::string shownTask;
    for (const auto& event : recorder.events) {
        if (event.name == "UPDATECURMAINLINETASKDATA") {
            shownTask = event.detail;
        }
    }
    EXPECT_EQ(shownTask,
              fmt::format("id:{} req:{} finish:{}", last.taskId, TaskTarget(last.taskId), last.taskFinish));
    EXPECT_GT(sold, 0);
    EXPECT_EQ(SocketManager::Instance().ClientState(), TCPState::Connected);
}

TEST_F(CoreLoopIntegrationTest, TaskProgressAndRewardsAgreeWithTheServer) {
    StartServer("127.0.32.14");
    ConnectLikeTheGame(true);
    auto& tasks = KestroCat::Manager::MainlineTaskMgr::Instance();
    auto& loop = MainPanelManager::Instance();
    auto expectSameTask = [&] {
        const PlayerRecord record = ServerRecord();
        EXPECT_EQ(tasks.CurTaskID(), record.taskId);
        EXPECT_EQ(tasks.CurTaskProgress(), record.taskFinish);
        EXPECT_EQ(tasks.CurTaskTarget(), TaskTarget(record.taskId));
    };
    auto claim = [&] {
        const int32_t claimed = tasks.CurTaskID();
        ASSERT_TRUE(tasks.CurUIData().Complete);
        tasks.GetTaskRewards();
        WaitFor([&] { return tasks.CurTaskID() != claimed; }, "the next task");
        Drain();
        // The client adds the reward from its task table, the server from its rules.
        ExpectClientMatches(ServerRecord());
        expectSameTask();
    };
    // Plays one box: wear it (selling what it replaces) or sell it.
    auto play = [&](bool wear) {
        Open();
        if (!wear) {
            Sell();
        } else if (loop.FindUsedEquipmentByBoxEquipment(loop.BoxEquipment())->Level() == 0) {
            Wear(NothingPending);
        } else {
            const auto piece = loop.BoxEquipment();
            Wear([&] { return Text(loop.FindUsedEquipmentByBoxEquipment(piece)) == Text(piece); });
            Sell();
        }
        expectSameTask();
    };

    expectSameTask();
    ASSERT_EQ(tasks.CurTaskID(), 1);
    // Open boxes, wear pieces, sell pieces: the first three tasks of the chain.
    const std::vector<std::pair<int32_t, bool>> chain = {{1, false}, {2, true}, {3, false}};
    for (const auto& [taskId, wear] : chain) {
        SCOPED_TRACE("task " + std::to_string(taskId));
        ASSERT_EQ(tasks.CurTaskID(), taskId);
        while (!tasks.CurUIData().Complete) {
            play(wear);
            ASSERT_LE(tasks.CurTaskProgress(), tasks.CurTaskTarget());
        }
        claim();
    }
    EXPECT_EQ(tasks.CurTaskID(), 4);
}

TEST_F(CoreLoopIntegrationTest, RefusalsResynchroniseTheStoreWithTheServersCopy) {
    StartServer("127.0.32.12", "[rules.player]\nstart_box_count = 3\n");
    ConnectLikeTheGame();
    auto& store = UserInfoManager::Instance();
    auto& loop = MainPanelManager::Instance();

    // Sends `command` and returns the events its refusal brought, once its syncs are in.
    auto refusal = [&](void (KestroCat::Socket::SocketMessageSender::*command)() const,
                       std::string_view lastSync) {
        recorder.events.clear();
        (SocketManager::Sender().*command)();
        EXPECT_TRUE(RunUntil([&] { return Sent(lastSync); })) << lastSync;
        Drain();
        return recorder.Names();
    };
    using Sender = KestroCat::Socket::SocketMessageSender;

    // Sale and wear with nothing pending: the client's gold and worn list are put right.
    Open();
    Wear(NothingPending);
    store.BaseInfo().Coin = 1;
    EXPECT_EQ(refusal(&Sender::SendSaleEquipment, "SYNCBOXINFO"),
              (std::vector<std::string>{"ERROR", "SYNCUSERBASEINFO", "SYNCBOXINFO"}));
    EXPECT_EQ(recorder.DetailOf("ERROR"), "sale");
    ExpectClientMatches(ServerRecord());

    // A worn piece the server does not know of is replaced by the one it has.
    const auto wornEntry = std::find_if(store.Equipments().begin(), store.Equipments().end(),
                                        [](const auto& entry) { return entry->Level() != 0; });
    ASSERT_NE(wornEntry, store.Equipments().end());
    const std::string wornText = Text(*wornEntry);
    *wornEntry =
        std::make_shared<const KestroCat::Model::Equipment>(KestroCat::Model::Equipment::ParseEquipment(
            fmt::format("1_1_{}_1#1#1#1", static_cast<int>((*wornEntry)->Slot()))));
    EXPECT_EQ(refusal(&Sender::SendWearEquipment, "SYNCEQUIPMENTS"),
              (std::vector<std::string>{"ERROR", "SYNCBOXINFO", "SYNCEQUIPMENTS"}));
    EXPECT_EQ(recorder.DetailOf("ERROR"), "wear");
    ExpectClientMatches(ServerRecord());
    EXPECT_EQ(std::count_if(store.Equipments().begin(), store.Equipments().end(),
                            [&](const auto& entry) { return Text(entry) == wornText; }),
              1);

    // Open while a piece waits: refused, the box record (with that piece) comes back.
    Open();
    const std::string waiting = Text(loop.BoxEquipment());
    store.UpdateBoxCountByRange(5);
    EXPECT_EQ(refusal(&Sender::SendOpenBox, "SYNCBOXINFO"),
              (std::vector<std::string>{"ERROR", "SYNCBOXINFO"}));
    EXPECT_EQ(recorder.DetailOf("ERROR"), "openBox");
    EXPECT_EQ(Text(loop.BoxEquipment()), waiting);
    ExpectClientMatches(ServerRecord());

    // Open with no box left on the server, though the client believes it has some.
    Sell();
    Open();
    Sell();
    ASSERT_EQ(ServerRecord().boxCount, 0);
    store.UpdateBoxCountByRange(3);
    EXPECT_EQ(refusal(&Sender::SendOpenBox, "SYNCBOXINFO"),
              (std::vector<std::string>{"ERROR", "SYNCBOXINFO"}));
    EXPECT_EQ(store.UserInfo().BoxInfo.Count, 0);
    EXPECT_FALSE(loop.BoxEquipment());
    ExpectClientMatches(ServerRecord());
}

TEST_F(CoreLoopIntegrationTest, ServerUpdatePushShowsTheStopNoticeAndKeepsTheLink) {
    StartServer("127.0.32.15", "[server]\nadmin_listen = \"127.0.32.15:0\"\n");
    ConnectLikeTheGame();
    httplib::Client admin(server->Address(), server->AdminPort());
    const auto answer = admin.Post("/admin/server-update", std::string(), "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);

    WaitFor([&] { return !toasts->toasts.empty(); }, "the stop notice");
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_TRUE(toasts->toasts[0].centred);
    EXPECT_EQ(toasts->toasts[0].seconds, 600);
    EXPECT_EQ(toasts->toasts[0].text,
              KorvFramework::Extensions::LocalizationExtension::Localization("StopServer"));

    // Nothing else changes: the link stays and takes commands.
    EXPECT_EQ(SocketManager::Instance().ClientState(), TCPState::Connected);
    Open();
    ExpectClientMatches(ServerRecord());
}

TEST_F(CoreLoopIntegrationTest, ReconnectsAfterTheServerRestartsAndGetsTheSameRecord) {
    StartServer("127.0.32.13");
    ConnectLikeTheGame();
    auto& store = UserInfoManager::Instance();
    auto& loop = MainPanelManager::Instance();

    Open();
    Wear(NothingPending);
    Open();
    const PlayerRecord before = ServerRecord();
    ASSERT_FALSE(before.pending.empty());

    server->Stop();
    ASSERT_TRUE(RunUntil([] { return SocketManager::Instance().ClientState() == TCPState::Disconnected; }));
    EXPECT_EQ(overlay->holds, 1) << "the overlay covers the lost link";

    // What the client holds meanwhile does not matter: the record comes back from the server.
    loop.UpdateBoxEquipment(nullptr);
    store.BaseInfo().Coin = 0;
    store.UpdateBoxCountByRange(-1);
    recorder.events.clear();

    server->Start();
    ASSERT_TRUE(RunUntil([&] { return Sent("UPDATEUSERINFO"); }));
    Drain();
    EXPECT_EQ(SocketManager::Instance().ClientState(), TCPState::Connected);
    EXPECT_EQ(overlay->holds, 0);
    const PlayerRecord after = ServerRecord();
    EXPECT_EQ(after, before);
    ExpectClientMatches(after);
    ASSERT_TRUE(store.UserInfo().CurMainlineTaskMsg);
    EXPECT_EQ(store.UserInfo().CurMainlineTaskMsg->id, after.taskId);
    EXPECT_EQ(store.UserInfo().CurMainlineTaskMsg->finish, after.taskFinish);

    // And the game goes on over the new link.
    Sell();
    ExpectClientMatches(ServerRecord());
}

} // namespace
} // namespace IntegrationTests
