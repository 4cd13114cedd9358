// The payment flow against the real reference server through the desktop store sheet: the order
// is created at the server's sandbox payment service and verified and credited there once, also
// when it is verified again; a cancelled or failed purchase credits nothing and gives the
// overlay back; an order whose verification was lost is verified after a restart and credited
// once.
#include "ClientServerTest.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISystem.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/rest/NetworkException.h"
#include "framework/util/Settings.h"
#include "game/core/startup/KorvPayLoginManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "sdk/pay/KorvPay.h"
#include "sdk/pay/sandbox/SandboxKorvPay.h"
#include "sdk/pay/sandbox/SandboxPaySettings.h"
#include "store/pay/KorvPayDefine.h"
#include "store/pay/KorvPayManager.h"
#include "store/pay/UnverifiedOrders.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace IntegrationTests {
namespace {

using KestroCat::Define::KorvPayDefine;
using KestroCat::Manager::KorvPayLoginManager;
using KestroCat::Manager::KorvPayManager;
using KestroCat::Manager::LoadingManager;
namespace UnverifiedOrders = KestroCat::Manager::UnverifiedOrders;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::PayResultInfo;
using KorvSDK::InAppPurchase::KorvPay;
using KorvSDK::InAppPurchase::Sandbox::SandboxKorvPay;
using KorvSDK::InAppPurchase::Sandbox::SandboxPaySettings;

constexpr const char* Sheet = "SandboxStore/StoreSheet/Sheet";

class PaymentIntegrationTest : public ClientServerTest {
protected:
    void SetUp() override {
        ClientServerTest::SetUp();
        Engine::Resources::SetRootForTesting(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "assets" /
                                             "Resources");
        Engine::UISystem::Instance().SetScreenSize({540, 960});
        renderer = Engine::Renderer::CreateOffscreen(540, 960);
        driver = std::make_unique<Engine::AutomationDriver>(renderer.get());
        StartServer("127.0.41.1");
    }
    void TearDown() override {
        driver.reset();
        KorvPay::ResetForTesting();
        KorvPayDefine::Install({});
        ClientServerTest::TearDown();
        renderer.reset();
        Engine::Resources::SetRootForTesting({});
    }

    // As the client starts: the device logs in, the desktop bridge is bound to this server's
    // sandbox service and the payment SDK starts.
    void StartPayments() {
        std::optional<bool> login;
        KorvPayLoginManager::Instance().GetCasRT([&](bool ok) { login = ok; });
        WaitFor([&] { return login.has_value(); }, "the login");
        ASSERT_TRUE(*login);
        KorvFramework::Utility::Settings::LoadOptions options;
        options.defaultsFiles = {std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config" / "sdk.toml"};
        options.searchDefaultUserFile = false;
        options.readEnvironment = false;
        const auto settings = KorvFramework::Utility::Settings::Load(options);
        KorvPayDefine::Install(KorvPayDefine::FromSettings(settings));
        SandboxPaySettings sandbox = SandboxPaySettings::FromSettings(settings);
        sandbox.serviceUrl = server->BaseUrl();
        KorvPay::BindClient(std::make_unique<SandboxKorvPay>(sandbox));
        // The paid order's description, as every purchase listener hears it.
        KorvPay::RegisterInitPayResultListener(
            [this](int64_t code, std::string, std::string payload, std::string) {
                if (code == 0) {
                    orderNums.push_back(nlohmann::json::parse(payload).at("orderNum"));
                }
            });
        KorvPayManager::Instance().InitPaySDK();
        WaitFor([] { return KorvPayManager::Instance().PurchaseReady(); }, "the payment SDK");
    }
    int ServerDiamonds() { return server->Player(UserInfoManager::Instance().UnionId()).value().diamond; }
    // Buys the placement and taps `button` on the sheet; what the requester heard.
    std::optional<PayResultInfo> Buy(const std::string& button, const std::string& placement) {
        std::optional<std::optional<PayResultInfo>> heard;
        KorvPayManager::Instance().Purchase(placement, [&](std::optional<PayResultInfo> r) { heard = r; });
        WaitFor([&] { return driver->Find(std::string(Sheet) + "/" + button) != nullptr; },
                "the store sheet");
        Engine::Application::Instance().RunFrame();
        EXPECT_TRUE(driver->Tap(std::string(Sheet) + "/" + button)) << driver->LastError();
        WaitFor([&] { return heard.has_value(); }, "the purchase's end");
        return *heard;
    }

    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::AutomationDriver> driver;
    std::vector<std::string> orderNums;
};

TEST_F(PaymentIntegrationTest, AnOrderIsCreditedOnceEvenWhenVerifiedTwice) {
    ASSERT_NO_FATAL_FAILURE(StartPayments());
    const int before = ServerDiamonds();
    const int holds = LoadingManager::Instance().ShowingCount();
    const auto bought = Buy("Buy", KorvPayDefine::Current().Diamond_Purchase300);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->rewardCount, 300);
    EXPECT_EQ(ServerDiamonds(), before + 300);
    EXPECT_EQ(UserInfoManager::Instance().BaseInfo().Gem, before + 300);
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), holds);
    ASSERT_EQ(orderNums.size(), 1u);

    // The same order verified again, as a retry would: refused, and dropped.
    UnverifiedOrders::Add(orderNums[0]);
    KorvPayManager::Instance().RetryUnverifiedOrders();
    WaitFor([] { return UnverifiedOrders::Load().empty(); }, "the second verification");
    EXPECT_EQ(ServerDiamonds(), before + 300) << "credited once";
    EXPECT_EQ(UserInfoManager::Instance().BaseInfo().Gem, before + 300);
}

TEST_F(PaymentIntegrationTest, ACancelledOrFailedPurchaseCreditsNothingAndGivesTheOverlayBack) {
    ASSERT_NO_FATAL_FAILURE(StartPayments());
    const int before = ServerDiamonds();
    const int holds = LoadingManager::Instance().ShowingCount();
    EXPECT_FALSE(Buy("Cancel", KorvPayDefine::Current().Diamond_Purchase60));
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), holds);
    EXPECT_TRUE(toasts->toasts.empty()) << "a cancel is silent";

    // The server's sandbox service gone: the sheet's order fails on the way.
    server->Stop();
    EXPECT_FALSE(Buy("Buy", KorvPayDefine::Current().Diamond_Purchase60));
    EXPECT_EQ(LoadingManager::Instance().ShowingCount(), holds);
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_EQ(toasts->toasts[0].text,
              KorvFramework::Extensions::LocalizationExtension::Localization("Pay/PurchaseFail"));
    server->Start();
    EXPECT_EQ(ServerDiamonds(), before);
    EXPECT_TRUE(orderNums.empty());
    EXPECT_TRUE(UnverifiedOrders::Load().empty());
}

TEST_F(PaymentIntegrationTest, AnOrderWhoseVerificationWasLostIsCreditedOnceAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(StartPayments());
    const int before = ServerDiamonds();
    // The verification request never reaches the server (a time-out, say).
    KorvPayManager::Instance().requests.saveOrder = [](const KestroCat::Model::SaveOrderModel&) {
        return Engine::Task<PayResultInfo>::FromException(
            std::make_exception_ptr(KorvFramework::Network::NetworkException(-3, "timed out")));
    };
    EXPECT_FALSE(Buy("Buy", KorvPayDefine::Current().Diamond_Purchase60));
    ASSERT_EQ(orderNums.size(), 1u) << "paid";
    EXPECT_EQ(ServerDiamonds(), before) << "not credited yet";
    EXPECT_EQ(UnverifiedOrders::Load(), orderNums) << "kept";

    // A new start: the services built again over the same per-device store, the SDK started.
    KorvPay::ResetForTesting();
    RestartServices();
    Engine::KeyValueStore::Instance().Reload();
    ASSERT_NO_FATAL_FAILURE(StartPayments());
    WaitFor([] { return UnverifiedOrders::Load().empty(); }, "the retried verification");
    EXPECT_EQ(ServerDiamonds(), before + 60) << "credited after the restart";
    EXPECT_EQ(UserInfoManager::Instance().BaseInfo().Gem, before + 60);

    // Opening the store later tries again only what is left: nothing.
    KorvPayManager::Instance().RetryUnverifiedOrders();
    for (int i = 0; i < 20; ++i) {
        Engine::Application::Instance().RunFrame();
    }
    EXPECT_EQ(ServerDiamonds(), before + 60) << "credited once";
}

} // namespace
} // namespace IntegrationTests
