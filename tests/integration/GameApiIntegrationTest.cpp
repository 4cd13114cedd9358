#include "ClientServerTest.h"
#include "framework/net/rest/NetworkException.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/state/UserInfoManager.h"

#include <functional>
#include <set>

namespace IntegrationTests {
namespace {

using KestroCat::Network::NetworkClient;
using KorvFramework::Network::NetworkException;

class GameApiIntegrationTest : public ClientServerTest {};

// Every game call of the client reaches an endpoint that understands its body and gives an
// answer its record decodes. The game's rules may refuse a call (a level not passed, too few
// diamonds); a missing endpoint, a body the server cannot read, a missing identity or an
// answer that does not decode are disagreements on the wire.
TEST_F(GameApiIntegrationTest, EveryGameCallIsUnderstoodAndItsAnswerDecodes) {
    StartServer("127.0.32.21");
    const std::set<int> ruleRefusals = {2001, 2003, 3002, 100014};

    auto productId = std::make_shared<std::string>();
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"GetMainPageData", [] { Await(NetworkClient::GetMainPageData()); }},
        {"GetAdventureData", [] { Await(NetworkClient::GetAdventureData()); }},
        {"GetAdventureChapterData", [] { Await(NetworkClient::GetAdventureChapterData()); }},
        {"AdventureAttack", [] { Await(NetworkClient::AdventureAttack()); }},
        {"GetChapterReward", [] { Await(NetworkClient::GetChapterReward(1)); }},
        {"AdventureMopUp", [] { Await(NetworkClient::AdventureMopUp()); }},
        {"UpdateDailyTimes", [] { Await(NetworkClient::UpdateDailyTimes(1, 1)); }},
        {"GiftPackList",
         [] {
             const auto packs = Await(NetworkClient::GiftPackList());
             EXPECT_TRUE(packs.player_lv_grow);
             EXPECT_TRUE(packs.box_lv_grow);
         }},
        {"ReceiveGift", [] { Await(NetworkClient::ReceiveGift("player_lv_grow", 5, 1)); }},
        {"ShopCenter",
         [productId] {
             const auto shop = Await(NetworkClient::ShopCenter());
             EXPECT_FALSE(shop.ContentIsNull());
             if (shop.CoinProductInfoList && !shop.CoinProductInfoList->empty()) {
                 *productId = shop.CoinProductInfoList->front().KestroProductId;
             }
         }},
        {"BuyProduction",
         [productId] {
             KestroCat::Model::BuyCoinProduction body;
             body.kestroProductId = *productId;
             body.OnSetSign(KestroCat::Manager::UserInfoManager::Instance().UnionId());
             Await(NetworkClient::BuyProduction(body));
         }},
        {"SaveOrder",
         [] {
             KestroCat::Model::SaveOrderModel order;
             order.unionId = KestroCat::Manager::UserInfoManager::Instance().UnionId();
             order.casId = "cas-of-nobody";
             order.orderNum = "order-never-paid";
             order.OnSetSign();
             Await(NetworkClient::SaveOrder(order));
         }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        try {
            call();
        } catch (const NetworkException& e) {
            EXPECT_TRUE(ruleRefusals.count(e.Code())) << "code " << e.Code() << ": " << e.what();
        }
    }
}

} // namespace
} // namespace IntegrationTests
