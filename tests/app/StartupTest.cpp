/*
 * Plays the client's start from the loading scene to the main screen, with the services it depends
 * on working, refusing, stalling or absent. Most tests put a RefusingProxy or a closed port into
 * the client's settings before StartClient, then step frames until the loading scene or the
 * overlay reaches a given state. LoadingManager counts holds: each ShowLoading adds one,
 * HideLoading takes one away, and the overlay hides at zero, so many checks look for a hold lost
 * or left behind. Further tests cover the overlay alone and the renewal of a session.
 */
#include "LocalGameFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastDisplay.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/net/rest/KorvRestClient.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/startup/LoadingView.h"
#include "game/core/state/UserInfoManager.h"
#include "tests/support/TestHttpServer.h"

#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include <httplib.h>

namespace KestroCatAppTest {
namespace {

using KestroCat::Manager::LoadingManager;
using KestroCat::Scenes::KestroCatLoadScene;

// Gives null once another scene is current or before the object exists. Conditions that use the
// result unchecked rely on the loading scene still being there.
KestroCatLoadScene* LoadScene() {
    Engine::SceneObject* object =
        Engine::SceneManager::Current().Find(KestroCat::Define::KestroCatScenes::Load);
    return object != nullptr ? object->GetComponent<KestroCatLoadScene>() : nullptr;
}

// Stands between the client and the embedded server: refuses the first `refusals` requests of
// one path with a server error and forwards everything else. While held, requests of that path
// wait before they are forwarded.
class RefusingProxy {
public:
    RefusingProxy(int targetPort, std::string refusedPath, int refusals)
        : _client("127.0.0.1", targetPort), _refusedPath(std::move(refusedPath)), _refusals(refusals) {
        // One request per connection, so no idle connection is left for the server to wait on when
        // it stops.
        _http.Http().set_keep_alive_max_count(1);
        _http.OnPost(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            // Refusing comes before holding, so a refused request never waits. With refusals = 3,
            // the first three requests of the path get a 500 and the fourth goes on; with 0 the
            // proxy only holds or forwards.
            if (request.path == _refusedPath && _refused.load() < _refusals) {
                ++_refused;
                response.status = 500;
                return;
            }
            if (request.path == _refusedPath) {
                std::unique_lock hold(_holdMutex);
                // Counts requests that got past the refusals, whether or not the proxy is holding,
                // and never goes down. A test therefore reads 1 as "the first request has
                // arrived".
                ++_heldRequests;
                // Gives up the mutex while waiting, so Release and HeldRequests can still take it
                // from the test's thread. If nothing is being held the condition is already true
                // and the request passes straight on.
                _released.wait(hold, [this] { return !_holding; });
            }
            httplib::Headers headers;
            // Only these two headers are carried over. Copying all of them would also send on the
            // Host and length of the incoming request, which the client sets for itself.
            for (const auto& [name, value] : request.headers) {
                if (name == "atVo" || name == "clientVo") {
                    headers.emplace(name, value);
                }
            }
            // Handlers can run on several server threads but share one client, so forwarding
            // happens one request at a time. The lock is taken after the wait above, so a held
            // request does not block the other paths.
            std::lock_guard lock(_mutex);
            auto answer = _client.Post(request.path, headers, request.body, "application/json");
            // No answer at all from the target, as when it has stopped, is passed on as a gateway
            // error.
            if (!answer) {
                response.status = 502;
                return;
            }
            response.status = answer->status;
            response.set_content(answer->body, "application/json");
        });
        _http.Start();
    }
    // Lets a waiting handler go before the members are destroyed; otherwise stopping the HTTP
    // server could wait forever for a handler that nobody wakes.
    ~RefusingProxy() { Release(); }
    std::string Base() const { return _http.Url(""); }
    int Refused() const { return _refused.load(); }
    void Hold() {
        std::lock_guard hold(_holdMutex);
        _holding = true;
    }
    void Release() {
        {
            // The flag changes under the mutex, so a handler cannot miss the change between
            // checking it and going to sleep. The notification follows after the lock is gone, so
            // the woken thread can take it at once.
            std::lock_guard hold(_holdMutex);
            _holding = false;
        }
        _released.notify_all();
    }
    int HeldRequests() {
        std::lock_guard hold(_holdMutex);
        return _heldRequests;
    }

private:
    httplib::Client _client;
    std::mutex _mutex;
    std::string _refusedPath;
    int _refusals;
    // Atomic because the handlers count on server threads while the test reads it between frames.
    std::atomic<int> _refused{0};
    // Guards _holding and _heldRequests. It is separate from _mutex so that holding one path never
    // stops the forwarding of others.
    std::mutex _holdMutex;
    std::condition_variable _released;
    bool _holding = false;
    int _heldRequests = 0;
    // Last, so it stops before what its handler uses is gone.
    TestSupport::TestHttpServer _http;
};

class StartupTest : public LocalGameFixture {
protected:
    // StartClient merges this text last, over the server's own settings and the test language, so
    // a host, port or language given here wins. Setting clientSettingsToml after StartClient would
    // have no effect.
    void StartClientWith(const std::string& toml) {
        clientSettingsToml = toml;
        StartClient();
    }
    static bool QuitShown() {
        auto* view = LoadingManager::Instance().View();
        // The view's own flag is not enough: the button also has to be on an overlay that is
        // active.
        return view != nullptr && view->GetSceneObject()->ActiveInHierarchy() && view->QuitShown();
    }
    static std::string LoadingDesc() {
        auto* view = LoadingManager::Instance().View();
        return view != nullptr ? view->Desc() : "<no view>";
    }
};

TEST_F(StartupTest, ReachesTheMainScreenAfterTheCounterClimbedWithEveryHoldReleased) {
    StartClient();
    int framesToMain = 0;
    bool sawCounterAt100BeforeActivation = false;
    ASSERT_TRUE(RunUntil([&] {
        // The loading scene disappears during this run, so the counter is read only while it is
        // there.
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
    // A hold that was taken during the start and not given back would keep the overlay showing
    // here.
    EXPECT_FALSE(LoadingManager::Instance().Showing());
    EXPECT_FALSE(KestroCat::Manager::UserInfoManager::Instance().CAS_UnionId.empty());
    EXPECT_EQ(KestroCat::Socket::SocketManager::Instance().ClientState(),
              KorvFramework::Socket::TCPState::Connected);
}

TEST_F(StartupTest, CounterWaitsAtEightyUntilThePlayerRecordArrives) {
    // A socket port nobody listens on: login and main page data succeed, the record never comes.
    asio::io_context io;
    // Port 0 lets the system pick a free port. Its number is noted and the listener closed again,
    // so a connection to it is refused.
    asio::ip::tcp::acceptor reserved(io, {asio::ip::make_address("127.0.0.1"), 0});
    const int closedPort = reserved.local_endpoint().port();
    reserved.close();
    StartClientWith("[transport]\nport = " + std::to_string(closedPort) + "\n");
    ASSERT_TRUE(RunUntil([] {
        KestroCatLoadScene* scene = LoadScene();
        return scene != nullptr && scene->IsLoginSuccess() && scene->MainDataLoaded() &&
               scene->Counter() == KestroCatLoadScene::CounterHold;
    }));
    // The counter climbs about one step per frame, so 200 frames would be ample to get from the
    // hold to 100 if nothing stopped it.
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
    // The retries take time of their own, so this run gets twice the usual number of frames.
    ASSERT_TRUE(RunUntil(OnMainScreen, 6000));
    EXPECT_EQ(proxy.Refused(), 3);
    EXPECT_FALSE(LoadingManager::Instance().Showing());
    // Each refused attempt must have given back the hold it took; one left over from three
    // failures would show here.
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
}

TEST_F(StartupTest, MainPageFailureShowsTheServiceToastAndNeverActivatesTheMainScene) {
    // Far more refusals than the test can use up, so a retry could not succeed unnoticed: it would
    // raise Refused above 1.
    RefusingProxy proxy(server->Ports().http, "/kestro/v1/index", 1000);
    StartClientWith("[hosts]\nrelease = \"" + proxy.Base() + "\"\n");
    ASSERT_TRUE(
        RunUntil([&] { return proxy.Refused() > 0 && Engine::ToastDisplay::Instance().IsShowing(); }));
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), "服务异常");
    // Leaves time for a retry or a late scene change to happen, since the checks below are about
    // things that must not.
    for (int i = 0; i < 300; ++i) {
        Frame();
    }
    EXPECT_EQ(Engine::SceneManager::CurrentName(), KestroCat::Define::KestroCatScenes::Load);
    ASSERT_NE(LoadScene(), nullptr);
    EXPECT_FALSE(LoadScene()->MainDataLoaded());
    // No retry: the one refused request stays the only one.
    EXPECT_EQ(proxy.Refused(), 1);
    EXPECT_TRUE(LoadingManager::Instance().Showing());
    // The request's own hold went; the overlay stays for the start and offers a way out.
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 1);
    EXPECT_TRUE(QuitShown());
    EXPECT_EQ(LoadingDesc(), "服务异常");
}

TEST_F(StartupTest, TheServiceErrorStaysOnTheOverlayWhileTheLoginIsRetried) {
    // The two hosts are set separately, so the main page and the login fail independently of each
    // other, each through its own proxy.
    RefusingProxy mainPage(server->Ports().http, "/kestro/v1/index", 1000);
    RefusingProxy account(server->Ports().http, "/api/rt", 1000);
    StartClientWith("[hosts]\nrelease = \"" + mainPage.Base() + "\"\naccount = \"" + account.Base() + "\"\n");
    // QuitShown is tested first; the main page error brings the button up while the loading scene
    // stays current, so LoadScene can be used without a check.
    ASSERT_TRUE(RunUntil([] { return QuitShown() && LoadScene()->FailedLogins() >= 1; }, 2000));
    EXPECT_EQ(LoadingDesc(), "服务异常");
    // Retried attempts take their holds without covering why the start stopped.
    ASSERT_TRUE(RunUntil(
        [] { return LoadScene()->FailedLogins() >= KestroCatLoadScene::UnreachableAfterFailures + 1; },
        3000));
    EXPECT_GE(account.Refused(), KestroCatLoadScene::UnreachableAfterFailures + 1);
    EXPECT_TRUE(QuitShown());
    EXPECT_EQ(LoadingDesc(), "服务异常");
}

TEST_F(StartupTest, AnUnreachableAccountServiceIsSaidOnTheOverlayWithAWayOutAndTheRetryGoesOn) {
    // An account host nobody listens on: every login attempt fails.
    asio::io_context io;
    asio::ip::tcp::acceptor reserved(io, {asio::ip::make_address("127.0.0.1"), 0});
    const int closedPort = reserved.local_endpoint().port();
    reserved.close();
    StartClientWith(
        fmt::format("[client]\nlanguage = \"en\"\n[hosts]\naccount = \"http://127.0.0.1:{}\"\n", closedPort));
    // Waits for exactly 2, which works because the condition is checked before every frame. Were
    // two failures counted within one frame, this would run out of frames.
    ASSERT_TRUE(RunUntil([] { return LoadScene() != nullptr && LoadScene()->FailedLogins() == 2; }, 2000));
    EXPECT_FALSE(QuitShown()) << "two failures are not yet worth a word";
    ASSERT_TRUE(RunUntil([] { return LoadScene()->FailedLogins() == 3; }, 2000));
    EXPECT_TRUE(QuitShown());
    // The number shown is the attempt to come: after 3 failures it is 4, and after 4 failures it
    // is 5.
    EXPECT_EQ(LoadingDesc(), "Cannot reach the server — retrying (attempt 4)");
    // The retry goes on, and the message keeps the count.
    ASSERT_TRUE(RunUntil([] { return LoadScene()->FailedLogins() == 4; }, 2000));
    EXPECT_EQ(LoadingDesc(), "Cannot reach the server — retrying (attempt 5)");
    EXPECT_FALSE(Engine::Application::Instance().IsQuitting());
    ASSERT_TRUE(driver->Tap("Canvas/LoadingView/QuitBtn")) << driver->LastError();
    // No frame runs in between, so the tap itself has to ask the application to quit.
    EXPECT_TRUE(Engine::Application::Instance().IsQuitting());
}

TEST_F(StartupTest, TheWayOutGoesWhenTheLoginSucceedsAtLast) {
    // One refusal more than it takes to offer the way out. The button is therefore up before the
    // login is let through, and its removal is really tested.
    RefusingProxy proxy(server->Ports().http, "/api/rt", KestroCatLoadScene::UnreachableAfterFailures + 1);
    StartClientWith("[hosts]\naccount = \"" + proxy.Base() + "\"\n");
    ASSERT_TRUE(RunUntil(QuitShown, 3000));
    ASSERT_TRUE(RunUntil(OnMainScreen, 6000));
    EXPECT_FALSE(LoadingManager::Instance().QuitOffered());
    EXPECT_FALSE(LoadingManager::Instance().Showing());
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
}

TEST_F(StartupTest, ALaterPlayerRecordKeepsTheHoldOfALoginStillInFlight) {
    RefusingProxy proxy(server->Ports().http, "/api/rt", 0);
    // Has to come before the client starts, or the first login could slip through unheld.
    proxy.Hold();
    StartClientWith("[hosts]\naccount = \"" + proxy.Base() + "\"\n");
    // The player record arrives although the login is still waiting at the proxy, so the two do
    // not depend on each other's order.
    ASSERT_TRUE(RunUntil([&] {
        return proxy.HeldRequests() == 1 && LoadScene() != nullptr && LoadScene()->UserDataLoaded();
    }));
    // The first record released the start's hold; the login attempt holds the overlay.
    ASSERT_EQ(LoadingManager::Instance().ShowingCount(), 1);
    // The server pushes the record again (boxes came back, or the link was made anew).
    KorvFramework::MulticastProxy::Instance().Send(
        KestroCat::Define::KestroCatNotifyConstants::UpdateUserInfo, std::string());
    // If the repeated record released a hold as the first one did, it would take the login's: the
    // count would go from 1 to 0 and the overlay would vanish with the login still pending.
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 1);
    EXPECT_TRUE(LoadingManager::Instance().Showing());
    proxy.Release();
    ASSERT_TRUE(RunUntil(OnMainScreen));
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
}

TEST_F(StartupTest, AnAnswerAfterTheLoadingSceneIsGoneTouchesNothingAndEveryHoldGoes) {
    RefusingProxy proxy(server->Ports().http, "/kestro/v1/index", 0);
    proxy.Hold();
    StartClientWith("[hosts]\nrelease = \"" + proxy.Base() + "\"\n");
    // Only the release host goes through the proxy, so the login succeeds while the main page
    // request is held.
    ASSERT_TRUE(
        RunUntil([&] { return proxy.HeldRequests() == 1 && LoadScene() && LoadScene()->IsLoginSuccess(); }));
    // Replaces the loading scene with an empty one while its request is still on the way. The
    // change has taken effect after the next frame.
    Engine::SceneManager::ChangeScene("Elsewhere", [](Engine::Scene&) {});
    Frame();
    ASSERT_EQ(LoadScene(), nullptr);
    proxy.Release();
    for (int i = 0; i < 300; ++i) {
        Frame();
    }
    // The main page data of a scene that is gone starts no socket.
    EXPECT_EQ(KestroCat::Socket::SocketManager::Instance().Client(), nullptr);
    // The holds must go even though the scene that took them no longer exists; otherwise the
    // overlay would cover every later scene.
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), 0);
}

// The main scene's template cannot be read, or the scene cannot be built from it: the player reads
// the service error and can quit.
class MainSceneFailureTest : public StartupTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        // The path is static and outlives the test, so the changed value would otherwise reach the
        // tests that run after this one.
        KestroCatLoadScene::mainTemplatePath = DefaultMainTemplate;
        StartupTest::TearDown();
    }
    // Read when the fixture is constructed, which is before the test body can change the path.
    const std::string DefaultMainTemplate = KestroCatLoadScene::mainTemplatePath;
};

TEST_P(MainSceneFailureTest, ShowsTheServiceErrorAndAWayOut) {
    StartClientWith("[client]\nlanguage = \"en\"\n");
    // The failure is set up after StartClient but before any frame runs, so the loading scene
    // starts normally and only the later work on the main scene goes wrong.
    if (std::string(GetParam()) == "missing template") {
        KestroCatLoadScene::mainTemplatePath = "Prefabs/Scenes/NoSuchScene";
    } else {
        KestroCatLoadScene::buildMainScene = [](Engine::Scene&) {
            throw std::runtime_error("no main panel");
        };
    }
    ASSERT_TRUE(RunUntil(QuitShown, 3000));
    EXPECT_TRUE(Engine::ToastDisplay::Instance().IsShowing());
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(),
              "The service is not available. Please try again later.");
    EXPECT_EQ(LoadingDesc(), "The service is not available. Please try again later.");
    // It stays, also once the other holds are gone.
    for (int i = 0; i < 200; ++i) {
        Frame();
    }
    ASSERT_TRUE(QuitShown());
    // The button has to work too, not just be visible: the tap goes through the driver as a
    // player's would.
    ASSERT_TRUE(driver->Tap("Canvas/LoadingView/QuitBtn")) << driver->LastError();
    EXPECT_TRUE(Engine::Application::Instance().IsQuitting());
}

INSTANTIATE_TEST_SUITE_P(Cases, MainSceneFailureTest, ::testing::Values("missing template", "build fails"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Google Test allows only letters, digits and underscores in these
                             // names, so the parameter with its blank cannot be used directly.
                             return std::string(info.param) == "missing template" ? "MissingTemplate"
                                                                                  : "BuildFails";
                         });

// The overlay on its own, over a plain interface root.
class LoadingManagerTest : public LocalGameFixture {
protected:
    // These tests never call StartClient, so the entry object, the language and the canvas have to
    // be made here. The base SetUp comes first because it resets the application.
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
    // A release without a hold must neither create the view nor push the count below zero.
    loading.HideLoading();
    EXPECT_EQ(loading.View(), nullptr);
    EXPECT_FALSE(loading.Showing());

    loading.ShowLoading();
    EXPECT_TRUE(ViewActive());
    EXPECT_EQ(Desc(), Engine::Localization::Get("loading"));
    // "loading" is also the lookup key, so this makes sure a translation was found and the key
    // itself is not shown.
    EXPECT_NE(Desc(), "loading");

    // The newest text replaces the earlier one, while the holds add up.
    loading.ShowLoading("second");
    EXPECT_EQ(Desc(), "second");
    EXPECT_EQ(loading.ShowingCount(), 2);

    // The count goes 2, 1, 0, and the overlay hides only on the last step. The third release finds
    // nothing to take and leaves it at 0, so a later ShowLoading still counts from there.
    loading.HideLoading();
    EXPECT_TRUE(ViewActive());
    loading.HideLoading();
    EXPECT_FALSE(ViewActive());
    loading.HideLoading();
    EXPECT_EQ(loading.ShowingCount(), 0);

    loading.ShowLoading("a");
    loading.ShowLoading("b");
    // Drops both holds at once, whatever the count, where HideLoading would have needed two calls.
    loading.HideAllLoading();
    EXPECT_FALSE(loading.Showing());
    EXPECT_FALSE(ViewActive());
}

TEST_F(LoadingManagerTest, TheViewCoversScreensOpenedBeforeIt) {
    auto& loading = LoadingManager::Instance();
    loading.ShowLoading("x");
    loading.HideLoading();
    // Added after the view was created, so it becomes the canvas's last child and would lie on top
    // of the overlay.
    Engine::SceneObject::Create("LaterScreen", Engine::SceneManager::Current().Find("Canvas"));
    loading.ShowLoading("y");
    Engine::SceneObject* canvas = Engine::SceneManager::Current().Find("Canvas");
    // Showing the overlay again has to move its view back to the end of the children, not just
    // make it active.
    EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1), loading.View()->GetSceneObject());
}

} // namespace
} // namespace KestroCatAppTest

namespace KestroCatAppTest {
namespace {

TEST_F(StartupTest, AnExpiredSessionIsRenewedByAFreshDeviceLogin) {
    // The refresher belongs to a running client, so the test first goes all the way to the main
    // screen.
    StartToMainScreen();
    auto& rest = KorvFramework::Network::KorvRestClient::Instance();
    ASSERT_TRUE(rest.tokenRefresher);
    const auto task = rest.tokenRefresher();
    // The renewal needs answers from the server, so frames have to run until the task is complete;
    // its result is read only after that.
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 2000));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_FALSE(task.GetResult().empty());

    // Without the account service the renewal fails as an expired session would.
    server->Stop();
    const auto failed = rest.tokenRefresher();
    ASSERT_TRUE(RunUntil([&] { return failed.IsCompleted(); }, 3000));
    // The failure has to arrive as a faulted task, so the caller can react to it and is not left
    // waiting.
    EXPECT_TRUE(failed.IsFaulted());
}

} // namespace
} // namespace KestroCatAppTest
