// The store against the embedded server and the desktop store sheet: diamonds bought for money
// (the order made and verified at the server, the first-purchase marker gone, the balance and the
// reward display up), gold bought with diamonds through the confirmation, too few diamonds, and a
// cancelled purchase that credits nothing; every outcome gives the loading overlay back.
#include "engine/input/Key.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastDisplay.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/startup/LoadingManager.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "game/model/RewardData.h"
#include "store/pay/KorvPayManager.h"
#include "store/pay/UnverifiedOrders.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <string>
#include <vector>

namespace KestroCatScreensTest::StoreScreen {
namespace {

using KestroCat::Manager::DisplayRewardsMgr;
using KestroCat::Manager::KorvPayManager;
using KestroCat::Manager::LoadingManager;
using KestroCat::Model::RewardData;
using KestroCat::Model::RewardType;
using KorvFramework::Extensions::LocalizationExtension;
using namespace Paths;

// These two counters on the main screen are the store's ways in: the tests tap GemBtn to arrive on
// the diamond list and CoinBtn to arrive on the gold list.
const std::string GemBtn = std::string(Main) + "/MainView/TopView/GemBg";
const std::string CoinBtn = std::string(Main) + "/MainView/TopView/CoinBg";
const std::string Store = "Canvas/StorePanel";
const std::string Bottom = Store + "/Bg/Bottom";
const std::string GemMain = Store + "/Bg/Center/GemMain";
const std::string CoinMain = Store + "/Bg/Center/CoinMain";
const std::string GemContent = GemMain + "/ScrollView/Viewport/Content";
const std::string CoinContent = CoinMain + "/ScrollView/Viewport/Content";
const std::string Alert = Store + "/Bg/BuyAlert";
const std::string AlertBuy = Alert + "/Content/BG/BuyBtn";
const std::string AlertPrice = AlertBuy + "/Top/Price";
const std::string AlertCount = Alert + "/Content/BG/Center/Main/Count";
// The purchase sheet has its own root beside the Canvas, so its buttons are found there and not
// under Store.
const std::string Sheet = "SandboxStore/StoreSheet/Sheet";

// Products count from 1, so Tile(GemContent, 1) ends in "/Content/Item1". The list also holds a
// template, which is why six products make seven children.
std::string Tile(const std::string& content, int index) {
    return content + "/Item" + std::to_string(index);
}

class StoreScreenTest : public ScreenTestFixture {
protected:
    // The sandbox flag is set before the start-up runs, and the body of a test begins only when
    // payment is ready, the overlay is down and the shop data is there. A test that tapped earlier
    // could fail on timing alone.
    void SetUp() override {
        ScreenTestFixture::SetUp();
        sandboxBridges = true;
        // A fatal assertion inside a helper only leaves that helper; the wrapper makes it end the
        // set-up as well.
        ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
        ASSERT_TRUE(RunUntil([] { return KorvPayManager::Instance().PurchaseReady(); }, 600))
            << "the payment SDK never started";
        ASSERT_TRUE(RunUntil([] { return !LoadingManager::Instance().Showing(); }, 600));
        // Read only after the overlay has gone. A hold of the start-up counted in here would be
        // released later and make every comparison with this number fail.
        _holds = LoadingManager::Instance().ShowingCount();
        const auto& prefetched = KorvPayManager::Instance().ShopCenterInfo();
        ASSERT_TRUE(prefetched && !prefetched->ContentIsNull()) << "the start fetches the shop centre";
    }

    static std::string Term(std::string_view term) { return LocalizationExtension::Localization(term); }
    // A missing object gives -1, so a wrong path cannot pass for an empty list, which gives 0.
    int Children(const std::string& path) const {
        Engine::SceneObject* object = driver->Find(path);
        return object != nullptr ? static_cast<int>(object->ChildCount()) : -1;
    }
    std::string PriceColor(const std::string& textPath) const {
        Engine::SceneObject* object = driver->Find(textPath);
        auto* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
        if (text == nullptr) {
            return "<none>";
        }
        const Engine::Color c = text->GetColor();
        // Adding 0.5 before the cast rounds to the nearest step. A component stored as 65/255 may
        // come back as 64.99, which a bare cast would turn into 40 instead of 41.
        return fmt::format("#{:02X}{:02X}{:02X}", static_cast<int>(c.r * 255 + 0.5f),
                           static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
    }
    // Opens the store from a main-screen button and waits for the chosen tab's tiles.
    void Open(const std::string& button, const std::string& content) {
        Tap(button);
        // Waits for the first product, not for the panel, because the callers read and count tiles
        // straight away.
        ASSERT_TRUE(RunUntil([&] { return Active(Tile(content, 1)); }, 600)) << "the store did not open";
        Frames(2);
    }
    // Every hold taken since the set-up is released again.
    void ExpectOverlayReleased() {
        // The release may come some frames after the credit, so it is waited for. The count is
        // then compared exactly, which also notices a change that the visible state alone would
        // not show.
        EXPECT_TRUE(RunUntil([] { return !LoadingManager::Instance().Showing(); }, 600));
        EXPECT_EQ(LoadingManager::Instance().ShowingCount(), _holds);
    }

private:
    int _holds = 0;
};

TEST_F(StoreScreenTest, DiamondsBoughtThroughTheSheetAreCreditedAndTheMarkerGoes) {
    // Balances are compared with this starting value, so the test does not depend on what a new
    // player owns.
    const int gems = NumberOf(Gem);
    ASSERT_NO_FATAL_FAILURE(Open(GemBtn, GemContent));
    // Each tab has two button objects and shows one of them: here DiamondBtnS with CoinBtnU, on
    // the gold tab CoinBtnS with DiamondBtnU.
    EXPECT_TRUE(Active(Bottom + "/DiamondBtnS"));
    EXPECT_TRUE(Active(Bottom + "/CoinBtnU"));
    EXPECT_FALSE(Active(Bottom + "/DiamondBtnU"));
    EXPECT_FALSE(Active(CoinMain));
    // Fatal, because the loop below dereferences the tiles it finds without a null check.
    ASSERT_EQ(Children(GemContent), 7) << "the template and six diamond products";
    EXPECT_EQ(TextOf(Tile(GemContent, 1) + "/BuyBtn/Price"), "USD 0.99") << "the store's price";
    EXPECT_EQ(TextOf(Tile(GemContent, 6) + "/Desc"),
              LocalizationExtension::LocalizationFormat("Store/DiamondDesc", "6,480"));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(Active(Tile(GemContent, i) + "/Tip")) << "never bought: tile " << i;
        const Engine::Rect ribbon =
            driver->Find(Tile(GemContent, i) + "/Tip")->GetRectTransform().WorldRect();
        const Engine::Rect icon = driver->Find(Tile(GemContent, i) + "/Icon")->GetRectTransform().WorldRect();
        // An overlap of height 0 lets the ribbon touch the picture's edge but not lie over it.
        EXPECT_EQ(ribbon.Intersect(icon).height, 0) << "the ribbon covers the picture of tile " << i;
        // Without the diamond symbol the price is centred on its button.
        const Engine::Rect price =
            driver->Find(Tile(GemContent, i) + "/BuyBtn/Price")->GetRectTransform().WorldRect();
        const Engine::Rect button =
            driver->Find(Tile(GemContent, i) + "/BuyBtn")->GetRectTransform().WorldRect();
        EXPECT_NEAR(price.Center().x, button.Center().x, 1) << "tile " << i;
    }

    // Switching back and forth builds each list once.
    Tap(Bottom + "/CoinBtnU");
    // Only the U button of the tab that is not open is there to be tapped, so the taps must
    // alternate. They end on the diamond tab, where the purchase follows.
    Tap(Bottom + "/DiamondBtnU");
    Tap(Bottom + "/CoinBtnU");
    Tap(Bottom + "/DiamondBtnU");
    // A list filled a second time without being cleared would hold 7 + 6 = 13 children.
    EXPECT_EQ(Children(GemContent), 7);
    // The gold list is counted while its tab is hidden; the lookup reaches inactive objects too.
    EXPECT_EQ(Children(CoinContent), 7);

    Tap(Tile(GemContent, 1) + "/BuyBtn");
    ASSERT_TRUE(RunUntil([&] { return Active(Sheet + "/Buy"); }, 120)) << "no store sheet";
    // Without this check the release tested later would also pass if the purchase had never taken
    // a hold.
    EXPECT_TRUE(LoadingManager::Instance().Showing()) << "the purchase holds the overlay";
    Tap(Sheet + "/Buy");
    // The first product brings 60 diamonds. The limit is far longer than the sheet's, since the
    // order has to be made and verified at the server before the balance moves.
    ASSERT_TRUE(RunUntil([&] { return NumberOf(Gem) == gems + 60; }, 2000)) << "not credited";
    ExpectOverlayReleased();
    // The counter shows only the client's side; the server's record proves that the credit was
    // committed there.
    EXPECT_EQ(ServerRecord().diamond, gems + 60);
    EXPECT_FALSE(Active(Tile(GemContent, 1) + "/Tip")) << "bought once: the marker goes";
    // The marker belongs to one product: buying the first leaves the second one's in place.
    EXPECT_TRUE(Active(Tile(GemContent, 2) + "/Tip"));
    EXPECT_EQ(DisplayRewardsMgr::Instance().CurDisplayRewardsData(),
              (std::vector<RewardData>{{RewardType::Diamond, 60}}));
    EXPECT_TRUE(KestroCat::Manager::UnverifiedOrders::Load().empty()) << "the verified order is not kept";

    // The pop-up over the store goes at a tap; then the close button destroys the store.
    Tap("Canvas/DisplayRewardsPanel");
    ASSERT_TRUE(RunUntil([&] { return !Active("Canvas/DisplayRewardsPanel"); }, 60));
    Tap(Bottom + "/BackBtn");
    EXPECT_TRUE(RunUntil([&] { return driver->Find(Store) == nullptr; }, 60)) << "closing destroys the store";
}

TEST_F(StoreScreenTest, GoldIsBoughtWithDiamondsAfterTheConfirmationAndTooFewAreRefused) {
    // Set before the store opens, because the price colours, the refusal and the one possible
    // purchase below all rest on a balance of 20.
    ASSERT_NO_FATAL_FAILURE(ChangeServerRecord([](KestroCatServer::PlayerRecord& r) { r.diamond = 20; }));
    const int coins = NumberOf(Coin);
    ASSERT_NO_FATAL_FAILURE(Open(CoinBtn, CoinContent));
    EXPECT_TRUE(Active(Bottom + "/CoinBtnS"));
    EXPECT_TRUE(Active(Bottom + "/DiamondBtnU"));
    EXPECT_FALSE(Active(GemMain));
    ASSERT_EQ(Children(CoinContent), 7);
    // The server lists them cheapest first; 20 diamonds buy exactly the first.
    EXPECT_EQ(TextOf(Tile(CoinContent, 1) + "/BuyBtn/Price"), "20");
    EXPECT_EQ(TextOf(Tile(CoinContent, 1) + "/Count"), "2,000");
    // Amounts are written in digit groups, as every counter is.
    EXPECT_EQ(TextOf(Tile(CoinContent, 6) + "/Count"), "150,000");
    EXPECT_EQ(TextOf(Tile(CoinContent, 6) + "/BuyBtn/Price"), "1,000");
    EXPECT_EQ(TextOf(Tile(CoinContent, 1) + "/Desc"), Term("Store/Coin5"));
    // White means affordable, and a balance equal to the price is enough: 20 against 20. The
    // second tile costs more than 20 and is drawn red.
    EXPECT_EQ(PriceColor(Tile(CoinContent, 1) + "/BuyBtn/Price"), "#FFFFFF");
    EXPECT_EQ(PriceColor(Tile(CoinContent, 2) + "/BuyBtn/Price"), "#FF413F");
    // Nothing has been bought here either, yet a gold tile shows no first-purchase marker, unlike
    // the diamond tiles.
    EXPECT_FALSE(Active(Tile(CoinContent, 1) + "/Tip"));

    Tap(Tile(CoinContent, 2) + "/BuyBtn");
    // Something that must not appear cannot be waited for, so a fixed number of frames passes
    // before the check.
    Frames(2);
    EXPECT_FALSE(Active(Alert)) << "too few diamonds: no confirmation";
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), Term("Common/NoDiamond"));

    Tap(Tile(CoinContent, 1) + "/BuyBtn");
    ASSERT_TRUE(RunUntil([&] { return Active(AlertBuy); }, 60));
    // The confirmation must repeat the price, its colour and the amount of the tile that was
    // tapped, not of the one refused before.
    EXPECT_EQ(TextOf(AlertPrice), "20");
    EXPECT_EQ(PriceColor(AlertPrice), "#FFFFFF");
    EXPECT_EQ(TextOf(AlertCount), "2,000");
    Tap(AlertBuy);
    ASSERT_TRUE(RunUntil([&] { return NumberOf(Coin) == coins + 2000; }, 2000)) << "no gold";
    ExpectOverlayReleased();
    // 20 - 20 = 0: the whole balance went into this purchase.
    EXPECT_EQ(NumberOf(Gem), 0);
    EXPECT_FALSE(Active(Alert)) << "a purchase closes the confirmation";
    EXPECT_EQ(DisplayRewardsMgr::Instance().CurDisplayRewardsData(),
              (std::vector<RewardData>{{RewardType::Gold, 2000}}));
    // This tile was white at 20 diamonds. With 0 left it turns red without the store being
    // reopened.
    EXPECT_EQ(PriceColor(Tile(CoinContent, 1) + "/BuyBtn/Price"), "#FF413F")
        << "the prices follow the diamonds";
    const auto record = ServerRecord();
    EXPECT_EQ(record.diamond, 0);
    EXPECT_EQ(record.coin, coins + 2000);
}

TEST_F(StoreScreenTest, ACancelledPurchaseCreditsNothingAndSaysNothing) {
    const int gems = NumberOf(Gem);
    ASSERT_NO_FATAL_FAILURE(Open(GemBtn, GemContent));
    // An earlier toast's text may still be there, so the test compares with a copy taken before
    // the purchase instead of expecting an empty text.
    const std::string toastBefore = Engine::ToastDisplay::Instance().CurrentText();
    Tap(Tile(GemContent, 2) + "/BuyBtn");
    ASSERT_TRUE(RunUntil([&] { return Active(Sheet + "/Cancel"); }, 120)) << "no store sheet";
    Tap(Sheet + "/Cancel");
    ExpectOverlayReleased();
    // A late credit or toast would come after the overlay has gone; these frames give it time to
    // show up.
    Frames(30);
    EXPECT_EQ(NumberOf(Gem), gems);
    EXPECT_EQ(ServerRecord().diamond, gems);
    EXPECT_TRUE(Active(Tile(GemContent, 2) + "/Tip"));
    EXPECT_NE(Engine::ToastDisplay::Instance().CurrentText(), Term("Pay/PurchaseFail"))
        << "a cancel is silent";
    // Stricter than the line above: a toast with any other wording would fail here too.
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), toastBefore);
    EXPECT_TRUE(DisplayRewardsMgr::Instance().CurDisplayRewardsData().empty());

    // The store still sells after a cancel.
    Tap(Tile(GemContent, 2) + "/BuyBtn");
    // The sheet coming up again shows that the first cancel left no purchase open. The second
    // cancel must give its own hold back as well.
    ASSERT_TRUE(RunUntil([&] { return Active(Sheet + "/Cancel"); }, 120));
    Tap(Sheet + "/Cancel");
    ExpectOverlayReleased();

    // The back key closes the store as its close button does.
    driver->PressKey(Engine::Key::Escape);
    EXPECT_TRUE(RunUntil([&] { return driver->Find(Store) == nullptr; }, 60))
        << "the back key destroys the store";
}

} // namespace
} // namespace KestroCatScreensTest::StoreScreen
