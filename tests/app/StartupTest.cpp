#include "LocalGameFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastDisplay.h"
#include "framework/KorvEntry.h"
#include "framework/net/rest/KorvRestClient.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/startup/LoadingView.h"
#include "game/core/state/UserInfoManager.h"
#include "tests/support/TestHttpServer.h"

#include <asio.hpp>
#include <atomic>
#include <mutex>

#include <httplib.h>

namespace KestroCatAppTest {
namespace {

using KestroCat::Manager::LoadingManager;
using KestroCat::Scenes::KestroCatLoadScene;

KestroCatLoadScene* LoadScene() {
    Engine::SceneObject* object =
        Engine::SceneManager::Current().Find(KestroCat::Define::KestroCatScenes::Load);
    return object != nullptr ? object->GetComponent<KestroCatLoadScene>() : nullptr;
}

// Stands between the client and the embedded server: refuses the first `refusals` requests of
// one path with a server error and forwards everything else.
class RefusingProxy {
public:
    RefusingProxy(int targetPort, std::string refusedPath, int refusals)
        : _client("127.0.0.1", targetPort), _refusedPath(std::move(refusedPath)), _refusals(refusals) {
        _http.Http().set_keep_alive_max_count(1);
        _http.OnPost(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.path == _refusedPath && _refused.load() < _refusals) {
                ++_refused;
                response.status = 500;
                return;
            }
            httplib::Headers headers;
            for (const auto& [name, value] : request.headers) {
                if (name == "atVo" || name == "clientVo") {
                    headers.emplace(name, value);
                }
            }
            std::lock_guard lock(_mutex);
            auto answer = _client.Post(request.path, headers, request.body, "application/json");
            if (!answer) {
                response.status = 502;
                return;
            }
            response.status = answer->status;
            response.set_content(answer->body, "application/json");
        });
        _http.Start();
    }
    std::string Base() const { return _http.Url(""); }
    int Refused() const { return _refused.load(); }

private:
    httplib::Client _client;
    std::mutex _mutex;
    std::string _refusedPath;
    int _refusals;
    std::atomic<int> _refused{0};
    // Last, so it stops before what its handler uses is gone.
    TestSupport::TestHttpServer _http;
};

class StartupTest : public LocalGameFixture {
protected:
    void StartClientWith(const std::string& toml) {
        clientSettingsToml = toml;
        StartClient();
    }
};

TEST_F(StartupTest, ReachesTheMainScreenAfterTheCounterClimbedWithEveryHoldReleased) {
    StartClient();
    int framesToMain = 0;
    bool sawCounterAt100BeforeActivation = false;
    ASSERT_TRUE(RunUntil([&] {
        if (KestroCatLoadScene* scene = LoadScene()) {
            sawCounterAt100BeforeActivation |= scene->Counter() == KestroCatLoadScene::CounterTarget;
            EXPECT_LE(scene->Counter(), KestroCatLoadScene::CounterTarget);
        }
        ++framesToMain;
        return OnMainScreen();
    }));
    EXPECT_TRUE(sawCounterAt100BeforeActivation);
    // Six frames of the 0.1 s delay, one to read the scene, one hundred of counting, one more.
    EXPECT_GE(framesToMain, 100);
    EXPECT_FALSE(LoadingManager::Instance().Showing());
    EXPECT_FALSE(KestroCat::Manager::UserInfoManager::Instance().CAS_UnionId.empty());
    EXPECT_EQ(KestroCat::Socket::SocketManager::Instance().ClientState(),
              KorvFramework::Socket::TCPState::Connected);
}

TEST_F(StartupTest, CounterWaitsAtEightyUntilThePlayerRecordArrives) {
    // A socket port nobody listens on: login and main page data succeed, the record never comes.
    asio::io_context io;
    asio::ip::tcp::acceptor reserved(io, {asio::ip::make_address("127.0.0.1"), 0});
    const int closedPort = reserved.local_endpoint().port();
    reserved.close();
    StartClientWith("[transport]\nport = " + std::to_string(closedPort) + "\n");
    ASSERT_TRUE(RunUntil([] {
        KestroCatLoadScene* scene = LoadScene();
        return scene != nullptr && scene->IsLoginSuccess() && scene->MainDataLoaded() &&
               scene->Counter() == KestroCatLoadScene::CounterHold;
    }));
    for (int i = 0; i < 200; ++i) {
        Frame();
    }
    ASSERT_NE(LoadScene(), nullptr);
    EXPECT_FALSE(LoadScene()->UserDataLoaded());
    EXPECT_EQ(LoadScene()->Counter(), KestroCatLoadScene::CounterHold);
    EXPECT_EQ(Engine::SceneManager::CurrentName(), KestroCat::Define::KestroCatScenes::Load);
    EXPECT_TRUE(LoadingManager::Instance().Showing());
}

TEST_F(StartupTest, LoginRefusedThreeTimesIsRetriedAndEndsOnTheMainScreenWithTheOverlayHidden) {
    RefusingProxy proxy(server->Ports().http, "/api/rt", 3);
    StartClientWith("[hosts]\naccount = \"" + proxy.Base() + "\"\n");
    ASSERT_TRUE(RunUntil(OnMainScreen, 6000));
    EXPECT_EQ(proxy.Refused(), 3);
    EXPECT_FALSE(LoadingManager::Instance().Showing());
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
}

TEST_F(StartupTest, MainPageFailureShowsTheServiceToastAndNeverActivatesTheMainScene) {
    RefusingProxy proxy(server->Ports().http, "/kestro/v1/index", 1000);
    StartClientWith("[hosts]\nrelease = \"" + proxy.Base() + "\"\n");
    ASSERT_TRUE(
        RunUntil([&] { return proxy.Refused() > 0 && Engine::ToastDisplay::Instance().IsShowing(); }));
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), "服务异常");
    for (int i = 0; i < 300; ++i) {
        Frame();
    }
    EXPECT_EQ(Engine::SceneManager::CurrentName(), KestroCat::Define::KestroCatScenes::Load);
    ASSERT_NE(LoadScene(), nullptr);
    EXPECT_FALSE(LoadScene()->MainDataLoaded());
    // No retry: the one refused request stays the only one.
    EXPECT_EQ(proxy.Refused(), 1);
    EXPECT_TRUE(LoadingManager::Instance().Showing());
}

// The overlay on its own, over a plain interface root.
class LoadingManagerTest : public LocalGameFixture {
protected:
    void SetUp() override {
        LocalGameFixture::SetUp();
        auto* entry = Engine::SceneObject::Create("KorvEntry");
        entry->AddComponent<KorvFramework::KorvEntry>();
        Engine::Localization::SetLanguage("en");
        auto* canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
    }
    static std::string Desc() {
        auto* view = LoadingManager::Instance().View();
        return view != nullptr ? view->Desc() : "<no view>";
    }
    static bool ViewActive() {
        auto* view = LoadingManager::Instance().View();
        return view != nullptr && view->GetSceneObject()->ActiveSelf();
    }
};

TEST_F(LoadingManagerTest, HoldsAreCountedAndTheLastReleaseHides) {
    auto& loading = LoadingManager::Instance();
    loading.HideLoading();
    EXPECT_EQ(loading.View(), nullptr);
    EXPECT_FALSE(loading.Showing());

    loading.ShowLoading();
    EXPECT_TRUE(ViewActive());
    EXPECT_EQ(Desc(), Engine::Localization::Get("loading"));
    EXPECT_NE(Desc(), "loading");

    loading.ShowLoading("second");
    EXPECT_EQ(Desc(), "second");
    EXPECT_EQ(loading.ShowingCount(), 2);

    loading.HideLoading();
    EXPECT_TRUE(ViewActive());
    loading.HideLoading();
    EXPECT_FALSE(ViewActive());
    loading.HideLoading();
    EXPECT_EQ(loading.ShowingCount(), 0);

    loading.ShowLoading("a");
    loading.ShowLoading("b");
    loading.HideAllLoading();
    EXPECT_FALSE(loading.Showing());
    EXPECT_FALSE(ViewActive());
}

TEST_F(LoadingManagerTest, TheViewCoversScreensOpenedBeforeIt) {
    auto& loading = LoadingManager::Instance();
    loading.ShowLoading("x");
    loading.HideLoading();
    Engine::SceneObject::Create("LaterScreen", Engine::SceneManager::Current().Find("Canvas"));
    loading.ShowLoading("y");
    Engine::SceneObject* canvas = Engine::SceneManager::Current().Find("Canvas");
    EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1), loading.View()->GetSceneObject());
}

} // namespace
} // namespace KestroCatAppTest

namespace KestroCatAppTest {
namespace {

TEST_F(StartupTest, AnExpiredSessionIsRenewedByAFreshDeviceLogin) {
    StartToMainScreen();
    auto& rest = KorvFramework::Network::KorvRestClient::Instance();
    ASSERT_TRUE(rest.tokenRefresher);
    const auto task = rest.tokenRefresher();
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 2000));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_FALSE(task.GetResult().empty());

    // Without the account service the renewal fails as an expired session would.
    server->Stop();
    const auto failed = rest.tokenRefresher();
    ASSERT_TRUE(RunUntil([&] { return failed.IsCompleted(); }, 3000));
    EXPECT_TRUE(failed.IsFaulted());
}

} // namespace
} // namespace KestroCatAppTest
