// The payment flow and the store's data against a payment SDK and server answers the test drives:
// the catalogue, product prices, the purchase from tap to credit with the overlay given back on
// every outcome, the kept unverified orders, the shop-centre cache and the gold purchase.
#include "engine/app/Application.h"
#include "engine/coroutine/TaskCompletionSource.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/rest/NetworkException.h"
#include "framework/util/DateUtility.h"
#include "framework/util/StringExtension.h"
#include "game/core/config/GameServiceSettings.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "game/core/ui/IToastPresenter.h"
#include "sdk/pay/IKorvPay.h"
#include "sdk/pay/KorvPay.h"
#include "store/pay/KorvPayDefine.h"
#include "store/pay/KorvPayManager.h"
#include "store/pay/UnverifiedOrders.h"
#include "store/shop/StorePanelManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempPath.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace PaymentFlowTests {
namespace {

using KestroCat::Define::KestroCatNotifyConstants;
using KestroCat::Define::KorvPayDefine;
using KestroCat::Manager::KorvPayManager;
using KestroCat::Manager::LoadingManager;
using KestroCat::Manager::StorePanelManager;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::CoinProductInfo;
using KestroCat::Model::PayResultInfo;
using KestroCat::Model::ProductType;
using KestroCat::Model::ShopCenterInfo;
using KorvFramework::Extensions::LocalizationExtension;
using KorvFramework::Network::NetworkException;
using namespace KorvSDK::InAppPurchase;

// Both ids have the required form of 32 lowercase hex characters and differ in the first one
// alone.
constexpr const char* Placement60 = "a0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5";
constexpr const char* Placement300 = "b0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5";
// The code of a final refusal by the server. An order answered with it is dropped, while one that
// fails with a transport error such as -3 is kept for another try.
constexpr int OrderRefused = 100014;

// A payment SDK that answers as the test says and records what it was asked.
class ScriptedPay : public IKorvPay {
public:
    // Handed to the callback of Init; 0 stands for success.
    int initCode = 0;
    // The same for InitIAP. A test that wants payments to stay unavailable sets it before
    // InitPaySDK, since the callback runs during that call.
    int iapCode = 0;
    // The JSON description returned for a placement. An id that is not in the map is answered with
    // nullopt.
    std::map<std::string, std::string> placements;
    std::vector<std::string> purchases;
    // Counts the calls of GetPlacementInfo, including those without an answer, so a test can tell
    // a cached list from a new question.
    int placementQueries = 0;
    PurchaseCallback purchaseCallback;

    // Calls back before it returns, so a start needs no frames to complete.
    void Init(const std::string&, const std::string&, int, InitCallback callback) override {
        callback(initCode, "init");
    }
    void InitIAP(const std::string&, const std::string&, InitCallback initCallback,
                 PurchaseCallback purchase) override {
        // The purchase callback is stored before the start is reported, so it is in place for
        // whatever the manager does on hearing of the start.
        purchaseCallback = std::move(purchase);
        initCallback(iapCode, "iap");
    }
    // Records the tap and reports nothing. The purchase stays open until the test calls Answer,
    // which lets it look at the overlay in between.
    void Purchase(const std::string& placementId, const std::string&) override {
        purchases.push_back(placementId);
    }
    std::optional<std::string> GetPlacementInfo(const std::string& placementId) override {
        ++placementQueries;
        const auto found = placements.find(placementId);
        return found == placements.end() ? std::nullopt : std::optional(found->second);
    }
    // From here to SetAutoRestore the functions just fill in the interface. They drop their
    // callbacks, so code that waits for one of them would hear nothing.
    void SetDownloadListener(DownloadProgressCallback, DownloadDoneCallback) override {}
    std::optional<std::string> GetIconAsset(const std::string&) override { return std::nullopt; }
    std::optional<std::string> GetLoadAsset(const std::string&) override { return std::nullopt; }
    void GetIconTexture(const std::string&, TextureCallback) override {}
    void GetIconVideo(const std::string&, IVideoTarget*, std::function<void()>) override {}
    void GetLoadTexture(const std::string&, TextureCallback) override {}
    void GetLoadVideo(const std::string&, IVideoTarget*, std::function<void()>) override {}
    void MonitorForPlacement(const std::string&, CountingCallback, ErrorCallback) override {}
    std::optional<std::string> GetPlacementInfos(const std::string&) override { return std::nullopt; }
    void RegisterInitPayResultListener(PurchaseCallback) override {}
    void Restore(RestoreCallback) override {}
    void SetAutoRestore(bool) override {}

    // Ends the open purchase as the SDK would. InitIAP must have run before, because it supplies
    // the callback.
    void Answer(int64_t code, const std::string& payload) {
        purchaseCallback(code, "msg", payload, "placement");
    }
};

// Collects both kinds of toast in one list in the order shown, so a test compares texts without
// regard to their position or duration.
struct Toasts : KestroCat::UI::IToastPresenter {
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
    void ShowCenter(const std::string& text, double) override { shown.push_back(text); }
};

// Builds the payload of a paid purchase. An empty order number gives valid JSON that names no
// order, which is a different case from text that cannot be parsed.
std::string Order(const std::string& orderNum) {
    return nlohmann::json{{"placementId", Placement60},
                          {"orderNum", orderNum},
                          {"productId", "p"},
                          {"productName", "n"},
                          {"developerExtra", "KestroCat"}}
        .dump();
}

class PaymentFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        _dataDir = TestSupport::UniqueTempPath("kc-pay-test");
        std::filesystem::create_directories(_dataDir);
        // The data directory is redirected before the store is reloaded, so the store reads from
        // the new, empty directory and finds no orders or flags of an earlier test.
        Engine::DataDirectory::SetOverride(_dataDir);
        Engine::KeyValueStore::Instance().Reload();
        KestroCat::Config::GameServiceSettings settings;
        settings.casClientId = "0123456789abcdef0123456789abcdef";
        KestroCat::Config::GameServiceSettings::Install(settings);
        // Two of the six diamond placements get an id. The other four stay without one, and the
        // price test relies on their being left out.
        KorvPayDefine define;
        define.KorvPayAppId = "fedcba9876543210fedcba9876543210";
        define.Diamond_Purchase60 = Placement60;
        define.Diamond_Purchase300 = Placement300;
        KorvPayDefine::Install(define);
        auto client = std::make_unique<ScriptedPay>();
        // The raw pointer is taken before the move, which hands ownership to KorvPay. It lets a
        // test script the client and must not be used once KorvPay has been reset.
        pay = client.get();
        KorvPay::BindClient(std::move(client));
        KestroCat::UI::GameToast::SetPresenter(toasts);
        UserInfoManager::Instance().CAS_UnionId = "cas-1";
        auto& manager = KorvPayManager::Instance();
        // Returns the task of whichever source shopAnswer holds at the moment of the request. A
        // test that wants a second, separate answer assigns a fresh source before it asks again.
        manager.requests.shopCenter = [this] {
            ++shopRequests;
            return shopAnswer.GetTask();
        };
        manager.requests.saveOrder = [this](const KestroCat::Model::SaveOrderModel& order) {
            sentOrders.push_back(order);
            // Each order gets its own source, so several verifications can be open at once and end
            // differently. The copy kept in the vector completes the task that is returned here.
            Engine::TaskCompletionSource<PayResultInfo> source;
            verifications.push_back(source);
            return source.GetTask();
        };
        StorePanelManager::Instance().buyProduction =
            [this](const KestroCat::Model::BuyCoinProduction& body) {
                sentBuys.push_back(body);
                return buyAnswer.GetTask();
            };
        // Counts the two notifications. The subscriptions are members because the handlers capture
        // this and must end with the fixture.
        _records = KorvFramework::MulticastProxy::Instance().Listen<std::string>(
            KestroCatNotifyConstants::UpdateTransactionRecordList,
            [this](const std::string&) { ++recordEvents; });
        _balances = KorvFramework::MulticastProxy::Instance().Listen<std::string>(
            KestroCatNotifyConstants::BaseUserInfoChange, [this](const std::string&) { ++balanceEvents; });
    }

    void TearDown() override {
        // The listeners go first, so nothing that the resets below may announce reaches the
        // counters.
        _records.Reset();
        _balances.Reset();
        KestroCat::UI::GameToast::SetPresenter(nullptr);
        KorvPay::ResetForTesting();
        KorvPayDefine::Install({});
        Engine::Application::ResetForTesting();
        Engine::DataDirectory::SetOverride({});
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    // Lets code that waits on a task go on after the test has completed its source. Checks made
    // before these frames may still see the old state.
    static void Frames(int count = 3) {
        for (int i = 0; i < count; ++i) {
            Engine::Application::Instance().RunFrame();
        }
    }
    // The number of holds on the overlay and not just whether it shows, so a hold that is never
    // given back or is given back twice can be seen.
    static int Holds() { return LoadingManager::Instance().ShowingCount(); }
    // Expected texts pass through the same lookup as the shown ones, so the checks do not depend
    // on the language in use.
    static std::string Term(std::string_view term) { return LocalizationExtension::Localization(term); }
    void Ready() {
        KorvPayManager::Instance().InitPaySDK();
        // A failed assertion in a helper leaves the helper alone; the calling test goes on.
        ASSERT_TRUE(KorvPayManager::Instance().PurchaseReady());
    }
    // Starts a purchase that records what its requester heard.
    void Buy(const std::string& placement = Placement60) {
        // Emptied for each purchase, so one entry afterwards means that this requester heard
        // exactly once.
        answers.clear();
        KorvPayManager::Instance().Purchase(
            placement, [this](std::optional<PayResultInfo> result) { answers.push_back(std::move(result)); });
    }

    ScriptedPay* pay = nullptr;
    std::shared_ptr<Toasts> toasts = std::make_shared<Toasts>();
    Engine::TaskCompletionSource<ShopCenterInfo> shopAnswer;
    Engine::TaskCompletionSource<PayResultInfo> buyAnswer;
    int shopRequests = 0;
    // Runs in step with verifications: the order at an index is answered by the source at the same
    // index.
    std::vector<KestroCat::Model::SaveOrderModel> sentOrders;
    std::vector<Engine::TaskCompletionSource<PayResultInfo>> verifications;
    std::vector<KestroCat::Model::BuyCoinProduction> sentBuys;
    // What the requester was told, where nullopt stands for a purchase that did not succeed.
    std::vector<std::optional<PayResultInfo>> answers;
    int recordEvents = 0;
    int balanceEvents = 0;

private:
    std::filesystem::path _dataDir;
    Engine::Subscription _records;
    Engine::Subscription _balances;
};

TEST_F(PaymentFlowTest, TheCatalogueAndItsTables) {
    const auto diamonds = KorvPayDefine::GetDiamondList();
    ASSERT_EQ(diamonds.size(), 6u);
    EXPECT_EQ(diamonds[0].ToString(), "ProductId:" + std::string(Placement60) +
                                          " IconPatch:Store/store-diamond1 Desc:" +
                                          LocalizationExtension::LocalizationFormat("Store/DiamondDesc", 60) +
                                          " PriceDesc:$ 0.99 ServerProductId:ads.diamond60");
    EXPECT_EQ(diamonds[5].ServerProductId, "ads.diamond6480");
    EXPECT_EQ(diamonds[5].PriceDesc, "$ 99.99");
    EXPECT_NE(&KorvPayDefine::GetDiamondList()[0], &diamonds[0]) << "new records on every call";
    EXPECT_EQ(KorvPayDefine::GetProductIdList(ProductType::GrowthPackage).size(), 2u);
    EXPECT_TRUE(KorvPayDefine::GetProductIdList(ProductType::Unknown).empty());
    EXPECT_EQ(KorvPayDefine::CASClientId(), "0123456789abcdef0123456789abcdef");

    struct Case {
        std::string id;
        std::string desc;
        std::string icon;
    };
    // The rows go from known ids to unknown ones. 1000 and 20 have terms of their own; 7 has none
    // and gets the general "Coin", though its icon is still built from its id. An empty id gets
    // the general term and the icon of 20.
    const Case cases[] = {
        {"shop_diamond2coin_1000", Term("Store/Coin0"), "Store/store-coin-shop_diamond2coin_1000"},
        {"shop_diamond2coin_20", Term("Store/Coin5"), "Store/store-coin-shop_diamond2coin_20"},
        {"shop_diamond2coin_7", Term("Coin"), "Store/store-coin-shop_diamond2coin_7"},
        {"", Term("Coin"), "Store/store-coin-shop_diamond2coin_20"},
    };
    for (const Case& c : cases) {
        CoinProductInfo product{.KestroProductId = c.id};
        EXPECT_EQ(StorePanelManager::GetCoinProductDesc(product), c.desc) << c.id;
        EXPECT_EQ(StorePanelManager::GetCoinProductIcon(&product), c.icon) << c.id;
    }
    // Without a product the icon is the same fallback as for an empty id.
    EXPECT_EQ(StorePanelManager::GetCoinProductIcon(nullptr), "Store/store-coin-shop_diamond2coin_20");
}

TEST_F(PaymentFlowTest, OrderSignsAreTheSha256OfTheFieldsJoined) {
    // The clock is fixed because the time is part of the signed text. 1700000000123 is in
    // milliseconds and the request carries seconds, so 1700000000 is expected.
    KorvFramework::Utility::DateUtility::SetNowSource([] { return int64_t{1700000000123}; });
    KestroCat::Model::SaveOrderModel order{.unionId = "U", .casId = "C", .orderNum = "N"};
    order.OnSetSign();
    KestroCat::Model::BuyCoinProduction buy{.kestroProductId = "shop_diamond2coin_20"};
    buy.OnSetSign("U");
    // The clock is given back before the checks, so the fixed time does not reach later tests.
    KorvFramework::Utility::DateUtility::SetNowSource(nullptr);
    // The SHA-256 digest of "abc", the standard's own example, and of the signed texts.
    EXPECT_EQ(KorvFramework::Extensions::StringExtension::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(order.requestTime, 1700000000);
    // The fields are joined without a separator: "U", "C", "N" and the seconds. For the gold
    // purchase the id ends in 20, so the time follows directly as "201700000000".
    EXPECT_EQ(order.sign, KorvFramework::Extensions::StringExtension::Sha256Hex("UCN1700000000"));
    EXPECT_EQ(buy.unionId, "U");
    EXPECT_EQ(buy.sign,
              KorvFramework::Extensions::StringExtension::Sha256Hex("Ushop_diamond2coin_201700000000"));
    // The comparison covers the order of the keys as well, with the sign last.
    EXPECT_EQ(order.ToJson().dump(),
              R"({"unionId":"U","casId":"C","orderNum":"N","requestTime":1700000000,"sign":")" + order.sign +
                  "\"}");
}

TEST_F(PaymentFlowTest, CanBuyAndAffordabilityWithMissingParts) {
    struct Case {
        int gems;
        std::optional<int> price;
        bool canBuy;
    };
    // Having exactly the price is enough, and one gem less is not. A product without a price can
    // be bought with 0 gems, just like one that costs 0.
    const Case cases[] = {{20, 20, true}, {19, 20, false}, {0, std::nullopt, true}, {5, 0, true}};
    for (const Case& c : cases) {
        UserInfoManager::Instance().BaseInfo().Gem = c.gems;
        CoinProductInfo product{.KestroProductId = "x"};
        if (c.price) {
            product.CurrencyMap = KestroCat::Model::CurrencyMapInfo{*c.price};
        }
        EXPECT_EQ(StorePanelManager::Instance().CanBuy(product), c.canBuy)
            << c.gems << " for " << c.price.value_or(-1);
        EXPECT_EQ(product.CoinCount(), 0) << "no rewards count as 0 gold";
    }
}

TEST_F(PaymentFlowTest, PricesComeFromTheSdkOnceAndUnknownPlacementsAreLeftOut) {
    // The first placement has a usable price, so its text becomes "EUR 1.49". The second reports
    // 0, which must not be shown as a price, so it keeps "$ 4.99" from the catalogue.
    pay->placements[Placement60] = R"({"placementId":")" + std::string(Placement60) +
                                   R"(","productPrice":"1.49","productCurrency":"EUR"})";
    pay->placements[Placement300] = R"({"placementId":")" + std::string(Placement300) +
                                    R"(","productPrice":"0","productCurrency":"EUR"})";
    auto& manager = KorvPayManager::Instance();
    EXPECT_TRUE(manager.GetPlacementInfo(ProductType::Unknown, false).empty());
    const auto list = manager.GetPlacementInfo(ProductType::Diamond, true);
    EXPECT_EQ(Holds(), 0) << "its own overlay hold is given back";
    ASSERT_EQ(list.size(), 2u) << "the four placements without ids are not sold";
    EXPECT_EQ(list[0].PriceDesc, "EUR 1.49");
    EXPECT_EQ(list[1].PriceDesc, "$ 4.99") << "a price of 0 keeps the catalogue's";
    // The SDK's answer is changed after the list was filled. An equal list and an unchanged count
    // then show that the second call came from the kept list.
    const int queries = pay->placementQueries;
    pay->placements[Placement60] =
        R"({"placementId":")" + std::string(Placement60) + R"(","productPrice":"9"})";
    EXPECT_EQ(manager.GetPlacementInfo(ProductType::Diamond, false), list) << "kept once filled";
    EXPECT_EQ(pay->placementQueries, queries);

    pay->placements.clear();
    EXPECT_TRUE(manager.GetPlacementInfo(ProductType::GrowthPackage, false).empty());
    // The call before this found nothing to sell. Had that empty list been kept, this description
    // would not be looked at; it is, but without a placementId it still does not count.
    pay->placements[KorvPayDefine::Current().Package_Chest_LevelUp] = "{}";
    EXPECT_TRUE(manager.GetPlacementInfo(ProductType::GrowthPackage, false).empty())
        << "an empty list asks again; a description without its id is not sold";
}

TEST_F(PaymentFlowTest, TheStoresDiamondProductsAreDescribedInTheLanguageShownNow) {
    const auto dir = TestSupport::UniqueTempPath("kc-pay-localization");
    std::filesystem::create_directories(dir);
    // The test writes its own two language files, so it knows both texts exactly. {0} takes the
    // number of diamonds.
    std::ofstream(dir / "en.json") << R"({"Store/DiamondDesc": "{0} diamonds"})";
    std::ofstream(dir / "zh-CN.json") << R"({"Store/DiamondDesc": "{0}钻石"})";
    Engine::Localization::ResetForTesting();
    Engine::Localization::Initialize(dir);
    ASSERT_TRUE(Engine::Localization::SetLanguage("en"));
    pay->placements[Placement60] = R"({"placementId":")" + std::string(Placement60) +
                                   R"(","productPrice":"1.49","productCurrency":"EUR"})";
    // No price is given here, but the description names its placement, which is enough for the
    // product to be listed.
    pay->placements[Placement300] = R"({"placementId":")" + std::string(Placement300) + R"("})";
    auto& store = StorePanelManager::Instance();
    store.GetShopData({});
    // Both lists are present though empty, which makes the answer complete, so later openings of
    // the store do not need a new one.
    shopAnswer.TrySetResult(ShopCenterInfo{.TransactionRecordList = std::vector<std::string>{},
                                           .CoinProductInfoList = std::vector<CoinProductInfo>{}});
    Frames();
    const int queries = pay->placementQueries;

    struct Case {
        const char* language;
        const char* desc60;
        const char* desc300;
    };
    // The list was first built in English. Chinese comes first here because a kept English
    // description would show at once; going back to English tests the other direction.
    const Case cases[] = {{"zh-CN", "60钻石", "300钻石"}, {"en", "60 diamonds", "300 diamonds"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Engine::Localization::SetLanguage(c.language));
        store.GetShopData({});
        Frames();
        ASSERT_EQ(store.DiamondList.size(), 2u);
        EXPECT_EQ(store.DiamondList[0].Desc, c.desc60);
        EXPECT_EQ(store.DiamondList[1].Desc, c.desc300);
        EXPECT_EQ(store.DiamondList[0].PriceDesc, "EUR 1.49") << "the price stays the store's";
        EXPECT_EQ(pay->placementQueries, queries) << "the listed products are not asked for again";
    }
    // The language tables are global, so they are reset before their directory is removed.
    Engine::Localization::ResetForTesting();
    std::filesystem::remove_all(dir);
}

// Each way a purchase can end: the requester hears once, the toast says what the player needs to
// know, and the overlay hold count is back where it was.
TEST_F(PaymentFlowTest, EveryOutcomeGivesTheOverlayBack) {
    struct Case {
        const char* what;
        // What the SDK reports: 0 for a paid purchase, 30001 and -10 for a player who cancelled,
        // 30002 for a failure. A cancelled purchase shows no toast, since the player knows about
        // it.
        int64_t code;
        std::string payload;
        // -1: no verification is sent; 0: accepted; otherwise the server's code.
        int verify;
        bool credited;
        std::vector<std::string> toasts;
        // Whether the order must still be in the unverified list afterwards.
        bool kept;
    };
    const NetworkException refused(OrderRefused, "the order was credited already");
    const NetworkException transport(-3, "timed out");
    // The network error has to stay the last row. Its order remains in the list, so a row after it
    // that expects an empty list would fail.
    const Case cases[] = {
        {"bought", 0, Order("o-bought"), 0, true, {}, false},
        {"cancelled in the sandbox", 30001, "KestroCat", -1, false, {}, false},
        {"cancelled on a phone", -10, "KestroCat", -1, false, {}, false},
        {"failed", 30002, "KestroCat", -1, false, {Term("Pay/PurchaseFail")}, false},
        {"paid without an order", 0, "not json", -1, false, {Term("Pay/PurchaseFail")}, false},
        {"paid with an empty order number", 0, Order(""), -1, false, {Term("Pay/PurchaseFail")}, false},
        {"refused by the server",
         0,
         Order("o-refused"),
         OrderRefused,
         false,
         {refused.GetToastMessage()},
         false},
        {"network error", 0, Order("o-lost"), -3, false, {transport.GetToastMessage()}, true},
    };
    Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toasts->shown.clear();
        // Orders add up over the rows, so the count before the purchase is the base for telling
        // whether this one was sent.
        const size_t sent = sentOrders.size();
        // Each row starts at 100 gems. The accepted answer carries the new total of 160 and a
        // reward of 60; adding the total to the balance would give 260 and fail the check below.
        UserInfoManager::Instance().BaseInfo().Gem = 100;
        const int before = Holds();
        Buy();
        EXPECT_EQ(Holds(), before + 1);
        pay->Answer(c.code, c.payload);
        // No frame runs on this path, so the overlay must be released and the requester told
        // within Answer itself.
        if (c.verify == -1) {
            EXPECT_EQ(sentOrders.size(), sent) << "no server call";
        } else {
            ASSERT_EQ(sentOrders.size(), sent + 1);
            EXPECT_EQ(Holds(), before + 1) << "the overlay stays during the verification";
            // The reference stays valid because nothing is added to the vector before the next
            // row's purchase.
            auto& answer = verifications.back();
            if (c.verify == 0) {
                answer.TrySetResult(
                    PayResultInfo{.serverProductId = "ads.diamond60", .diamond = 160, .rewardCount = 60});
            } else {
                answer.TrySetException(
                    std::make_exception_ptr(c.verify == OrderRefused ? refused : transport));
            }
            Frames();
        }
        EXPECT_EQ(Holds(), before);
        ASSERT_EQ(answers.size(), 1u) << "the requester hears once";
        EXPECT_EQ(answers[0].has_value(), c.credited);
        EXPECT_EQ(UserInfoManager::Instance().BaseInfo().Gem, c.credited ? 160 : 100);
        EXPECT_EQ(toasts->shown, c.toasts);
        const auto kept = KestroCat::Manager::UnverifiedOrders::Load();
        EXPECT_EQ(!kept.empty(), c.kept);
        if (c.credited) {
            EXPECT_EQ(sentOrders.back().orderNum, "o-bought");
            EXPECT_EQ(sentOrders.back().casId, "cas-1");
            EXPECT_EQ(sentOrders.back().unionId, UserInfoManager::Instance().UnionId());
        }
    }
}

TEST_F(PaymentFlowTest, APurchaseBeforeTheSdkIsReadyFailsAtOnceWithoutTheOverlay) {
    // Set before the start, which reads it at once; any purchase start that is not 0 leaves the
    // manager not ready.
    pay->iapCode = 5;
    KorvPayManager::Instance().InitPaySDK();
    EXPECT_FALSE(KorvPayManager::Instance().PurchaseReady());
    Buy();
    EXPECT_TRUE(pay->purchases.empty()) << "no SDK call";
    EXPECT_EQ(Holds(), 0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
    EXPECT_EQ(toasts->shown, std::vector<std::string>{Term("Pay/PurchaseFail")});
}

// An order whose verification never got an answer is kept over a restart and verified once the
// SDK started again; a transport failure keeps it, an accepted or refused verification drops it.
TEST_F(PaymentFlowTest, AnUnverifiedOrderIsVerifiedAgainAfterTheStartAndWhenTheStoreOpens) {
    KestroCat::Manager::UnverifiedOrders::Add("o-1");
    KestroCat::Manager::UnverifiedOrders::Add("o-2");
    // Reading the store again from its file stands for a restart and shows that Add had already
    // written both orders.
    Engine::KeyValueStore::Instance().Reload();
    ASSERT_EQ(KestroCat::Manager::UnverifiedOrders::Load(), (std::vector<std::string>{"o-1", "o-2"}));

    KorvPayManager::Instance().RetryUnverifiedOrders();
    EXPECT_TRUE(sentOrders.empty()) << "not before the SDK is ready";
    Ready();
    // The start alone sends both orders, in the order they were kept, with no player action.
    ASSERT_EQ(sentOrders.size(), 2u);
    EXPECT_EQ(Holds(), 0) << "a retry holds no overlay";
    // Both verifications are still open, so a second retry must not send them again.
    KorvPayManager::Instance().RetryUnverifiedOrders();
    EXPECT_EQ(sentOrders.size(), 2u) << "one verification of an order at a time";
    // The two orders end differently: o-1 gets no answer from the server and stays, o-2 is
    // accepted, sets the balance to 400 and is dropped.
    verifications[0].TrySetException(std::make_exception_ptr(NetworkException(-3, "timed out")));
    verifications[1].TrySetResult(
        PayResultInfo{.serverProductId = "ads.diamond300", .diamond = 400, .rewardCount = 300});
    Frames();
    EXPECT_EQ(UserInfoManager::Instance().BaseInfo().Gem, 400);
    EXPECT_EQ(KestroCat::Manager::UnverifiedOrders::Load(), std::vector<std::string>{"o-1"});
    EXPECT_TRUE(toasts->shown.empty()) << "a retry says nothing";

    // The store's opening tries again.
    StorePanelManager::Instance().GetShopData({});
    ASSERT_EQ(sentOrders.size(), 3u);
    EXPECT_EQ(sentOrders[2].orderNum, "o-1");
    // A refusal is a final answer, so o-1 leaves the list even though it brings no credit.
    verifications[2].TrySetException(
        std::make_exception_ptr(NetworkException(OrderRefused, "credited already")));
    Frames();
    EXPECT_TRUE(KestroCat::Manager::UnverifiedOrders::Load().empty());
}

TEST_F(PaymentFlowTest, TheShopCentreIsCachedOnceCompleteAndAFailureKeepsTheCache) {
    auto& manager = KorvPayManager::Instance();
    std::vector<bool> heard;
    manager.GetMyShopCenterInfo({});
    shopAnswer.TrySetException(std::make_exception_ptr(NetworkException(-3, "no network")));
    Frames();
    EXPECT_FALSE(manager.ShopCenterInfo());
    EXPECT_EQ(toasts->shown.size(), 1u) << "a failure is toasted";

    // The old source has already ended with the error and cannot be completed again, so the next
    // request needs a new one.
    shopAnswer = {};
    manager.GetMyShopCenterInfo(
        [&](std::optional<ShopCenterInfo> info) { heard.push_back(info.has_value()); });
    shopAnswer.TrySetResult(ShopCenterInfo{.TransactionRecordList = std::vector<std::string>{"ads.diamond60"},
                                           .CoinProductInfoList = std::vector<CoinProductInfo>{}});
    Frames();
    // No frames run after this call, yet the second entry is expected right away: a cached answer
    // is given within the call.
    manager.GetMyShopCenterInfo(
        [&](std::optional<ShopCenterInfo> info) { heard.push_back(info.has_value()); });
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    // The failed request and the one that succeeded make two.
    EXPECT_EQ(shopRequests, 2) << "the complete cache answers the third";
    // The answer records ads.diamond60 as bought, which is the first diamond product, so the
    // second still counts as not bought.
    EXPECT_FALSE(manager.IsNotBuyByDiamondProduct(KorvPayDefine::GetDiamondList()[0]));
    EXPECT_TRUE(manager.IsNotBuyByDiamondProduct(KorvPayDefine::GetDiamondList()[1]));

    // Returns true when the product was added to the records and false when it was there already.
    EXPECT_TRUE(manager.UpdateTransactionRecordList("ads.diamond300"));
    EXPECT_FALSE(manager.UpdateTransactionRecordList("ads.diamond300")) << "already recorded";
}

TEST_F(PaymentFlowTest, ResultsSetTheTotalsAndRecordAProductOnce) {
    auto& store = StorePanelManager::Instance();
    auto& base = UserInfoManager::Instance().BaseInfo();
    base.Gem = 5;
    base.Coin = 7;
    struct Case {
        PayResultInfo result;
        int gem;
        int coin;
        int balanceEvents;
        int recordEvents;
    };
    // The totals carry over from row to row. A total that is missing leaves the balance alone: the
    // first row sets 100 gold and the gems stay 5. An empty product id records nothing, a repeated
    // one is not announced again, and the last row has no totals and so announces no balance
    // change.
    const Case cases[] = {
        {{.serverProductId = "", .coin = 100}, 5, 100, 1, 0},
        {{.serverProductId = "ads.diamond60", .diamond = 65, .coin = 200}, 65, 200, 1, 1},
        {{.serverProductId = "ads.diamond60", .diamond = 125}, 125, 200, 1, 0},
        {{.serverProductId = "box_lv_grow"}, 125, 200, 0, 1},
    };
    for (const Case& c : cases) {
        // The counters start anew for each row while the balances do not.
        balanceEvents = 0;
        recordEvents = 0;
        store.UpdatePayResult(c.result);
        EXPECT_EQ(base.Gem, c.gem) << c.result.serverProductId;
        EXPECT_EQ(base.Coin, c.coin);
        EXPECT_EQ(balanceEvents, c.balanceEvents);
        EXPECT_EQ(recordEvents, c.recordEvents);
    }
    EXPECT_EQ(store.TransactionRecordList(), (std::vector<std::string>{"ads.diamond60", "box_lv_grow"}));
}

TEST_F(PaymentFlowTest, AGoldPurchaseIsSignedAndAFailureChangesNothing) {
    auto& store = StorePanelManager::Instance();
    auto& base = UserInfoManager::Instance().BaseInfo();
    base.Gem = 10;
    std::vector<std::optional<PayResultInfo>> heard;
    store.BuyCoinProduction("shop_diamond2coin_20",
                            [&](std::optional<PayResultInfo> r) { heard.push_back(r); });
    EXPECT_EQ(Holds(), 1);
    ASSERT_EQ(sentBuys.size(), 1u);
    EXPECT_EQ(sentBuys[0].unionId, UserInfoManager::Instance().UnionId());
    // Signs the sent body again from its own fields, so the check holds whatever time the request
    // took.
    EXPECT_EQ(sentBuys[0].sign, sentBuys[0].ComputeSign());
    const NetworkException tooFew(3002, "not enough diamonds");
    buyAnswer.TrySetException(std::make_exception_ptr(tooFew));
    Frames();
    EXPECT_EQ(Holds(), 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0]);
    EXPECT_EQ(base.Gem, 10);
    EXPECT_EQ(toasts->shown, std::vector<std::string>{tooFew.GetToastMessage()});

    // The new source must be in place before the next purchase, which takes its task at the moment
    // of the request.
    buyAnswer = {};
    store.BuyCoinProduction("shop_diamond2coin_20",
                            [&](std::optional<PayResultInfo> r) { heard.push_back(r); });
    // A diamond total of 0 is a real value and different from a missing one, so the 10 gems must
    // drop to 0. The coin field is the new total of 2500, of which 2000 came with this purchase.
    buyAnswer.TrySetResult(PayResultInfo{
        .serverProductId = "shop_diamond2coin_20", .diamond = 0, .coin = 2500, .rewardCount = 2000});
    Frames();
    EXPECT_EQ(Holds(), 0);
    ASSERT_EQ(heard.size(), 2u);
    ASSERT_TRUE(heard[1]);
    EXPECT_EQ(heard[1]->rewardCount, 2000);
    EXPECT_EQ(base.Gem, 0);
    EXPECT_EQ(base.Coin, 2500);
}

} // namespace
} // namespace PaymentFlowTests
